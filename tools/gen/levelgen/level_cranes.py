"""Levels of the cranes: hook a load, carry it over its place, lower it and release it."""
from .common import Level, activate, call, camera, crane_camera, cones, mission, objective, patch, box, ref, worker, zone
from .lifts import TOP_RIGHT, drop_cue, hook, hook_mark, over_place, place, release_button
from . import ui

YARD = [0.55, 0.55, 0.52, 1]


def crane_level(number, prefab, camera_args, controls, load, load_at, load_euler, place_at, over_size, statements,
                extra=None, crane_at=(0, 0, 0), load_name="Load", crane_components=None, hook_path="Hook",
                release_at=None):
    """A lifting level: the crane, its load and its place, wired to a two-step mission."""
    lv = Level(number)
    left, right = controls
    panel = ui.controls("Level%dControls" % number, left, right,
                        [release_button(lv, lv.at("Crane/" + hook_path), release_at)])
    crane = {"name": "Crane", "tag": "Player", "position": list(crane_at), "prefab": prefab,
             "components": (crane_components or []) + [
                 {"type": "AudioSource", "clip": {"asset": "sounds/engine.wav"}, "loop": True, "volume": 0.3,
                  "playOnAwake": True, "spatialBlend": 1}],
             "children": [hook(lv, hook_path, [load_name], ["Place"], on_attach=[lv.done()], on_detach=[lv.done()])]}
    target = [crane] + [
        {"name": load_name, "position": list(load_at), "prefab": load, **({"euler": load_euler} if load_euler else {})},
        place("Place", place_at, load_euler),
        over_place(lv, "OverPlace", (place_at[0], place_at[1] + over_size[1] / 2 - 0.3, place_at[2]), over_size),
        hook_mark(lv, lv.at("Crane/" + hook_path)), drop_cue(lv, lv.at("Crane/" + hook_path))]
    # camera_args: the least distance, the focus's height over the middle of the work, yaw, pitch
    objs = [crane_camera(lv.at("Crane/" + hook_path), [lv.at(load_name), lv.at("Place")], *camera_args),
            patch("Yard", (0, 0), (40, 40), YARD)] + target + [
            mission(lv, [objective(statements[0], 1),
                         objective(statements[1], 1, lv.complete())])] + (extra or [])
    return {"name": "Level%d" % number, "active": False, "children": objs}, panel


def level13():
    """Magnet crane: carry the steel plate onto the stack."""
    lv = Level(13)
    swing = ui.pair("Swing", "SWING", "MCLR", False, "SwingLeft", "SwingRight")
    boom = ui.pair("Boom", "BOOM", "MCUD", True, "BoomDown", "BoomUp")
    jib = ui.pair("Jib", "JIB", "Vertical", True, "JibIn", "JibOut")
    panel = ui.controls("Level13Controls", [swing], [jib, boom])
    objs = [crane_camera(lv.at("Crane/Body/Boom/Jib/MagnetPoint"),
                         [lv.at("Steel"), lv.at("StackBase"), lv.at("Crane/Body/Boom")], 11, 0.5, 220, 40),
            patch("Yard", (0, 3), (20, 20), YARD),
            {"name": "Crane", "tag": "Player", "prefab": "prefabs/magnet_crane.json"},
            {"name": "Steel", "position": [0, 0.05, 5.8], "prefab": "prefabs/steel_plate.json",
             "components": [{"type": "Magnet", "magnet": ref(lv.at("Crane/Body/Boom/Jib/MagnetPoint"))}]},
            # The plate counts as taken once the magnet has lifted it clear of the ground.
            zone("Lifted", (0, 2.2, 5.8), (3, 1, 3), "Steel", [lv.done()], marker=False, visible=False),
            zone("Stack", (4.7, 0.8, 4.0), (2.6, 1.6, 2.6), "Steel", [lv.done()], active=False),
            box("StackBase", (4.7, 0.1, 4.0), (2.2, 0.2, 1.8), [0.45, 0.35, 0.25, 1]),
            # lit while the plate is well inside the green frame's footprint
            drop_cue(lv, load="Steel", place="StackBase", tolerance=0.6),
            mission(lv, [objective("Lower the boom \u25bc onto the steel plate: the magnet takes it. Lift it "
                                   "\u25b2.", 1, [activate(lv.at("Stack"))]),
                         objective("Swing \u25b6 and lower the plate into the green frame.", 1, lv.complete())]),
            worker("Worker", (-3, 0, 5), 120, "ButtonPush")]
    return {"name": "Level13", "active": False, "children": objs}, panel


def level14():
    """Tower crane: lift the crate onto its place."""
    swing = ui.pair("Swing", "SWING", "MCLR", False, "SwingLeft", "SwingRight")
    # The tower crane's trolley runs out on -1: ▲ (out, along the jib) is that end of the axis.
    trolley = ui.pair("Trolley", "TROLLEY", "MCUD", True, "TrolleyOut", "TrolleyIn", invert=True)
    hoist = ui.pair("Hoist", "HOOK", "Vertical", True, "HookUp", "HookDown", invert=True)
    return crane_level(14, "prefabs/tower_crane.json", (14, 1.5, 200, 38),
                       ([swing], [hoist, trolley]), "prefabs/cargo_crate.json", (0, 0.5, 3), None, (6.85, 0.5, 4.45),
                       (3, 5, 3), ["Lower the hook \u25bc onto the crate to hook it.",
                                   "Lift it \u25b2, swing \u25c0 and move the trolley over the green place, lower it and "
                                   "tap RELEASE."], extra=[building_frame((-24, 0, -20)), building_frame((24, 0, -22), floors=2)])


def level15():
    """Mobile crane: the steel beam over the fence."""
    swing = ui.pair("Swing", "SWING", "CraneBody", False, "SwingLeft", "SwingRight")
    boom = ui.pair("Boom", "BOOM", "CraneBoom", True, "BoomDown", "BoomUp")
    tele = ui.pair("Telescope", "BOOM LENGTH", "CraneTelescope", True, "Extend", "Retract", invert=True)
    rope = ui.pair("Rope", "HOOK", "CraneRope", True, "HookUp", "HookDown", invert=True)
    return crane_level(15, "prefabs/mobile_crane.json", (14, 0.5, 220, 34),
                       ([swing], [rope, tele, boom]), "prefabs/steel_beam.json", (0, 0.15, 6.73), [0, 90, 0],
                       (8.3, 0.15, -1.33), (3, 5, 4),
                       ["Extend the boom with BOOM LENGTH \u25b2 over the beam, then lower the hook \u25bc onto it.",
                        "Lift it \u25b2, swing \u25b6 over the green place, lower it and tap RELEASE."],
                       crane_at=(0, 0.05, 0))


def level16():
    """Crane trailer: the pipe onto the rack."""
    swing = ui.pair("Swing", "SWING", "CraneBody", False, "SwingLeft", "SwingRight")
    tele = ui.pair("Telescope", "BOOM LENGTH", "CraneTelescope", True, "Extend", "Retract", invert=True)
    rope = ui.pair("Rope", "HOOK", "CraneRope", True, "HookUp", "HookDown", invert=True)
    return crane_level(16, "prefabs/crane_trailer.json", (16, 0.5, 160, 36),
                       ([swing], [rope, tele]), "prefabs/steel_pipe.json", (0, 0.2, -12.4), None, (-10.47, 0.2, -2.02),
                       (4, 5, 4), ["Extend the boom with BOOM LENGTH \u25b2 over the pipe, then lower the hook \u25bc onto it.",
                                   "Lift it \u25b2, swing \u25b6 over the green place, lower it and tap RELEASE."],
                       crane_at=(0, 0.05, 0))


def level17():
    """Boom-rod crane: the crate over the wall."""
    swing = ui.pair("Swing", "SWING", "CraneBody", False, "SwingLeft", "SwingRight")
    boom = ui.pair("Boom", "BOOM", "CraneBoom", True, "BoomDown", "BoomUp")
    rope = ui.pair("Rope", "HOOK", "CraneRope", True, "HookUp", "HookDown", invert=True)
    return crane_level(17, "prefabs/boom_rod_crane.json", (12, 0.5, 300, 34),
                       ([swing], [rope, boom]), "prefabs/cargo_crate.json", (3.54, 0.5, -1.5), None, (0, 0.5, -4.68),
                       (3, 5, 3), ["Raise the boom \u25b2 until the hook is over the crate, then lower the hook \u25bc onto it.",
                                   "Hook \u25b2, swing \u25c0, boom \u25b2 a little over the green place, hook \u25bc and tap RELEASE."],
                       )


def level18():
    """Ship-building gantry crane: a hull plate onto the slipway."""
    travel = ui.pair("Travel", "TRAVEL", "GantryTravel", True, "TravelBack", "TravelForward")
    cross = ui.pair("Cross", "CRAB", "GantryCross", False, "CrossLeft", "CrossRight")
    hoist = ui.pair("Hoist", "HOOK", "GantryHoist", True, "HookUp", "HookDown", invert=True)
    return crane_level(18, "prefabs/ship_building_crane.json", (30, 0, 20, 52),
                       ([cross, travel], [hoist]), "prefabs/steel_beam.json", (4, 0.15, 6), None, (-3, 0.15, -5.02),
                       (4, 6, 4), ["Move the gantry \u25b2 and the crab \u25b6 over the plate, lower the hook \u25bc onto it.",
                                   "Lift it \u25b2, carry it to the green place on the slipway, lower it and tap "
                                   "RELEASE."], load_name="Plate", release_at=TOP_RIGHT, extra=[port()])


WATER = [0.16, 0.34, 0.42, 1]
HULL_RED = [0.55, 0.12, 0.08, 1]
HULL_GREY = [0.36, 0.38, 0.40, 1]


def port():
    """The shipyard round the gantry: the harbour beyond the quay's edge, bollards along it and a
    hull on the slip beside the yard. None of it has a collider: it lies outside the crane's reach,
    so nothing it holds ever meets it."""
    bollards = [box("Bollard%d" % (i + 1), (x, 0.35, -21.2), (0.5, 0.7, 0.5), [0.12, 0.12, 0.12, 1], collider=False,
                    mesh="cylinder") for i, x in enumerate(range(-18, 19, 6))]
    hull = [box("Bottom", (0, 2.2, 0), (7, 4.4, 34), HULL_RED, collider=False),
            box("Topsides", (0, 5.6, 0), (7.6, 2.4, 36), HULL_GREY, collider=False),
            box("Bow", (0, 4.0, 19.5), (5, 5.6, 3), HULL_GREY, collider=False, euler=(0, 45, 0)),
            box("Deckhouse", (0, 9.0, -12), (6, 4.4, 6), [0.88, 0.88, 0.86, 1], collider=False)]
    blocks = [box("Keel%d" % (i + 1), (0, 0.3, z), (3, 0.6, 1), [0.45, 0.35, 0.25, 1], collider=False)
              for i, z in enumerate(range(-15, 16, 6))]
    return {"name": "Port", "children": [
        patch("Water", (0, -80), (240, 118), WATER, texture="textures/concrete.png"),
        box("Quay", (0, 0.15, -20.6), (40, 0.3, 1.2), [0.62, 0.62, 0.6, 1], collider=False)] + bollards + [
        {"name": "Hull", "position": [34, 0, 0], "children": [{"name": "Slip", "position": [0, 0.6, 0], "children": hull}] + blocks}]}


FRAME_GREY = [0.66, 0.66, 0.63, 1]
SCAFFOLD = [0.78, 0.62, 0.18, 1]
PLANK = [0.6, 0.45, 0.28, 1]


def building_frame(at, floors=3, bays=(3, 2), bay=6.0, storey=3.6):
    """A block going up beside the crane: concrete columns and floor slabs, scaffolding along the
    face towards the site. Outside the jib's reach and without colliders."""
    nx, nz = bays
    w, d = nx * bay, nz * bay
    parts = []
    for f in range(floors):
        y = f * storey
        for i in range(nx + 1):
            for k in range(nz + 1):
                parts.append(box("Column", (i * bay - w / 2, y + storey / 2, k * bay - d / 2), (0.45, storey, 0.45),
                                 FRAME_GREY, collider=False))
        parts.append(box("Slab", (0, y + storey, 0), (w + 0.6, 0.3, d + 0.6), FRAME_GREY, collider=False))
    # Scaffolding on the +z face: standards every bay, a ledger and a plank at each lift.
    face = d / 2 + 1.2
    height = floors * storey + 1.0
    for i in range(nx + 1):
        for off in (0, 1.0):
            parts.append(box("Standard", (i * bay - w / 2, height / 2, face + off), (0.08, height, 0.08), SCAFFOLD,
                             collider=False))
    for f in range(1, floors + 1):
        y = f * storey
        parts.append(box("Ledger", (0, y + 1.0, face + 1.0), (w, 0.06, 0.06), SCAFFOLD, collider=False))
        parts.append(box("Plank", (0, y, face + 0.5), (w, 0.06, 1.0), PLANK, collider=False))
    for n, p in enumerate(parts):
        p["name"] += str(n + 1)
    return {"name": "Frame%d" % round(at[0]), "position": list(at), "children": parts}
