"""Levels of the digging excavator: scoop sand, swing over the truck and tip the bucket."""
from .common import Level, activate, call, camera, chase_camera, cones, mission, objective, patch, box, ref, worker, zone
from .truck import truck
from . import ui

SAND = [0.85, 0.7, 0.4, 1]


def sand_heap(name, position):
    """A heap whose trigger volume the scooping bucket must stay in."""
    return {"name": name, "tag": "PickAble", "position": list(position),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.9, 2.4]},
                           {"type": "HudMarker", "color": [0.95, 0.6, 0.2, 1]}],
            "children": [{"name": "Heap", "position": [0, -1.1, 0], "scale": [2.2, 0.9, 2.2],
                          "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": SAND}]}]}


def load_target(name, position, scale, collider_on=True, color=SAND):
    """Sand that shows once the poured grains reach it: its collider stops them and reports the hit."""
    return {"name": name, "tag": "Load", "position": list(position), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": "box", "color": color[:3] + [0]},
                           {"type": "BoxCollider", "enabled": collider_on},
                           {"type": "OnTriggerAndCollision", "useTag": True, "otherTag": "Untouchable"}]}


def later(level, name, seconds, bindings):
    """Runs bindings some seconds after it is started, through a delayed call."""
    return {"name": name, "components": [{"type": "InvokeFadeEffect", "wait": seconds, "OnInvoke": bindings}]}


def digging_excavator(level, on_pour, operating=None):
    burst = {"name": "SandBurst", "components": [
        {"type": "ParticleSystem", "collision": True},
        {"type": "ParticleCollision", "otherTag": "Load", "onPartcileCollision": on_pour}]}
    comps = [{"type": "AudioSource", "clip": {"asset": "sounds/engine.wav"}, "loop": True, "volume": 0.35,
              "playOnAwake": True, "spatialBlend": 1}]
    if operating:
        comps.append({"type": "ExcavatorControlComplex", "operatingControls": ref(operating)})
    return {"name": "Excavator", "tag": "Player", "prefab": "prefabs/digging_excavator.json", "components": comps,
            "children": [{"name": "Body", "children": [{"name": "Boom", "children": [{"name": "Arm", "children": [
                {"name": "Bucket", "children": [burst]}]}]}]}]}


def thrower(position, size):
    return {"name": "Thrower", "position": list(position),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}],
            "children": [{"name": "Box", "scale": list(size), "components": [
                {"type": "MeshRenderer", "mesh": "box", "color": [1, 0.85, 0.2, 0.16], "castShadows": False},
                {"type": "HudMarker", "color": [1, 0.85, 0.2, 1]}]}]}


DIG_SOUND = "sounds/dump.wav"


def pour(level):
    """What a burst of sand that reaches a Load target in the truck does."""
    return [level.done(),
            call(level.at("Excavator"), "AudioSource.PlayOneShot", DIG_SOUND)]


def level2():
    lv = Level(2)
    swing = ui.pair("Swing", "SWING", "ExcvatorBody", False, "SwingLeft", "SwingRight")
    boom = ui.pair("Boom", "BOOM", "ExcvatorArm", True, "BoomDown", "BoomUp")
    bucket = ui.pair("Bucket", "BUCKET", "ExcvatorHand", False, "Curl", "Tip", glyphs=("\u21ba", "\u21bb"))
    panel = ui.controls("Level2Controls", [swing], [boom, bucket])
    objs = [camera(lv.at("Excavator"), 16, 1.5, 310, 38),
            patch("SitePatch", (0, 3), (18, 16), [0.72, 0.62, 0.45, 1]),
            digging_excavator(lv, pour(lv)),
            sand_heap("Sand", (0.5, 1.55, 5.8)),
            truck("Truck", (-6, 0, 2), 0, drop_area=False),
            thrower((-6, 2.8, 1.4), (3.2, 2.4, 3.8)),
            load_target("Load1", (-6, 1.45, 1.4), (2.1, 0.35, 3.0)),
            mission(lv, [objective("Curl the bucket with \u21ba to scoop the sand. Lift it \u25b2, swing \u25c0 over the "
                                   "truck and tip it with \u21bb.", 1, lv.complete())]),
            worker("Worker", (4, 0, 8), 200, "Inspecting")]
    return {"name": "Level2", "active": False, "children": objs}, panel


def level4():
    """The quarry edge: drive to the heap, load the truck twice; the pit behind is a long way down."""
    lv = Level(4)
    swing = ui.pair("Swing", "SWING", "ExcvatorBody", False, "SwingLeft", "SwingRight")
    steer = ui.pair("Steer", "STEER", "Horizontal", False, "SteerLeft", "SteerRight")
    drive = ui.pair("Drive", "DRIVE", "Vertical", True, "Reverse", "Forward")
    boom = ui.pair("Boom", "BOOM", "ExcvatorArm", True, "BoomDown", "BoomUp")
    arm = ui.pair("Arm", "ARM", "ExcvatorForeArm", True, "ArmIn", "ArmOut")
    bucket = ui.pair("Bucket", "BUCKET", "ExcvatorHand", False, "Curl", "Tip", glyphs=("\u21ba", "\u21bb"))
    # the swing pair sits above the steering pair
    swing_y = ui.MARGIN + ui.BUTTON + ui.CAPTION + 20
    panel = ui.controls("Level4Controls", [drive, steer], [bucket, arm, boom], [],
                        left_height=swing_y + ui.BUTTON + ui.CAPTION)
    swing["components"] = [ui.rect((0, 0), pos=(170, swing_y), size=(2 * ui.BUTTON + ui.GAP, ui.BUTTON + ui.CAPTION))]
    swing.pop("size")
    panel["children"].append(swing)
    poured = pour(lv) + [call(lv.at("NextLoad"), "InvokeFadeEffect.DoThis")]
    objs = [chase_camera(lv.at("Excavator"), 18, 1.5, 285, 32, cab=(-0.7, 2.3, 0.45)),
            patch("QuarryFloor", (0, 4), (22, 26), [0.72, 0.62, 0.45, 1]),
            digging_excavator(lv, poured),
            zone("AtHeap", (0.5, 1.5, 4.5), (4, 3, 2), "Player", [lv.done()], marker=False, visible=False),
            sand_heap("Sand", (0.5, 1.55, 9.8)),
            # A low berm before the heap stops the tracks at digging reach: players held DRIVE on
            # and drove into the heap, which has no collider, and could not dig from on top of it.
            box("Berm", (0.5, 0.25, 7.45), (4, 0.5, 0.5), [0.62, 0.5, 0.32, 1]),
            truck("Truck", (-6, 0, 7.2), 0, drop_area=False),
            thrower((-6, 2.8, 6.6), (3.2, 2.4, 3.8)),
            load_target("Load1", (-6, 1.45, 6.6), (2.1, 0.35, 3.0)),
            load_target("Load2", (-6, 1.8, 6.6), (2.1, 0.35, 3.0), collider_on=False),
            later(lv, "NextLoad", 3.5, [call(lv.at("Load2"), "OnTriggerAndCollision.EnableCollider")]),
            mission(lv, [objective("Drive forward \u25b2 to the sand heap. Mind the quarry edge behind you!", 1,
                                   [activate(lv.at("AtHeap"), False)]),
                         objective("Scoop with \u21ba, lift \u25b2, swing \u25c0 over the truck and tip \u21bb. "
                                   "Two loads fill it.", 2, lv.complete())]),
            worker("Worker", (5, 0, 9), 220, "one_hand_wave")]
    objs += cones([(-6, -12.5), (-2, -12.5), (2, -12.5), (6, -12.5)])
    return {"name": "Level4", "active": False, "position": [0, 0, -66], "children": objs}, panel
