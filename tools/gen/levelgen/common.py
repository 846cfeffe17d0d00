"""Pieces every level is made of: camera, mission, level-complete wiring, site dressing."""

SKY = [0.58, 0.76, 0.95, 1]
EARTH = [0.55, 0.4, 0.22, 1]
CONE = [1, 0.45, 0.05, 1]


def ref(path):
    return {"ref": path}


def call(target, op, arg=None):
    b = {"target": ref(target), "call": op}
    if arg is not None:
        b["arg"] = arg
    return b


def activate(target, on=True):
    return call(target, "SetActive", on)


class Level:
    """Paths of one level's objects: Levels/LevelN/... and Canvas/pnGamePlay/LevelNControls/..."""

    def __init__(self, number):
        self.number = number
        self.root = "Levels/Level%d" % number
        self.controls = "Canvas/pnGamePlay/Level%dControls" % number

    def at(self, path):
        return self.root + "/" + path

    def ui(self, path=""):
        return self.controls + ("/" + path if path else "")

    def done(self):
        return call(self.at("Mission"), "MissionAI.MissionDone")

    def complete(self):
        return [call("GameManager", "GameManager.LevelComplete", 1.0),
                call("Canvas", "AudioSource.PlayOneShot", "sounds/complete.wav")]



def count_and_move_on(level, name, next_name=None):
    """What a target does when it is reached: it counts once for the objective, goes away, and shows the
    next target if there is one."""
    then = [level.done(), activate(level.at(name), False)]
    if next_name:
        then.append(activate(level.at(next_name)))
    return then

def camera(target, distance, height, yaw, pitch, fov=55, rig="OrbitCamera", **fields):
    """The level's camera: an orbit rig round `target`, or the rig of a machine kind (ChaseCamera,
    CraneCamera) with its own fields."""
    return {"name": "Camera", "tag": "MainCamera",
            "components": [{"type": "Camera", "fov": fov, "near": 0.3, "far": 400, "clearColor": SKY},
                           dict({"type": rig, "fitAspect": 1.78, "target": ref(target), "distance": distance,
                                 "height": height, "yaw": yaw, "pitch": pitch}, **fields)]}


def chase_camera(target, distance, height, yaw, pitch, cab, fov=55):
    """A driven machine's camera: it turns with the machine (yaw counts from the machine's heading);
    its other view is the operator's seat at `cab`, in the machine's own frame."""
    return camera(target, distance, height, yaw, pitch, fov, rig="ChaseCamera", cabPosition=list(cab))


def crane_camera(target, frame, distance, height, yaw, pitch, fov=55):
    """A crane's camera: it keeps the hook (`target`) and the `frame` objects (the load, its place) in
    view together; its other view is the plan from straight above."""
    return camera(target, distance, height, yaw, pitch, fov, rig="CraneCamera", frame=[ref(p) for p in frame])


def objective(statement, count, on_complete=None):
    return {"Statement": statement, "count": count, "onTaskComplete": on_complete or []}


def mission(level, objectives, on_start=None):
    return {"name": "Mission", "components": [{"type": "MissionAI", "objective": objectives,
                                               "onLevelStart": [activate(level.ui())] + (on_start or []),
                                               "onCounted": [call("Canvas/pnGamePlay/Progress/Plus", "CountPopup.Pop"),
                                                             call("Canvas", "AudioSource.PlayOneShot", "sounds/counted.wav")],
                                               "step": ref("Canvas/pnGamePlay/Progress/Step")}]}


def box(name, position, scale, color, collider=True, euler=None, extra=None, tag=None, trigger=False, mesh="box"):
    """An object filling a box of `scale`: drawn as the box, or as a mesh file made to fill it."""
    o = {"name": name, "position": list(position), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": mesh, "color": color}]}
    if euler:
        o["euler"] = list(euler)
    if tag:
        o["tag"] = tag
    if collider:
        c = {"type": "BoxCollider"}
        if trigger:
            c["isTrigger"] = True
        o["components"].append(c)
    o["components"] += extra or []
    return o


# The ground's texture under a patch of each colour the levels use, about 1.5 m a tile.
PATCH_TEXTURES = {(0.72, 0.62, 0.45): "textures/dirt.png", (0.6, 0.58, 0.55): "textures/gravel.png",
                  (0.6, 0.55, 0.5): "textures/gravel.png", (0.45, 0.6, 0.3): "textures/grass.png",
                  (0.55, 0.55, 0.52): "textures/concrete.png", (0.62, 0.62, 0.6): "textures/concrete.png"}
PATCH_TILE = 1.5


def patch(name, position, size, color, texture=None):
    """A flat patch of ground (dirt, concrete, asphalt), textured by its colour unless told."""
    texture = texture or PATCH_TEXTURES.get(tuple(color[:3]))
    renderer = {"type": "MeshRenderer", "mesh": "plane", "color": color}
    if texture:
        renderer.update({"texture": {"asset": texture},
                         "textureScale": [round(size[0] / PATCH_TILE, 2), round(size[1] / PATCH_TILE, 2)]})
    return {"name": name, "position": [position[0], 0.005, position[1]], "scale": [size[0] / 10, 1, size[1] / 10],
            "components": [renderer]}


def cones(points):
    return [{"name": "Cone%d" % (i + 1), "position": [x, 0.35, z], "scale": [0.35, 0.35, 0.35],
             "components": [{"type": "MeshRenderer", "mesh": "meshes/site/cone.gltf", "color": CONE}]}
            for i, (x, z) in enumerate(points)]


def site_props(props):
    """Site dressing from data/prefabs/props: (prefab stem, name, position, yaw)."""
    out = []
    for stem, name, position, yaw in props:
        o = {"name": name, "prefab": "prefabs/props/%s.json" % stem, "position": list(position)}
        if yaw:
            o["euler"] = [0, yaw, 0]
        out.append(o)
    return {"name": "SiteProps", "children": out}


def zone(name, position, size, other_tag, on_trigger, marker=True, color=(0.2, 1, 0.3, 0.18), active=True,
         stay=False, visible=True):
    """A trigger volume that fires its bindings when an object with other_tag enters it."""
    comps = [{"type": "BoxCollider", "isTrigger": True, "size": list(size)},
             {"type": "OnTriggerAndCollision", "useTag": True, "otherTag": other_tag, "disble_collider": True,
              "On_Trigger": on_trigger}]
    if stay:
        comps[1]["onTrigger"] = "OnTriggerStay"
    o = {"name": name, "position": list(position), "components": comps}
    if visible:
        o["children"] = [{"name": "Box", "scale": list(size), "components": [
            {"type": "MeshRenderer", "mesh": "box", "color": list(color), "castShadows": False}]}]
    if marker:
        comps.append({"type": "HudMarker", "color": [0.2, 1, 0.3, 1]})
    if not active:
        o["active"] = False
    return o


def worker(name, position, yaw, gesture):
    return {"name": name, "position": list(position), "euler": [0, yaw, 0], "prefab": "prefabs/worker.json",
            "components": [{"type": "GenericAnimatorController", "animationstate": gesture}]}


SITE_SOUNDS = ["sounds/site_hammer.wav", "sounds/site_beeper.wav", "sounds/site_clank.wav"]


def site_sounds(position):
    """Far-off building-site noises now and then. The player never picks the last clip of the list,
    so it ends with the first one again and every sound gets its turn."""
    return {"name": "SiteSounds", "position": list(position),
            "components": [{"type": "AudioSource", "volume": 0.5, "spatialBlend": 0.99},
                           {"type": "RandomSounds", "sounds": [{"asset": s} for s in SITE_SOUNDS + SITE_SOUNDS[:1]]}]}


# Each kind of site's sky: a quarry's air is dusty and warm, a town's hazy, the country's clear.
# The ground to the horizon stays grass, a shade different by site.
SITE_SKIES = {
    "quarry": {"zenith": [0.36, 0.54, 0.80, 1], "horizon": [0.86, 0.81, 0.72, 1], "groundColor": [0.50, 0.42, 0.32, 1],
               "groundTint": [0.46, 0.62, 0.32, 1]},
    "town": {"zenith": [0.34, 0.50, 0.76, 1], "horizon": [0.80, 0.83, 0.86, 1], "groundColor": [0.44, 0.41, 0.36, 1],
             "groundTint": [0.44, 0.58, 0.32, 1]},
    "country": {"zenith": [0.26, 0.48, 0.84, 1], "horizon": [0.72, 0.84, 0.95, 1], "groundColor": [0.40, 0.38, 0.28, 1],
                "groundTint": [0.45, 0.62, 0.30, 1]},
}


def site_sky(kind):
    """The level's own sky; while the level is on it is the scene's first, ahead of the menus' one."""
    return {"name": "Sky", "components": [dict({"type": "Sky"}, **SITE_SKIES[kind])]}


def far_scenery(kind):
    """The land to the horizon round the site (tools/gen/meshgen/far_scenery.py): one draw, no
    collider, no shadow; it stands well outside the ground any machine reaches."""
    return {"name": "FarScenery", "components": [
        {"type": "MeshRenderer", "mesh": "meshes/far/%s.gltf" % kind, "color": [1, 1, 1, 1], "castShadows": False}]}
