"""On-screen controls of a level: labelled touch buttons grouped in pairs, and plain UI buttons."""

YELLOW = [0.95, 0.72, 0.1, 0.82]
DARK = [0.12, 0.12, 0.14, 1]
WHITE = [1, 1, 1, 1]
PANEL = [0.1, 0.1, 0.12, 0.55]
CLICK = {"target": {"ref": "Canvas"}, "call": "AudioSource.PlayOneShot", "arg": "sounds/click.wav"}

BUTTON = 112     # side of one touch button, pixels
GAP = 10
CAPTION = 30     # height of a pair's caption
MARGIN = 24


def rect(anchor, pivot=None, pos=(0, 0), size=(0, 0), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "size": list(size)}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def text(name, value, size=28, color=DARK, transform=None):
    return {"name": name, "components": [transform or fill(),
                                         {"type": "Text", "text": value, "fontSize": size, "color": color,
                                          "raycastTarget": False}]}


def touch_button(name, axis, value, glyph, transform, on_down=None, on_up=None):
    components = [transform, {"type": "Image", "color": YELLOW}, {"type": "TouchButton", "axis": axis, "value": value}]
    down = [CLICK] + (on_down or [])
    button = {"type": "Button", "onPointerDown": down}
    if on_up:
        button["onPointerUp"] = on_up
    components.append(button)
    return {"name": name, "components": components, "children": [text("Arrow", glyph, 56)]}


def pair(name, caption, axis, vertical, minus=None, plus=None, glyphs=None, hooks=None, invert=False):
    """Two buttons of one axis under a caption. vertical: plus above minus (invert: below, for axes whose
    -1 lifts); else minus left of plus. hooks: {"plus": [bindings on press], "minus": [...]} for
    tutorial steps and the like."""
    hooks = hooks or {}
    if vertical:
        w, h = BUTTON, 2 * BUTTON + GAP
        top = rect((0.5, 1), pos=(0, -CAPTION), size=(BUTTON, BUTTON))
        bottom = rect((0.5, 0), size=(BUTTON, BUTTON))
        if invert:
            g_plus, g_minus = glyphs or ("\u25bc", "\u25b2")
            plus_rt, minus_rt = bottom, top
        else:
            g_plus, g_minus = glyphs or ("\u25b2", "\u25bc")
            plus_rt, minus_rt = top, bottom
    else:
        w, h = 2 * BUTTON + GAP, BUTTON
        g_minus, g_plus = glyphs or ("\u25c0", "\u25b6")
        minus_rt = rect((0, 0), size=(BUTTON, BUTTON))
        plus_rt = rect((1, 0), size=(BUTTON, BUTTON))
    children = [
        # A long caption over one column of buttons ("BOOM LENGTH") in a smaller size keeps to one line.
        text("Caption", caption, 22 if vertical is False or len(caption) <= 8 else 17, WHITE,
             rect((0.5, 1), pos=(0, 0), size=(w + 40, CAPTION))),
        touch_button(plus or "Plus", axis, 1, g_plus, plus_rt, hooks.get("plus")),
        touch_button(minus or "Minus", axis, -1, g_minus, minus_rt, hooks.get("minus")),
    ]
    return {"name": name, "size": (w, h + CAPTION), "children": children}


def cluster(pairs, side):
    """Lays pairs side by side from the bottom corner of `side` ("left" or "right")."""
    out = []
    x = MARGIN
    for p in pairs:
        w, h = p.pop("size")
        if side == "left":
            t = rect((0, 0), pos=(x, MARGIN), size=(w, h))
        else:
            t = rect((1, 0), pos=(-x, MARGIN), size=(w, h))
        p["components"] = [t]
        out.append(p)
        x += w + 2 * GAP + 14
    return out


def push_button(name, label, transform, on_click, color=None, key_twin=None):
    """key_twin: (axis, value) of the keys and pad buttons that press it: its TouchButton names them."""
    components = [transform, {"type": "Image", "color": color or [0.2, 0.7, 0.3, 0.9]},
                  {"type": "Button", "onClick": on_click, "onPointerDown": [CLICK]}]
    if key_twin:
        components.append({"type": "TouchButton", "axis": key_twin[0], "value": key_twin[1]})
    return {"name": name, "components": components, "children": [text("Label", label, 26, WHITE)]}


def controls(name, left, right, extra=None):
    """The control panel of one level: inactive until the level's mission starts it."""
    children = cluster(left, "left") + cluster(right, "right") + (extra or [])
    return {"name": name, "active": False, "components": [fill()], "children": children}


STICK = 220       # side of an on-screen stick's square
STICK_STOP = 106  # a mark's distance from the centre: inside the stick's outer ring, where it reads +-1
MARKS = {"Left": ((-1, 0), "\u25c0"), "Right": ((1, 0), "\u25b6"), "Down": ((0, -1), "\u25bc"), "Up": ((0, 1), "\u25b2")}


def stick(path, caption, axis_x, axis_y, marks):
    """An on-screen stick under a caption, with an arrow at the rim for each way it works; `path` is
    where it sits in the scene (its knob is referred to from the scene's root)."""
    children = [text("Caption", caption, 22, WHITE, rect((0.5, 1), pos=(0, 0), size=(STICK + 40, CAPTION)))]
    base = {"name": "Pad", "components": [rect((0.5, 0), size=(STICK, STICK)), {"type": "Image", "color": PANEL},
                                          {"type": "TouchStick", "axisX": axis_x, "axisY": axis_y,
                                           "knob": {"ref": path + "/Pad/Knob"}}],
            "children": [{"name": "Knob", "components": [rect((0.5, 0.5), size=(84, 84)),
                                                          {"type": "Image", "color": YELLOW, "raycastTarget": False}]}]}
    for m in marks:
        (dx, dy), glyph = MARKS[m]
        base["children"].append(text(m, glyph, 34, YELLOW,
                                     rect((0.5, 0.5), pos=(dx * STICK_STOP, dy * STICK_STOP), size=(40, 40))))
    children.append(base)
    return {"name": path.split("/")[-1], "size": (STICK, STICK + CAPTION), "children": children}
