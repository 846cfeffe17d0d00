"""Levels of the driven machines: forklift, pallet jack, bulldozer, road roller, tipping loader,
driller and concrete mixer."""
from .common import Level, activate, call, chase_camera, cones, count_and_move_on, mission, objective, patch, box, ref, worker, zone
from . import ui

ASPHALT = [0.3, 0.3, 0.32, 1]
CONCRETE = [0.62, 0.62, 0.6, 1]


def drive_pairs():
    return [ui.pair("Steer", "STEER", "Horizontal", False, "SteerLeft", "SteerRight")], \
           [ui.pair("Drive", "DRIVE", "Vertical", True, "Reverse", "Forward")]


def machine(name, prefab, position=(0, 0.05, 0), yaw=0, components=None, children=None, tag="Player"):
    o = {"name": name, "tag": tag, "position": list(position), "prefab": prefab,
         "components": (components or []) + [{"type": "AudioSource", "clip": {"asset": "sounds/engine.wav"},
                                              "loop": True, "volume": 0.3, "playOnAwake": True, "spatialBlend": 1}]}
    if yaw:
        o["euler"] = [0, yaw, 0]
    if children:
        o["children"] = children
    return o


def pallet_place(level, name, position, on_placed):
    return {"name": name, "position": list(position), "prefab": "prefabs/pallet_place.json",
            "components": [{"type": "OnTriggerAndCollision", "On_Trigger": on_placed}]}


def level3():
    """Forklift: take the pallet to the lorry's loading bay."""
    lv = Level(3)
    left, right = drive_pairs()
    right.append(ui.pair("Forks", "FORKS", "PalletHand", True, "ForksDown", "ForksUp"))
    panel = ui.controls("Level3Controls", left, right)
    objs = [chase_camera(lv.at("Forklift"), 10, 1.5, 15, 46, cab=(0, 2.0, -0.45)),
            patch("Yard", (0, 6), (12, 20), CONCRETE),
            machine("Forklift", "prefabs/forklift.json"),
            {"name": "Pallet", "position": [0, 0.075, 4.5], "prefab": "prefabs/pallet.json"},
            zone("AtPallet", (0, 1, 3.6), (2.4, 2, 1.6), "Player", [lv.done()], marker=False, visible=False),
            pallet_place(lv, "Bay", (0, 0, 12), [lv.done()]),
            mission(lv, [objective("Drive forward \u25b2 and slide the forks under the pallet.", 1,
                                   [activate(lv.at("AtPallet"), False)]),
                         objective("Lift the forks \u25b2, drive it to the green bay and lower them \u25bc there.", 1,
                                   lv.complete())]),
            worker("Worker", (4.5, 0, 11), 250, "two_hand_wave")]
    objs += cones([(-1.5, 10.5), (1.5, 10.5), (-1.5, 13.5), (1.5, 13.5)]) + [yard_buildings()]
    return {"name": "Level3", "active": False, "children": objs}, panel


RACK_BLUE = [0.15, 0.3, 0.6, 1]
RACK_ORANGE = [0.92, 0.45, 0.08, 1]
SHED_WALL = [0.70, 0.72, 0.74, 1]
GOODS = [[0.78, 0.66, 0.45, 1], [0.45, 0.55, 0.7, 1], [0.85, 0.85, 0.8, 1]]


def pallet_rack(name, at, bays=4, bay=2.8, levels=3, storey=1.6):
    """A run of pallet racking along z: blue uprights, orange beams, loaded pallets on the shelves.
    One collider round the whole run: a deliberate wall beside the yard."""
    parts = []
    length = bays * bay
    for i in range(bays + 1):
        for x in (-0.5, 0.5):
            parts.append(box("Upright", (x, levels * storey / 2, i * bay - length / 2), (0.1, levels * storey, 0.1),
                             RACK_BLUE, collider=False))
    for k in range(1, levels + 1):
        for x in (-0.5, 0.5):
            parts.append(box("Beam", (x, k * storey - 0.9, 0), (0.08, 0.14, length), RACK_ORANGE, collider=False))
        for i in range(bays):
            if (i + k) % 4 == 3:
                continue  # an empty place here and there
            parts.append(box("Goods", (0, k * storey - 0.9 + 0.5, (i + 0.5) * bay - length / 2), (1.0, 0.85, 1.1),
                             GOODS[(i + k) % len(GOODS)], collider=False))
    for n, p in enumerate(parts):
        p["name"] += str(n + 1)
    return {"name": name, "position": list(at), "children": parts, "components": [
        {"type": "BoxCollider", "center": [0, levels * storey / 2, 0], "size": [1.2, levels * storey, length]}]}


def yard_buildings():
    """The yard's warehouse beyond the lorry's bay, its doors open, and racking along the west side."""
    shed = [box("Shed", (0, 4, 32), (26, 8, 14), SHED_WALL),
            box("Roof", (0, 8.3, 32), (27, 0.6, 15), [0.35, 0.37, 0.4, 1], collider=False),
            box("DoorA", (-5, 2.5, 24.98), (5, 5, 0.05), [0.12, 0.12, 0.13, 1], collider=False),
            box("DoorB", (5, 2.5, 24.98), (5, 5, 0.05), [0.12, 0.12, 0.13, 1], collider=False)]
    racks = [pallet_rack("RackA", (-9.5, 0, 4)), pallet_rack("RackB", (-12.5, 0, 4))]
    return {"name": "YardBuildings", "children": shed + racks}


def level5():
    """Pallet jack: the pallet into the store room."""
    lv = Level(5)
    left, right = drive_pairs()
    right.append(ui.pair("Lift", "LIFT", "PalletHand", True, "LiftDown", "LiftUp"))
    panel = ui.controls("Level5Controls", left, right)
    objs = [chase_camera(lv.at("Jack"), 8, 0.6, 25, 50, cab=(0, 1.7, -1.6)),
            patch("Floor", (0, 4), (14, 16), CONCRETE),
            machine("Jack", "prefabs/pallet_jack.json"),
            {"name": "Pallet", "position": [0, 0.075, 3.5], "prefab": "prefabs/pallet.json"},
            zone("AtPallet", (0, 1, 2.6), (2.4, 2, 1.6), "Player", [lv.done()], marker=False, visible=False),
            pallet_place(lv, "Store", (0, 0, 9), [lv.done()]),
            box("WallLeft", (-2.2, 1, 9), (0.2, 2, 3), [0.8, 0.78, 0.72, 1]),
            box("WallRight", (2.2, 1, 9), (0.2, 2, 3), [0.8, 0.78, 0.72, 1]),
            mission(lv, [objective("Drive \u25b2 slowly and slide the forks under the pallet.", 1,
                                   [activate(lv.at("AtPallet"), False)]),
                         objective("Hold LIFT \u25b2 a moment, take the pallet into the store and set it down "
                                   "with \u25bc.", 1, lv.complete())]),
            worker("Worker", (4.5, 0, 4), 250, "Inspecting")]
    return {"name": "Level5", "active": False, "children": objs}, panel


def mound(level, name, position, active=True, next_name=None):
    """A heap of spoil that the lowered blade levels: it goes when the blade reaches into it."""
    then = count_and_move_on(level, name, next_name)
    o = {"name": name, "position": list(position),
         # only a lowered blade reaches this low
         "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, -0.13, 0], "size": [3.2, 0.14, 1.6]},
                        {"type": "OnTriggerAndCollision", "useTag": True, "otherTag": "Blade", "On_Trigger": then},
                        {"type": "HudMarker", "color": [0.95, 0.6, 0.2, 1]}],
         "children": [{"name": "Heap", "position": [0, 0.2, 0], "scale": [2.8, 0.5, 1.4],
                       "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [0.55, 0.4, 0.22, 1]}]}]}
    if not active:
        o["active"] = False
    return o


def level6():
    """Bulldozer: level three mounds of spoil with the blade down."""
    lv = Level(6)
    left, right = drive_pairs()
    right.append(ui.pair("Blade", "BLADE", "BulldozerArm", True, "BladeDown", "BladeUp"))
    right.append(ui.pair("Tilt", "TILT", "BulldozerHand", True, "TiltBack", "TiltForward", glyphs=("\u21bb", "\u21ba")))
    panel = ui.controls("Level6Controls", left, right)
    dozer = machine("Dozer", "prefabs/bulldozer.json",
                    children=[{"name": "BladeArm", "children": [{"name": "Blade", "tag": "Blade", "components": [
                        {"type": "BoxCollider", "isTrigger": True, "center": [0, -0.4, 0.1], "size": [3, 0.1, 0.4]}]}]}])
    objs = [chase_camera(lv.at("Dozer"), 14, 1.0, 15, 34, cab=(0, 2.2, -1.2)),
            patch("Site", (0, 12), (14, 30), [0.72, 0.62, 0.45, 1]),
            dozer,
            mound(lv, "Mound1", (0, 0, 6), next_name="Mound2"),
            mound(lv, "Mound2", (0, 0, 12), active=False, next_name="Mound3"),
            mound(lv, "Mound3", (0, 0, 18), active=False),
            mission(lv, [objective("Blade down \u25bc, drive \u25b2 through the heaps to level them; stop the blade on the "
                                   "white line.", 3,
                                   lv.complete())]),
            worker("Worker", (4, 0, 10), 250, "Clapping")]
    objs += cones([(-3, 21), (3, 21)])
    return {"name": "Level6", "active": False, "children": objs}, panel


def strip(level, name, position, next_name=None, active=True, yaw=0):
    """A strip across the road (turned by `yaw` where the road bends) that the roller flattens."""
    then = count_and_move_on(level, name, next_name)
    o = zone(name, position, (3.6, 2, 1.2), "Player", then, color=(0.95, 0.8, 0.2, 0.55))
    if yaw:
        o["euler"] = [0, yaw, 0]
    box = o["children"][0]  # the strip shows flat on the road
    box["position"], box["scale"] = [0, 0.03 - position[1], 0], [3.6, 0.04, 1.2]
    if not active:
        o["active"] = False
    return o


def level7():
    """Road roller: roll the new asphalt, round the bend."""
    lv = Level(7)
    left, right = drive_pairs()
    panel = ui.controls("Level7Controls", left, right)
    road = [box("Road%d" % i, p, s, ASPHALT, collider=False, euler=e) for i, (p, s, e) in enumerate([
        ((0, 0.01, 8), (4, 0.02, 18), None), ((3, 0.01, 19), (4, 0.02, 8), (0, 40, 0))])]
    objs = [chase_camera(lv.at("Roller"), 13, 1.5, 15, 34, cab=(0, 2.6, -1.0)),
            machine("Roller", "prefabs/road_roller.json")] + road + [
            strip(lv, "Strip1", (0, 1, 6), "Strip2"),
            strip(lv, "Strip2", (0, 1, 13), "Strip3", active=False),
            strip(lv, "Strip3", (4.6, 1, 20.9), active=False, yaw=40),  # round the bend: only by steering
            mission(lv, [objective("Drive \u25b2 over the fresh asphalt and roll each marked strip flat; steer \u25b6 round "
                                   "the bend.", 3,
                                   lv.complete())]),
            worker("Worker", (-3, 0, 12), 90, "Inspecting"), road_works()]
    return {"name": "Level7", "active": False, "children": objs}, panel


OLD_ASPHALT = [0.42, 0.42, 0.43, 1]
KERB = [0.72, 0.72, 0.70, 1]
LINE = [0.92, 0.92, 0.88, 1]


def road_works():
    """The road the new lane is built beside: the old carriageway with its centre line, kerbs along
    the new lane's edges and a row of barriers between the two. The kerbs and barriers stand clear of
    the lane the roller drives and have no colliders."""
    parts = [box("OldRoad", (-8, 0.008, 0), (6, 0.02, 120), OLD_ASPHALT, collider=False)]
    parts += [box("Dash%d" % (i + 1), (-8, 0.02, z), (0.15, 0.01, 3), LINE, collider=False)
              for i, z in enumerate(range(-57, 60, 6))]
    # The east kerb stops short of the bend, where the roller turns across that edge.
    parts += [box("Kerb%s" % side, (x, 0.08, z), (0.3, 0.16, length), KERB, collider=False)
              for side, x, z, length in (("West", -2.5, 8, 18), ("East", 2.5, 5.5, 13))]
    parts += [box("Barrier%d" % (i + 1), (-4.6, 0.4, z), (1, 1, 1), [1, 1, 1, 1], collider=False, euler=(0, 90, 0),
                  mesh="meshes/site/barrier.gltf") for i, z in enumerate(range(-10, 32, 3))]
    return {"name": "RoadWorks", "children": parts}


def level8():
    """Tipping loader: carry the sand to the dump and pour it out."""
    lv = Level(8)
    left, right = drive_pairs()
    tip = {"name": "TipBody", "size": (ui.BUTTON, ui.BUTTON + ui.CAPTION), "children": [
        ui.text("Caption", "TIP", 22, ui.WHITE, ui.rect((0.5, 1), size=(ui.BUTTON + 40, ui.CAPTION))),
        ui.touch_button("Tip", "LoaderTip", 1, "\u21bb", ui.rect((0.5, 0), size=(ui.BUTTON, ui.BUTTON)))]}
    right.append(tip)
    panel = ui.controls("Level8Controls", left, right)
    loader = machine("Loader", "prefabs/tipping_loader.json", children=[{"name": "BodyPivot", "children": [
        {"name": "Sand", "components": [{"type": "ParticleSystem", "collision": True},
                                        {"type": "ParticleCollision", "otherTag": "Load",
                                         "onPartcileCollision": [lv.done()]}]}]}])
    heap = {"name": "DumpHeap", "tag": "Load", "position": [0, 0.15, -14], "scale": [4, 0.3, 3],
            "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.85, 0.7, 0.4, 0]},
                           {"type": "BoxCollider"}, {"type": "HudMarker", "color": [1, 0.85, 0.2, 1]}]}
    objs = [chase_camera(lv.at("Loader"), 16, 1.5, 165, 30, cab=(0, 2.3, 2.2)),
            patch("Track", (0, -6), (8, 24), [0.72, 0.62, 0.45, 1]),
            loader,
            zone("Dump", (0, 1.5, -10), (5, 3, 4), "Player", [lv.done()]),
            # A wheel stop at the edge of the dump: the loader backs up against it, so its body
            # pours over the heap instead of climbing onto it.
            box("WheelStop", (0, 0.35, -12.3), (5, 0.7, 0.2), [0.85, 0.75, 0.2, 1]),
            heap,
            mission(lv, [objective("Reverse \u25bc to the dump behind you, into the green frame.", 1,
                                   [activate(lv.at("Dump"), False)]),
                         objective("Hold TIP \u21bb to raise the body and pour the sand out.", 1, lv.complete())]),
            worker("Worker", (4, 0, -12), 300, "two_hand_wave")]
    return {"name": "Level8", "active": False, "children": objs}, panel


def drill_hole(lv):
    """The blast hole's place on the face: the bit drills there for two seconds before it counts."""
    hole = zone("Hole", (0, 2.7, 5.75), (1.4, 1.0, 1.2), "Bit", [], color=(0.2, 0.2, 0.2, 0.35), active=False)
    hole["components"] = [c for c in hole["components"] if c["type"] != "OnTriggerAndCollision"]
    hole["components"].append({"type": "DrillHole", "otherTag": "Bit", "seconds": 2.0,
                               "driller": ref(lv.at("Driller")), "rod": ref(lv.at("Driller/Mast/Head/Rod")),
                               "onStart": [call("Canvas", "AudioSource.PlayOneShot", "sounds/drill.wav")],
                               "onDrilled": [lv.done()]})
    return hole


def level12():
    """Driller: drive up to the rock face and drill the blast hole."""
    lv = Level(12)
    left, right = drive_pairs()
    right.append(ui.pair("Mast", "MAST", "DrillArm", True, "MastDown", "MastUp"))
    right.append(ui.pair("Head", "HEAD", "DrillTurn", False, "HeadLeft", "HeadRight", glyphs=("\u21ba", "\u21bb")))
    panel = ui.controls("Level12Controls", left, right)
    rig = machine("Driller", "prefabs/driller.json", children=[{"name": "Mast", "children": [{"name": "Head", "children": [
        {"name": "Bit", "tag": "Bit", "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.3, 0.3, 0.3]}]}]}]}])
    # A quarry face the rig drives up to (it stops the machine): with the mast leant right back, the
    # drill head swings the rod level and its bit reaches the dark mark on the face.
    rock = {"name": "RockFace", "position": [0, 2.0, 7.4], "scale": [8, 4, 2.4],
            "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.5, 0.47, 0.44, 1],
                            "texture": {"asset": "textures/gravel.png"}, "textureScale": [3, 1.5]},
                           {"type": "BoxCollider"}]}
    mark = {"name": "Mark", "position": [0, 2.7, 6.17], "scale": [1.0, 0.8, 0.06],
            "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.12, 0.11, 0.1, 1], "castShadows": False}]}
    objs = [chase_camera(lv.at("Driller"), 15, 2.0, 300, 25, cab=(-0.6, 2.4, -1.2)),
            patch("Bench", (0, 5), (12, 18), [0.6, 0.55, 0.5, 1]),
            rig, rock, mark,
            zone("DrillSpot", (0, 1.5, 5.6), (3, 3, 1.2), "Player", [lv.done()]),
            drill_hole(lv),
            mission(lv, [objective("Drive \u25b2 up to the rock face, into the green frame.", 1,
                                   [activate(lv.at("DrillSpot"), False), activate(lv.at("Hole"))]),
                         objective("Hold MAST \u25b2: the mast leans back and the drill swings up to the dark mark "
                                   "on the rock.", 1, lv.complete())]),
            worker("Worker", (-4, 0, 3), 60, "Inspecting")]
    return {"name": "Level12", "active": False, "children": objs}, panel


def level19():
    """Concrete mixer: back up to the form, start the drum and pour until it is full."""
    lv = Level(19)
    left, right = drive_pairs()
    right.append({"name": "Pour", "size": (ui.BUTTON, ui.BUTTON + ui.CAPTION), "children": [
        ui.text("Caption", "POUR", 22, ui.WHITE, ui.rect((0.5, 1), size=(ui.BUTTON + 40, ui.CAPTION))),
        ui.touch_button("Chute", "MixerChute", 1, "\u2b07", ui.rect((0.5, 0), size=(ui.BUTTON, ui.BUTTON)))]})
    drum = [ui.push_button("DrumOn", "DRUM ON", ui.rect((0.5, 0), pos=(-120, 30), size=(200, 80)), [],
                           key_twin=("Drum", 1)),
            ui.push_button("DrumOff", "DRUM OFF", ui.rect((0.5, 0), pos=(120, 30), size=(200, 80)), [],
                           color=[0.75, 0.25, 0.2, 0.9], key_twin=("Drum", -1))]
    for button, x in zip(drum, (-120, 120)):
        ui.portrait(button, anchoredPosition=(x, ui.PORTRAIT_ABOVE_CONTROLS))
    panel = ui.controls("Level19Controls", left, right, drum)
    truck = machine("Truck", "prefabs/concrete_mixer_truck.json", position=(0, 0, 10), tag="Mixer",
                    components=[{"type": "Mixture", "onbtn": ref(lv.ui("DrumOn")), "offbtn": ref(lv.ui("DrumOff"))}],
                    children=[{"name": "Chute", "children": [{"name": "Stream", "components": [
                        {"type": "MixtureFill", "max_fill": 0.45, "OnFillCompleted": [
                            lv.done(), call(lv.at("Truck"), "Mixture.CanControl", False)]}]}]}])
    form = {"name": "Form", "prefab": "prefabs/concrete_form.json", "children": [
        {"name": "PourZone", "components": [{"type": "OnTriggerAndCollision", "On_Trigger": [
            call(lv.at("Truck"), "Mixture.CanControl", True), lv.done()]}]}]}
    objs = [chase_camera(lv.at("Truck"), 17, 1.0, 105, 40, cab=(0, 2.6, 2.8)),
            patch("Site", (0, 5), (12, 18), [0.72, 0.62, 0.45, 1]),
            truck, form,
            mission(lv, [objective("Reverse \u25bc slowly until the chute is over the wooden form.", 1),
                         objective("Tap DRUM ON to spin the drum, then hold POUR until the form is full of concrete.", 1,
                                   lv.complete())]),
            worker("Worker", (3, 0, 0), 270, "one_hand_wave"), pour_bays()]
    return {"name": "Level19", "active": False, "children": objs}, panel


REBAR = [0.42, 0.22, 0.12, 1]
FORM_WOOD = [0.6, 0.45, 0.25, 1]
SLAB = [0.7, 0.7, 0.67, 1]


def pour_bays():
    """The pour's neighbours, off the mixer's path: the next bay boarded and laid with a rebar mat
    on the east, last week's slab on the west, and formwork boards stacked by the site's edge."""
    size, step = 4.0, 0.4
    n = int(size / step) - 1
    bay = [box("Board%s" % side, p, sc, FORM_WOOD, collider=False) for side, p, sc in (
        ("N", (0, 0.25, size / 2), (size + 0.3, 0.5, 0.15)), ("S", (0, 0.25, -size / 2), (size + 0.3, 0.5, 0.15)),
        ("E", (size / 2, 0.25, 0), (0.15, 0.5, size)), ("W", (-size / 2, 0.25, 0), (0.15, 0.5, size)))]
    bay += [box("BarX%d" % (i + 1), (0, 0.18, (i + 1) * step - size / 2), (size - 0.2, 0.03, 0.03), REBAR,
                collider=False) for i in range(n)]
    bay += [box("BarZ%d" % (i + 1), ((i + 1) * step - size / 2, 0.21, 0), (0.03, 0.03, size - 0.2), REBAR,
                collider=False) for i in range(n)]
    boards = [box("Stack%d" % (i + 1), (0, 0.06 + i * 0.12, 0), (2.4, 0.1, 0.6), FORM_WOOD, collider=False,
                  euler=(0, 4 * (i % 2), 0)) for i in range(5)]
    return {"name": "PourBays", "children": [
        {"name": "NextBay", "position": [9.5, 0, 1], "children": bay},
        box("LastSlab", (-9.5, 0.1, 1), (4.3, 0.2, 4.3), SLAB, collider=False),
        {"name": "Boards", "position": [7.5, 0, 9], "children": boards}]}
