"""Levels of the standard excavator: dig at the brown earth, swing and fill the truck."""
from .common import Level, activate, call, camera, cones, count_and_move_on, mission, objective, patch, box, ref, site_props, worker, zone
from .truck import truck
from . import ui

TUTORIAL = "Tutorial"


def excavator(level, scheme, loads, pile_sizes, extra_drop=None):
    bucket = {"name": "Bucket", "tag": "Bucket", "components": [{
        "type": "ExcavatorHand", "pick_area": ref(level.at("PickArea")), "drop_area": ref(level.at("Truck/DropArea")),
        "pile": ref(level.at("Truck/Pile")), "pos": loads, "pile_size": pile_sizes,
        "ground_mat": ref(level.at("DugEarth")),
        "onDrop": (extra_drop or []) + [call(level.at("Excavator"), "AudioSource.PlayOneShot", "sounds/dump.wav"),
                                        level.done()]}]}
    return {"name": "Excavator", "position": [0, 0.02, 0], "prefab": "prefabs/excavator.json",
            "components": [{"type": "ExcavatorControl", "ControlType": scheme},
                           {"type": "AudioSource", "clip": {"asset": "sounds/engine.wav"}, "loop": True, "volume": 0.35,
                            "playOnAwake": True, "spatialBlend": 1}],
            "children": [{"name": "Body", "children": [{"name": "Boom", "children": [
                {"name": "Arm", "children": [bucket]}]}]}]}


def dig_site(level, dig_at, first_dig=None):
    # The pick area is switched off while the bucket carries a load, so the heap that shows the earth
    # stands beside it: it stays in view the whole time.
    spot = box("DigSpot", (dig_at[0], 0.3, dig_at[1]), (3.0, 0.6, 3.0), [0.55, 0.4, 0.22, 1], tag="Dig", trigger=True,
               extra=[{"type": "HudMarker", "color": [0.95, 0.6, 0.2, 1]}])
    spot["components"] = [c for c in spot["components"] if c["type"] != "MeshRenderer"]
    heap = {"name": "EarthHeap", "position": [dig_at[0], 0.3, dig_at[1]], "scale": [3.0, 0.6, 3.0],
            "components": [{"type": "MeshRenderer", "mesh": "meshes/site/earth_heap.gltf", "color": [0.55, 0.4, 0.22, 1]}]}
    objs = [patch("SitePatch", (2.5, 2.5), (16, 14), [0.72, 0.62, 0.45, 1]),
            {"name": "PickArea", "children": [spot]},
            heap,
            # The ring of spoil round the heap: the hole the digging leaves.
            {"name": "DigPit", "position": [dig_at[0], 0, dig_at[1]],
             "components": [{"type": "MeshRenderer", "mesh": "meshes/site/dig_pit.gltf"}]},
            {"name": "DugEarth", "active": False,
             "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.34, 0.23, 0.13, 1]}]}]
    if first_dig is not None:
        objs.append({"name": "FirstDig", "position": [dig_at[0], 0.3, dig_at[1]], "scale": [3.0, 0.6, 3.0],
                     "components": [{"type": "BoxCollider", "isTrigger": True},
                                    {"type": "OnTriggerAndCollision", "useTag": True, "otherTag": "Bucket",
                                     "disble_collider": False, "On_Trigger": first_dig}]})
    return objs


def step(level, name):
    return call(level.at(TUTORIAL), "Tutorial." + name)


HINTS = [
    "Hold \u25bc to lower the bucket into the brown earth",
    "Keep holding \u25bc until the bucket digs in",
    "The bucket is full! Hold \u25b2 to lift it",
    "Hold \u25b6 to swing to the red truck",
    "Over the truck the bucket tips by itself",
    "When it is empty, hold \u25c0 to swing back",
    "Hold \u25bc to dig again",
    "Lift it with \u25b2",
    "Swing \u25b6 to the truck - you have got it!",
]


def hint_panel(level):
    items = []
    for i, h in enumerate(HINTS):
        items.append({"name": "Help%d" % (i + 1), "active": False,
                      "components": [ui.rect((0.5, 1), pos=(0, -84), size=(600, 44)),
                                     {"type": "Image", "color": [0.1, 0.1, 0.12, 0.72], "raycastTarget": False},
                                     # upright the legend fills the top left: the hint stands beside it, under
                                     # the pause button, clear of the statement panel in the upper middle
                                     {"type": "PortraitPlacement", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                      "pivot": [1, 1], "anchoredPosition": [-20, -130], "size": [350, 70]}],
                      "children": [ui.text("Text", h, 22, [1, 0.85, 0.2, 1])]})
    return {"name": "Help", "components": [ui.fill()], "children": items}


def level1():
    lv = Level(1)
    hooks = {
        "boom_down": [step(lv, "MissionHelp"), step(lv, "CharacterMove")],
        "boom_up": [step(lv, "MissionKey"), step(lv, "PickUpCar")],
        "right": [step(lv, "Radar"), step(lv, "GunAimSet")],
        "left": [step(lv, "PlayerHealth")],
    }
    swing = ui.pair("Swing", "SWING", "ExcvatorBody", False, "SwingLeft", "SwingRight",
                    hooks={"minus": hooks["left"], "plus": hooks["right"]})
    boom = ui.pair("Boom", "BOOM", "ExcvatorArm", True, "BoomDown", "BoomUp",
                   hooks={"minus": hooks["boom_down"], "plus": hooks["boom_up"]})
    panel = ui.controls("Level1Controls", [swing], [boom], [hint_panel(lv)])
    objs = [camera(lv.at("Excavator"), 18, 0.3, 45, 40)]
    objs += dig_site(lv, (0, 4.6), first_dig=[step(lv, "CharacterRotate")])
    truck_group = truck("Truck", (4.3, 0, 0), 180)
    spot = truck_group["children"][-1]["children"][0]
    spot["components"].append({"type": "OnTriggerAndCollision", "useTag": True, "otherTag": "Bucket",
                               "disble_collider": False, "On_Trigger": [step(lv, "ShootFire")]})
    objs += [excavator(lv, "SingleAuto", [0.15, 0.0, -0.15], [1.0, 1.3, 1.6]),
             truck_group,
             {"name": TUTORIAL, "components": [{"type": "Tutorial", "tutorials": [
                 ref(lv.ui("Help/Help%d" % (i + 1))) for i in range(len(HINTS))]}]},
             mission(lv, [
                 objective("Follow the yellow hints: dig the brown earth and load it into the red truck.", 2,
                           [activate(lv.at("FirstDig"), False)]),
                 objective("Keep loading until the truck is full!", 2, lv.complete())]),
             worker("Worker", (-3.5, 0, 7.5), 150, "one_hand_wave")]
    objs += cones([(-2.5, 6.8), (2.5, 6.8), (7.2, 3.0), (7.2, -3.0)])
    objs.append(site_props([("fence", "Fence%d" % (i + 1), (x, 1.0, 12.5), 0) for i, x in enumerate((-5.0, -1.5, 2.0, 5.5, 9.0))] + [
        ("container", "Container", (19, 1.3, 15), 60),
        ("stockpile_gravel", "GravelPile", (14, 0, 8), 0),
        ("stockpile_sand", "SandPile", (21, 0, 5), 0),
        ("barrier", "Barrier1", (9, 0.4, -6.5), 20),
        ("barrier", "Barrier2", (12, 0.4, -5), 40)]))
    return {"name": "Level1", "active": False, "children": objs}, panel


def level9():
    """The one-stick excavator: the same two buttons now work boom, arm and bucket in turn."""
    lv = Level(9)
    swing = ui.pair("Swing", "SWING", "ExcvatorBody", False, "SwingLeft", "SwingRight")
    stick = ui.pair("Stick", "ALL IN ONE", "ExcvatorArm", True, "StickDown", "StickUp")
    panel = ui.controls("Level9Controls", [swing], [stick])
    objs = [camera(lv.at("Excavator"), 18, 0.3, 45, 40)]
    objs += dig_site(lv, (0, 5.0))
    objs += [excavator(lv, "SingleStick", [0.15, -0.15], [1.0, 1.4]),
             truck("Truck", (4.3, 0, 0), 180),
             mission(lv, [objective("One stick works the whole arm: hold \u25bc to dig at the far earth, then load "
                                    "the truck. Twice!", 2, lv.complete())]),
             worker("Worker", (-3.5, 0, 8.5), 150, "Inspecting")]
    objs += cones([(-2.5, 8.4), (2.5, 8.4)])
    return {"name": "Level9", "active": False, "children": objs}, panel


def bucket_marks(level, marks):
    """Zones the bucket must reach one after the other: each shows when the one before is reached."""
    out = []
    for i, (name, position, size, color) in enumerate(marks):
        then = count_and_move_on(level, name, marks[i + 1][0] if i + 1 < len(marks) else None)
        out.append(zone(name, position, size, "Bucket", then, color=color, active=i == 0))
    return out


DUG = (0.45, 0.3, 0.15, 0.7)
SKIP = (1, 0.85, 0.2, 0.25)


def level10():
    """Compact excavator: dig the pipe trench and lift each bucketful up over the fence."""
    lv = Level(10)
    boom = ui.pair("Boom", "BOOM", "ExcvatorArm", True, "BoomDown", "BoomUp")
    arm = ui.pair("Arm", "ARM", "ExcvatorForeArm", True, "ArmIn", "ArmOut")
    bucket = ui.pair("Bucket", "BUCKET", "ExcvatorHand", True, "Curl", "Open", glyphs=("\u21bb", "\u21ba"))
    panel = ui.controls("Level10Controls", [bucket], [arm, boom])
    mini = {"name": "Compact", "tag": "Player", "prefab": "prefabs/compact_excavator.json",
            "children": [{"name": "Body", "children": [{"name": "Boom", "children": [{"name": "Arm", "children": [
                {"name": "Bucket", "tag": "Bucket", "components": [
                    {"type": "BoxCollider", "isTrigger": True, "center": [0, 0, -0.25], "size": [0.3, 0.3, 0.3]}]}]}]}]}]}
    dig, lift = ((0, 0.15, 2.85), (1.0, 0.3, 0.6)), ((0, 3.1, 2.7), (1.2, 0.8, 1.2))
    objs = [camera(lv.at("Compact"), 8, 1.2, 300, 22),
            patch("Garden", (0, 2), (10, 10), [0.45, 0.6, 0.3, 1]),
            mini] + bucket_marks(lv, [("Dig1",) + dig + (DUG,), ("Lift1",) + lift + (SKIP,),
                                      ("Dig2",) + dig + (DUG,), ("Lift2",) + lift + (SKIP,)]) + [
            box("Fence", (0, 1.1, 3.6), (2.4, 2.2, 0.08), [0.75, 0.6, 0.4, 1], collider=False),
            mission(lv, [objective("Boom \u25bc to dig in the brown mark, boom \u25b2 and arm out \u25b2 to the yellow "
                                   "frame, arm in \u25bc. Twice!", 4, lv.complete())]),
            worker("Worker", (-4.5, 0, 1), 90, "Inspecting")]
    return {"name": "Level10", "active": False, "children": objs}, panel


def wall_panel(level, name, position):
    """A panel of the old wall: cut by the cutter, it counts once, clanks and falls where it stands."""
    cut = [level.done(), call("Canvas", "AudioSource.PlayOneShot", "sounds/site_clank.wav")]
    return {"name": name, "position": list(position),
            "components": [{"type": "Rigidbody", "isKinematic": True, "mass": 40},
                           {"type": "BoxCollider", "isTrigger": True, "size": [1.4, 1.6, 0.5]},
                           {"type": "CutPanel", "otherTag": "Cutter", "onCut": cut},
                           {"type": "HudMarker", "color": [0.95, 0.6, 0.2, 1]}],
            "children": [{"name": "Concrete", "scale": [1.4, 1.6, 0.4],
                          "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.7, 0.7, 0.68, 1]},
                                         {"type": "BoxCollider", "enabled": False}]}]}


def level11():
    """Cutter excavator: cut down the old wall, panel by panel."""
    lv = Level(11)
    swing = ui.pair("Swing", "SWING", "ExcvatorBody", False, "SwingLeft", "SwingRight")
    boom = ui.pair("Boom", "BOOM", "ExcvatorArm", True, "BoomDown", "BoomUp")
    arm = ui.pair("Arm", "ARM", "ExcvatorForeArm", True, "ArmIn", "ArmOut")
    panel = ui.controls("Level11Controls", [swing], [arm, boom])
    cutter = {"name": "Cutter", "tag": "Player", "prefab": "prefabs/cutter_excavator.json",
              "children": [{"name": "Body", "children": [{"name": "Boom", "children": [{"name": "Arm", "children": [
                  {"name": "Cutter", "tag": "Cutter", "components": [
                      {"type": "BoxCollider", "isTrigger": True}]}]}]}]}]}
    objs = [camera(lv.at("View"), 13, 1.5, 35, 30),
            {"name": "View", "position": [0, 0, 3.2]},  # from behind the cab, over it to the wall
            patch("Rubble", (0, 4), (14, 10), [0.6, 0.58, 0.55, 1]),
            cutter,
            wall_panel(lv, "Panel1", (0, 2.0, 6.0)),
            wall_panel(lv, "Panel2", (-1.6, 2.0, 5.8)),
            wall_panel(lv, "Panel3", (1.6, 2.0, 5.8)),
            mission(lv, [objective("Bring the cutter into each panel of the old wall to cut it down.", 3,
                                   lv.complete())]),
            worker("Worker", (4, 0, 2), 270, "two_hand_wave")]
    return {"name": "Level11", "active": False, "children": objs}, panel
