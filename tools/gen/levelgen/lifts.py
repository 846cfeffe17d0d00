"""Shared wiring of the lifting levels: a hook that catches a load, a place to set it down, and the
Release button that shows while the load hangs over its place."""
from .common import activate, call, ref
from . import ui


def hook(level, hook_path, loads, places, on_attach=None, on_detach=None):
    """Level data of a hook (the object at hook_path, inside the machine's prefab)."""
    return {"name": hook_path.split("/")[-1], "components": [{
        "type": "AttachOnCollision_QR2", "pickables": [ref(level.at(p)) for p in loads],
        "positions": [ref(level.at(p)) for p in places], "use_position_pointing": True,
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


def release_button(level, hook_object):
    b = ui.push_button("Release", "RELEASE", ui.rect((0.5, 0), pos=(0, 40), size=(220, 90)),
                       [call(hook_object, "AttachOnCollision_QR2.Detach")], color=[0.2, 0.65, 0.3, 0.92],
                       key_twin=("Release", 1))
    b["active"] = False
    return b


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
