"""Writes each level's device proofs: one completing run by touch alone, one by keys alone and one
by a gamepad alone, all three from one source per level (tools/proof_sources/levelNN.json).

A source is a scenario whose steps are the scenario's own, plus these that name an on-screen control
of the level by its path below Canvas/pnGamePlay/LevelNNControls:

  {"press": "Swing/SwingLeft"}    the control goes down (a finger on it, its key, its pad input)
  {"release": "Swing/SwingLeft"}  and is let go
  {"tap": "Release"}              a short press: down for two frames, then up

A press on a stick's arrow (".../Pad/Down") deflects the stick fully that way. "tap" of a path
outside the controls ("Canvas/pnMission") is a touch on a panel: the touch run taps it, keys and
pads have no such press and leave it out. {"drag": "Attach/HookCard", "to": "Attach/Slot"} is a
finger dragging one control onto another, which only touch can do. A step with "only": "touch"
(or "keys", "pad") is that device's alone: a press the game does not need and the others have no
input for. The waits and checks (frames, seconds, expect, expect_log, print) are copied as they
are; any other step (axis, call, set, place, a click by path) is refused, since no device makes it.

Touch presses go down at the control's screen point (the 1280x720 screen, canvas origin bottom
left, as the level's layout puts it), one finger per held control. Keys and pad inputs are the first
default binding (data/input_bindings.json) of the axis and direction the control drives; where a
step has none, that device's proof is not written and the tool says why.

  python3 tools/proofs.py [--check] [NN ...]   # all levels with a source when none is named;
                                               # --check compares with the committed runs instead
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
SOURCES = os.path.join(ROOT, "tools", "proof_sources")
OUT = os.path.join(ROOT, "tests", "scenarios", "levels")
SCREEN = (1280.0, 720.0)
TAP_FRAMES = 2
NEUTRAL = {"frames", "seconds", "expect", "expect_log", "print"}  # steps every device's run shares
DRAG_MOVES = 5
CONTROLS = "Canvas/pnGamePlay"


def load(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


def component(obj, kind):
    return next((c for c in obj.get("components", []) if c["type"] == kind), None)


def layout(rect, parent):
    """The screen rectangle (x, y, w, h) of a RectTransform inside its parent's, at scale 1."""
    amin, amax = rect.get("anchorMin", [0.5, 0.5]), rect.get("anchorMax", [0.5, 0.5])
    pivot, size, pos = rect.get("pivot", [0.5, 0.5]), rect.get("size", [100, 100]), rect.get("anchoredPosition", [0, 0])
    low, extent = [], []
    for i in range(2):
        lo = parent[i] + amin[i] * parent[i + 2]
        hi = parent[i] + amax[i] * parent[i + 2]
        extent.append((amax[i] - amin[i]) * parent[i + 2] + size[i])
        low.append(lo + (hi - lo) * pivot[i] + pos[i] - pivot[i] * extent[i])
    return (low[0], low[1], extent[0], extent[1])


def centre(r):
    return (r[0] + r[2] / 2, r[1] + r[3] / 2)


class Controls:
    """The level's on-screen controls: where each lies on screen and what it drives."""

    def __init__(self, scene, level):
        self.prefix = "%s/Level%dControls/" % (CONTROLS, level)
        self.found = {}  # full path -> (object, screen rect, paths from the canvas down to it)
        canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
        self.walk(canvas, "Canvas", (0.0, 0.0) + SCREEN, [])

    def walk(self, obj, path, parent_rect, chain):
        rect = component(obj, "RectTransform")
        here = layout(rect, parent_rect) if rect and path != "Canvas" else parent_rect
        chain = chain + [path]
        self.found[path] = (obj, here, chain)
        for child in obj.get("children", []):
            self.walk(child, path + "/" + child["name"], here, chain)

    def path(self, name):
        return name if name.startswith("Canvas/") else self.prefix + name

    def point(self, name):
        path = self.path(name)
        if path not in self.found:
            sys.exit("proofs: no control %s" % path)
        x, y = centre(self.found[path][1])
        return [round(x, 1), round(y, 1)]

    def drives(self, name):
        """[(axis, direction)] the control drives when pressed: a button one, a stick's arrow its axis."""
        path = self.path(name)
        obj, rect, chain = self.found[path]
        button = component(obj, "TouchButton")
        if button:
            return [(button["axis"], 1 if button.get("value", 1) > 0 else -1)]
        for pad_path in reversed(chain):
            stick = component(self.found[pad_path][0], "TouchStick")
            if not stick:
                continue
            cx, cy = centre(self.found[pad_path][1])
            px, py = centre(rect)
            out = []
            if stick.get("axisX") and abs(px - cx) > 1:
                out.append((stick["axisX"], 1 if px > cx else -1))
            if stick.get("axisY") and abs(py - cy) > 1:
                out.append((stick["axisY"], 1 if py > cy else -1))
            return out
        return []


class Bindings:
    """The first default key and pad input for each axis and direction."""

    def __init__(self, table):
        self.keys, self.pad = {}, {}
        for b in table["keys"]:
            self.keys.setdefault((b["axis"], sign(b["value"])), b["key"])
        for b in table["gamepadButtons"]:
            self.pad.setdefault((b["axis"], sign(b["value"])), (b["button"], 1))
        for b in table["gamepadAxes"]:
            for direction in (1, -1):
                self.pad.setdefault((b["axis"], direction), (b["control"], direction * sign(b["scale"])))

    def key(self, axis, direction, name):
        if (axis, direction) not in self.keys:
            raise NoTwin("no key drives %s (%s %+d)" % (name, axis, direction))
        return self.keys[(axis, direction)]

    def pad_input(self, axis, direction, name):
        if (axis, direction) not in self.pad:
            raise NoTwin("no pad input drives %s (%s %+d)" % (name, axis, direction))
        return self.pad[(axis, direction)]


class NoTwin(Exception):
    """A press of the source that the device has no input for: that device's proof is not written."""


def sign(v):
    return 1 if v > 0 else -1


def device_steps(device, controls, bindings, step, fingers):
    """The steps of one device for one source step (a list; empty when the device has no such press)."""
    if "only" in step:
        if step["only"] != device:
            return []
        step = {k: v for k, v in step.items() if k != "only"}
    kind = next(iter(step))
    name = step[kind]
    if kind == "drag":
        if device != "touch":
            raise NoTwin("no key or pad input drags %s" % name)
        return drag(controls, name, step["to"])
    if kind in NEUTRAL:
        return [step]
    if kind not in ("press", "release", "tap"):
        raise SystemExit("proofs: a device run has no step %s (%s)" % (kind, json.dumps(step)))
    if kind == "tap" and not controls.path(name).startswith(controls.prefix):
        return [{"tap": name}] if device == "touch" else []
    if kind == "tap":
        return (device_steps(device, controls, bindings, {"press": name}, fingers) + [{"frames": TAP_FRAMES}] +
                device_steps(device, controls, bindings, {"release": name}, fingers))
    down = kind == "press"
    if device == "touch":
        if down:
            fingers[name] = min(set(range(1, 10)) - set(fingers.values()))
        finger = fingers.pop(name) if not down else fingers[name]
        return [{"pointer": "down" if down else "up", "at": controls.point(name), "id": finger}]
    drives = controls.drives(name)
    if not drives:
        raise NoTwin("%s drives no axis, so no key or pad input stands for it" % name)
    out = []
    for axis, direction in drives:
        if device == "keys":
            out.append({"key_down" if down else "key_up": bindings.key(axis, direction, name)})
        else:
            control, value = bindings.pad_input(axis, direction, name)
            out.append({"pad": control, "value": value if down else 0})
    return out


def drag(controls, item, to):
    """A finger pressing on `item`, moving to the centre of `to` in a few steps and lifting there."""
    (x0, y0), (x1, y1) = controls.point(item), controls.point(to)
    moves = [{"pointer": "move", "at": [round(x0 + (x1 - x0) * i / DRAG_MOVES, 1), round(y0 + (y1 - y0) * i / DRAG_MOVES, 1)],
              "id": 1} for i in range(1, DRAG_MOVES + 1)]
    return [{"pointer": "down", "at": [x0, y0], "id": 1}] + moves + [{"pointer": "up", "at": [x1, y1], "id": 1}]


def text(scenario):
    """One step a line, as the hand-written scenarios are laid out."""
    head = {k: v for k, v in scenario.items() if k != "steps"}
    lines = ["{ " + ",\n  ".join("%s: %s" % (json.dumps(k), json.dumps(v)) for k, v in head.items()) + ",",
             '  "steps": [']
    lines.append(",\n".join("    " + json.dumps(s) for s in scenario["steps"]))
    lines.append("  ] }")
    return "\n".join(lines) + "\n"


def make(level, scene, bindings):
    """{scenario path: its text} for each device the level's source can be played with."""
    source = load(os.path.join(SOURCES, "level%02d.json" % level))
    controls = Controls(scene, level)
    out = {}
    for device in ("touch", "keys", "pad"):
        fingers = {}
        try:
            steps = [s for step in source["steps"] for s in device_steps(device, controls, bindings, step, fingers)]
        except NoTwin as e:
            print("proofs: level %d by %s not written: %s" % (level, device, e))
            continue
        out[os.path.join(OUT, "level%02d_%s.scenario.json" % (level, device))] = text(dict(source, steps=steps))
    return out


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    scene = load("data/scenes/level.json")
    bindings = Bindings(load("data/input_bindings.json"))
    names = args or sorted(n[5:7] for n in os.listdir(SOURCES) if n.startswith("level"))
    stale = 0
    for n in names:
        for path, made in make(int(n), scene, bindings).items():
            if not check:
                with open(path, "w") as f:
                    f.write(made)
                continue
            committed = open(path).read() if os.path.isfile(path) else None
            if committed != made:
                print("proofs: %s %s" % (os.path.relpath(path, ROOT), "missing" if committed is None else "differs"))
                stale += 1
    if stale:
        print("proofs: %d run(s) out of step with tools/proof_sources; run python3 tools/proofs.py" % stale)
    sys.exit(1 if stale else 0)


if __name__ == "__main__":
    main()
