"""Shared wiring of the lifting levels: a hook that catches a load, a place to set it down, and the
Release button that shows while the load hangs over its place."""
from .common import activate, call, ref
from . import ui

SNAP_DISTANCE = 0.3  # metres across the ground between the load and its place
SNAP_ANGLE = 10      # degrees


def hook(level, hook_path, loads, places, on_attach=None, on_detach=None):
    """Level data of a hook (the object at hook_path, inside the machine's prefab)."""
    return {"name": hook_path.split("/")[-1], "components": [{
        "type": "AttachOnCollision_QR2", "pickables": [ref(level.at(p)) for p in loads],
        "positions": [ref(level.at(p)) for p in places], "use_position_pointing": True,
        # Set down onto the place only when aimed at it; a load let go elsewhere falls where it hangs.
        "snapDistance": SNAP_DISTANCE, "snapAngle": SNAP_ANGLE,
        # a clank as the hook takes the load: players could not tell a caught load from a near miss
        "onAttach": (on_attach or []) + [call("Canvas", "AudioSource.PlayOneShot", "sounds/site_clank.wav")],
        "onDetach": (on_detach or []) + [activate(level.ui("Release"), False)]}]}


def over_place(level, name, position, size, held_tag="Hooked"):
    """A volume above a place: the Release button shows while the held load is inside it."""
    comps = [{"type": "BoxCollider", "isTrigger": True, "size": list(size)},
             {"type": "OnTriggerAndCollision", "useTag": True, "otherTag": held_tag, "disble_collider": False,
              "On_Trigger": [activate(level.ui("Release"))]},
             {"type": "OnTriggerAndCollision", "useTag": True, "otherTag": held_tag, "disble_collider": False,
              "onTrigger": "OnTriggerExit", "On_Trigger": [activate(level.ui("Release"), False)]}]
    return {"name": name, "position": list(position), "components": comps}


BOTTOM_MIDDLE = ui.rect((0.5, 0), pos=(0, 40), size=(220, 90))
# Under the pause button: for a level whose loads are set down in the bottom middle of the view.
TOP_RIGHT = ui.rect((1, 1), pos=(-24, -140), size=(220, 90))


def release_button(level, hook_object, at=None):
    b = ui.push_button("Release", "RELEASE", dict(at or BOTTOM_MIDDLE),
                       [call(hook_object, "AttachOnCollision_QR2.Detach")], color=[0.2, 0.65, 0.3, 0.92],
                       key_twin=("Release", 1))
    b["active"] = False
    return ui.portrait(b, anchorMin=(0.5, 0), anchorMax=(0.5, 0), pivot=(0.5, 0),
                       anchoredPosition=(0, ui.PORTRAIT_ABOVE_CONTROLS))


def place(name, position, euler=None):
    o = {"name": name, "position": list(position), "prefab": "prefabs/drop_place.json"}
    if euler:
        o["euler"] = list(euler)
    return o


def hook_mark(level, hook_object):
    """A dark disc on the ground straight below the hook: where it would set a load down."""
    return {"name": "HookMark", "components": [{"type": "GroundMark", "target": ref(hook_object)}],
            "children": [{"name": "Disc", "scale": [0.9, 0.02, 0.9], "components": [
                {"type": "MeshRenderer", "mesh": "cylinder", "color": [0.08, 0.08, 0.1, 0.7], "castShadows": False}]}]}


def drop_cue(level, hook_object=None, load=None, place=None, tolerance=None):
    """A line from the held load down to the ground and the load's footprint there; the place and the
    footprint light up while a release would set the load onto its place. A load no hook holds (on a
    magnet) is named with its place and how near it counts as over it."""
    path = level.at("DropCue")
    cue = {"type": "DropCue", "line": ref(path), "footprint": ref(path + "/Footprint")}
    if hook_object:
        cue["hook"] = ref(hook_object)
    else:
        cue.update({"load": ref(level.at(load)), "place": ref(level.at(place)), "tolerance": tolerance})
    return {"name": "DropCue", "components": [
        {"type": "LineRenderer", "width": 0.05, "color": [1, 0.85, 0.1, 0.9], "enabled": False}, cue],
        "children": [{"name": "Footprint", "active": False, "components": [
            {"type": "MeshRenderer", "mesh": "box", "color": [1, 0.85, 0.1, 0.45], "castShadows": False}]}]}
