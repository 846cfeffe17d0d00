"""The surface materials a generated mesh may use. A material with "tint" takes the colour of the
MeshRenderer that draws it (a machine keeps the paint its prefab gives it); the others keep their
own colour and take only the renderer's opacity."""

MATERIALS = {
    "paint": {"color": (1, 1, 1), "texture": "textures/painted_metal.png", "tint": True},
    "tread": {"color": (1, 1, 1), "texture": "textures/track_tread.png", "tint": True},
    "earth": {"color": (1, 1, 1), "texture": "textures/dirt.png", "tint": True},
    "plain": {"color": (1, 1, 1), "tint": True},
    "steel": {"color": (0.55, 0.56, 0.58), "texture": "textures/painted_metal.png"},
    "chrome": {"color": (0.82, 0.84, 0.86)},
    "dark": {"color": (0.10, 0.10, 0.11), "texture": "textures/painted_metal.png"},
    "rubber": {"color": (0.07, 0.07, 0.075), "texture": "textures/track_tread.png"},
    "glass": {"color": (0.16, 0.24, 0.30)},
    "light": {"color": (1.0, 0.92, 0.6)},
    "orange": {"color": (0.95, 0.38, 0.06)},
    "white": {"color": (0.92, 0.92, 0.9)},
    "red": {"color": (0.75, 0.08, 0.06)},
    "dirt": {"color": (0.62, 0.48, 0.34), "texture": "textures/dirt.png"},
    "dug": {"color": (0.42, 0.31, 0.22), "texture": "textures/dirt.png"},
    "sand": {"color": (0.93, 0.84, 0.62), "texture": "textures/sand.png"},
    "gravel": {"color": (0.8, 0.8, 0.78), "texture": "textures/gravel.png"},
    "concrete": {"color": (0.85, 0.85, 0.82), "texture": "textures/concrete.png"},
    "wood": {"color": (0.62, 0.46, 0.28)},
}


def lookup(name):
    """A material by name; "rgb:R,G,B" is a fixed painted colour (a cab roof in the machine's paint)."""
    if name.startswith("rgb:"):
        r, g, b = (float(x) for x in name[4:].split(","))
        return {"color": (r, g, b), "texture": "textures/painted_metal.png"}
    return MATERIALS[name]


def rgb(color):
    return "rgb:%.3f,%.3f,%.3f" % tuple(color[:3])
