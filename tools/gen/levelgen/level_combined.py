"""Levels that hand the work from one machine to the next: the first machine's task, then a drive-off
and a fade through black while the controls, the camera and the targets change to the second."""
from .common import Level, activate, call, camera, chase_camera, crane_camera, cones, count_and_move_on, mission, objective, patch, box, ref, worker, zone
from .level_excavator import dig_site, excavator
from .level_vehicles import drive_pairs, machine
from .lifts import drop_cue, hook, hook_mark, over_place, place, release_button
from .truck import truck
from . import ui


def fade_switch(level, name, switch):
    """A fade through black that runs `switch` while the screen is dark."""
    return {"name": name, "components": [{"type": "InvokeFadeEffect", "OnInvoke": switch}]}


def later(name, seconds, bindings):
    """Runs bindings some seconds after it is started (a delayed call by name)."""
    return {"name": name, "components": [{"type": "InvokeFadeEffect", "wait": seconds, "OnInvoke": bindings}]}


def drive_off(name, target, marker, seconds):
    """A scripted move of `target` onto `marker`."""
    return {"name": name, "components": [{"type": "SetPositionRotation", "setPos": True, "time": seconds,
                                          "target": ref(target), "pos": ref(marker)}]}


def hand_over(level, first, second, first_camera, second_camera, then):
    """What the screen going dark swaps: the controls and the camera of the first machine for the
    second's, plus `then` (the second machine's targets)."""
    return [activate(level.ui(first), False), activate(level.ui(second)),
            activate(level.at(first_camera), False), activate(level.at(second_camera))] + then


def ruts(level, name, position, next_name=None, active=True):
    """A strip of the truck's ruts that the roller flattens by driving over it."""
    then = count_and_move_on(level, name, next_name)
    o = zone(name, position, (1.4, 2, 3.8), "Player", then, color=(0.42, 0.3, 0.18, 0.8))
    o["children"][0]["position"], o["children"][0]["scale"] = [0, 0.03 - position[1], 0], [1.4, 0.04, 3.8]
    if not active:
        o["active"] = False
    return o


def level20():
    """Dual-stick excavator loads the truck; the truck drives off and the road roller flattens its ruts."""
    lv = Level(20)
    swing = ui.stick(lv.ui("Excavator/SwingStick"), "SWING", "ExcvatorBody", "", ["Left", "Right"])
    boom = ui.stick(lv.ui("Excavator/BoomStick"), "BOOM", "", "ExcvatorArm", ["Down", "Up"])
    dig = {"name": "Excavator", "components": [ui.fill()], "children": ui.cluster([swing], "left") +
           ui.cluster([boom], "right")}
    left, right = drive_pairs()
    roll = {"name": "Roller", "active": False, "components": [ui.fill()],
            "children": ui.cluster(left, "left") + ui.cluster(right, "right")}
    panel = {"name": "Level20Controls", "active": False, "components": [ui.fill()], "children": [dig, roll]}
    switch = hand_over(lv, "Excavator", "Roller", "Camera", "RollerCamera", [activate(lv.at("Ruts1"))])
    roller_camera = chase_camera(lv.at("Roller"), 14, 1.0, 340, 32, cab=(0, 2.6, -1.0))  # yaw from its heading, west
    roller_camera["name"], roller_camera["active"] = "RollerCamera", False
    objs = [camera(lv.at("Excavator"), 18, 0.3, 45, 40), roller_camera]
    objs += dig_site(lv, (0, 4.6))
    objs += [excavator(lv, "DualStick", [0.15, -0.15], [1.0, 1.4]),
             truck("Truck", (4.3, 0, 0), 180),
             {"name": "TruckGone", "position": [4.3, 0, -45]},
             drive_off("TruckDrive", lv.at("Truck"), lv.at("TruckGone"), 5),
             later("AfterDriveOff", 2.5, [call(lv.at("Switch"), "InvokeFadeEffect._Invoke")]),
             fade_switch(lv, "Switch", switch),
             machine("Roller", "prefabs/road_roller.json", position=(14, 0.05, 0), yaw=-90),
             ruts(lv, "Ruts1", (8.2, 1, 0), "Ruts2", active=False),
             ruts(lv, "Ruts2", (5.6, 1, 0), active=False),
             mission(lv, [objective("Left stick swings, right stick works the boom. Dig the brown earth and load "
                                    "the truck twice.", 2,
                                    [call(lv.at("TruckDrive"), "SetPositionRotation.Set"),
                                     call(lv.at("AfterDriveOff"), "InvokeFadeEffect.DoThis")]),
                          objective("Now the road roller: drive \u25b2 over the ruts the truck left.", 2,
                                    lv.complete())]),
             worker("Worker", (-3.5, 0, 7.5), 150, "Clapping")]
    objs += cones([(-2.5, 6.8), (2.5, 6.8), (10, 3.5), (10, -3.5)])
    return {"name": "Level20", "active": False, "children": objs}, panel


CARD = (150, 110)
# The key and pad input that stands for dragging each card (left, middle, right of the row) onto the slot.
CARD_KEYS = ["AttachLeft", "AttachMiddle", "AttachRight"]
CARDS = [("HookCard", "HOOK", "Hook", [0.95, 0.72, 0.1, 0.95]),
         ("MagnetCard", "MAGNET", "Magnet", [0.55, 0.57, 0.62, 0.95]),
         ("BucketCard", "BUCKET", "Bucket", [0.7, 0.5, 0.3, 0.95])]


def attachment_cards(level, right_tag, on_right, fitted):
    """Pictures of attachments to drag onto the crane's slot: only the one for the job stays there
    (it shows `fitted` on the machine); the others slide back to their places."""
    slot = level.ui("Attach/Slot")
    # Upright the slot stands mid-screen with the cards in a row under it, all above the controls.
    out = [{"name": "Slot", "components": [ui.rect((0.5, 0.5), pos=(470, -230), size=(220, 160)),
                                           {"type": "Image", "color": [0.2, 1, 0.3, 0.35]},
                                           {"type": "DropArea", "otherTag": right_tag},
                                           {"type": "PortraitPlacement", "anchoredPosition": [0, -20]}],
            "children": [ui.text("Label", "CRANE\nATTACHMENT", 22, ui.WHITE),
                         {"name": "Glow", "active": False,
                          "components": [ui.rect((0.5, 0.5), size=(250, 190)),
                                         {"type": "Image", "color": [1, 0.95, 0.3, 0.4], "raycastTarget": False}]}]}]
    for i, (name, label, tag, color) in enumerate(CARDS):
        at = (-540 + i * (CARD[0] + 15), -265)
        upright = {"type": "PortraitPlacement", "anchoredPosition": [(i - 1) * (CARD[0] + 15), -305]}
        out.append({"name": name + "Shadow", "components": [
            ui.rect((0.5, 0.5), pos=at, size=CARD), {"type": "Image", "color": [0, 0, 0, 0.3], "raycastTarget": False},
            upright]})
        card = {"type": "Draggable", "Droptag": tag, "follower": ref(level.ui("Attach/" + name + "Shadow")),
                "destination": ref(slot + "/Glow"), "slot": ref(slot)}
        # No picture of its own, so fingers still take the card itself; its key or pad input presses it.
        key = {"name": "Key", "components": [ui.fill(),
                                             {"type": "Button", "onClick": [call(level.ui("Attach/" + name), "Draggable.DropOnSlot")]},
                                             {"type": "TouchButton", "axis": CARD_KEYS[i], "value": 1}]}
        if tag == right_tag:
            card["onDrop"], card["afterthis"] = on_right, ref(fitted)
        out.append({"name": name, "components": [ui.rect((0.5, 0.5), pos=at, size=CARD), {"type": "Image", "color": color},
                                                 card, dict(upright)],
                    "children": [ui.text("Label", label, 26, ui.DARK), key]})
    return out


def steel_bar(name, position):
    """A reinforcing bar on the ground that the hook picks up ("PickAble")."""
    return {"name": name, "tag": "PickAble", "position": list(position),
            "components": [{"type": "Rigidbody", "mass": 20, "drag": 2, "angularDrag": 2},
                           {"type": "BoxCollider", "size": [0.25, 0.2, 1.6]},
                           {"type": "HudMarker", "color": [1, 0.85, 0.1, 1]}],
            "children": [{"name": "Steel", "scale": [0.25, 0.2, 1.6],
                          "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.5, 0.52, 0.56, 1]}]}]}


def skip(level, name, position):
    """An open steel skip: a bar lowered into it is stowed (it disappears) and counts."""
    walls = [box("Floor", (0, -0.55, 0), (2.4, 0.1, 2.4), [0.85, 0.45, 0.1, 1], collider=False)]
    for wall, p, s in (("North", (0, -0.1, 1.2), (2.4, 0.9, 0.08)), ("South", (0, -0.1, -1.2), (2.4, 0.9, 0.08)),
                       ("East", (1.2, -0.1, 0), (0.08, 0.9, 2.4)), ("West", (-1.2, -0.1, 0), (0.08, 0.9, 2.4))):
        walls.append(box(wall, p, s, [0.85, 0.45, 0.1, 1], collider=False))
    o = zone(name, position, (2.4, 1.6, 2.4), "PickAble",
             [level.done(), call(level.at("Crane"), "AudioSource.PlayOneShot", "sounds/site_clank.wav")],
             visible=False)
    o["components"][1]["hide_otherobect"] = True
    o["children"] = walls
    return o


def level21():
    """Fit the hook picker's hook by dragging it onto the crane, then stow the steel bars in the skip."""
    lv = Level(21)
    on_fitted = [call(lv.ui("Attach/HookCard"), "Draggable.AfterDrop"), lv.done(),
              call(lv.at("Crane"), "AudioSource.PlayOneShot", "sounds/click.wav")]
    attach = {"name": "Attach", "components": [ui.fill()], "children": attachment_cards(lv, "Hook", on_fitted,
                                                                                  lv.at("Crane/Body/Boom/Jib/Hook"))}
    swing = ui.pair("Swing", "SWING", "MCLR", False, "SwingLeft", "SwingRight")
    boom = ui.pair("Boom", "BOOM", "MCUD", True, "BoomDown", "BoomUp")
    jib = ui.pair("Jib", "JIB", "Vertical", True, "JibIn", "JibOut")
    crane_controls = {"name": "Crane", "active": False, "components": [ui.fill()],
                      "children": ui.cluster([swing], "left") + ui.cluster([jib, boom], "right")}
    panel = {"name": "Level21Controls", "active": False, "components": [ui.fill()], "children": [attach, crane_controls]}
    crane = machine("Crane", "prefabs/hook_picker.json", position=(0, 0, 0), children=[
        {"name": "Body", "children": [{"name": "Boom", "children": [{"name": "Jib", "children": [
            {"name": "Hook", "active": False}]}]}]}])
    objs = [crane_camera(lv.at("Crane/Body/Boom/Jib/Hook"), [lv.at("Bar1"), lv.at("Skip"), lv.at("Crane/Body/Boom")],
                         11, 0.5, 215, 42),
            patch("Yard", (1, 3), (16, 14), [0.55, 0.55, 0.52, 1]),
            crane,
            steel_bar("Bar1", (0, 0.1, 5.9)),
            steel_bar("Bar2", (0.55, 0.1, 5.9)),
            skip(lv, "Skip", (4.7, 0.6, 4.0)),
            mission(lv, [objective("The crane needs its hook: drag the right attachment onto the crane's slot.", 1,
                                   [activate(lv.ui("Attach"), False), activate(lv.ui("Crane"))]),
                         objective("Boom \u25bc until the hook catches a steel bar, lift it \u25b2, swing \u25b6 "
                                   "and lower it into the skip. Both bars!", 2, lv.complete())]),
            worker("Worker", (-3, 0, 4), 120, "one_hand_wave")]
    return {"name": "Level21", "active": False, "children": objs}, panel


def level22():
    """The boom-rod crane lifts the crate off the lorry; the forklift takes it on into the store."""
    lv = Level(22)
    swing = ui.pair("Swing", "SWING", "CraneBody", False, "SwingLeft", "SwingRight")
    boom = ui.pair("Boom", "BOOM", "CraneBoom", True, "BoomDown", "BoomUp")
    rope = ui.pair("Rope", "HOOK", "CraneRope", True, "HookUp", "HookDown", invert=True)
    lift = {"name": "Crane", "components": [ui.fill()],
            "children": ui.cluster([swing], "left") + ui.cluster([rope, boom], "right")}
    left, right = drive_pairs()
    right.append(ui.pair("Forks", "FORKS", "PalletHand", True, "ForksDown", "ForksUp"))
    carry = {"name": "Forklift", "active": False, "components": [ui.fill()],
             "children": ui.cluster(left, "left") + ui.cluster(right, "right")}
    panel = {"name": "Level22Controls", "active": False, "components": [ui.fill()],
             "children": [lift, carry, release_button(lv, lv.at("Crane/Hook"))]}
    # The crate leaves the hook as "Cargo" again, which this forklift's forks take, and without a
    # rigid body of its own: the forks carry it, nothing else moves it.
    hook_data = hook(lv, "Hook", ["Crate"], ["Place"], on_attach=[lv.done()], on_detach=[lv.done()])
    hook_data["components"][0].update({"oldtag": True, "add_rigidbody": False})
    crane = {"name": "Crane", "tag": "Player", "prefab": "prefabs/boom_rod_crane.json",
             "components": [{"type": "AudioSource", "clip": {"asset": "sounds/engine.wav"}, "loop": True,
                             "volume": 0.3, "playOnAwake": True, "spatialBlend": 1}],
             "children": [hook_data]}
    forklift = machine("Forklift", "prefabs/forklift.json", position=(-6, 0.05, -4.68), yaw=90, children=[
        {"name": "Mast", "children": [{"name": "Carriage", "children": [
            {"name": "Forks", "components": [{"type": "ForkLifterPick", "tagToAttach": "Cargo"}]}]}]}])
    forklift_camera = chase_camera(lv.at("Forklift"), 9, 1.2, 30, 50, cab=(0, 2.0, -0.45))  # yaw from its heading, east
    forklift_camera["name"], forklift_camera["active"] = "ForkliftCamera", False
    switch = hand_over(lv, "Crane", "Forklift", "Camera", "ForkliftCamera", [activate(lv.at("Store"))])
    store = zone("Store", (6.5, 1, -4.68), (2.4, 2, 2.4), "Loaded", [lv.done()], active=False)
    objs = [crane_camera(lv.at("Crane/Hook"), [lv.at("Crate"), lv.at("Place")], 12, 0.5, 300, 34), forklift_camera,
            patch("Yard", (0, -3), (24, 16), [0.55, 0.55, 0.52, 1]),
            crane,
            {"name": "Crate", "position": [3.54, 0.5, -1.5], "prefab": "prefabs/cargo_crate.json"},
            place("Place", (0, 0.5, -4.68)),
            hook_mark(lv, lv.at("Crane/Hook")),
            drop_cue(lv, lv.at("Crane/Hook")),
            over_place(lv, "OverPlace", (0, 0.5 + 5 / 2 - 0.3, -4.68), (3, 5, 3)),
            forklift,
            later("AfterRelease", 1.0, [call(lv.at("Switch"), "InvokeFadeEffect._Invoke")]),
            fade_switch(lv, "Switch", switch),
            store,
            box("StoreWallLeft", (6.5, 1, -6.3), (3, 2, 0.2), [0.8, 0.78, 0.72, 1]),
            box("StoreWallRight", (6.5, 1, -3.06), (3, 2, 0.2), [0.8, 0.78, 0.72, 1]),
            mission(lv, [objective("Raise the boom \u25b2 until the hook is over the crate, then lower the hook \u25bc onto it.", 1),
                         objective("Hook \u25b2, swing \u25c0, boom \u25b2 a little over the green place, hook \u25bc and tap "
                                   "RELEASE.", 1, [call(lv.at("AfterRelease"), "InvokeFadeEffect.DoThis")]),
                         objective("Now the forklift: drive \u25b2 into the crate to take it, lift the forks "
                                   "\u25b2 and carry it into the store.", 1, lv.complete())]),
            worker("Worker", (3, 0, -8), 330, "two_hand_wave")]
    return {"name": "Level22", "active": False, "children": objs}, panel
