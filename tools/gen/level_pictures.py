"""Renders the level-selection pictures of every level of the level scene into data/levels/:
levelN.png (the level as its camera first shows it, without the UI) and levelN_locked.png (the
same, darkened and grey, with a padlock). Run it after adding or changing levels, with the game
built (./dev build); without a display it draws under xvfb-run. The files are committed, so a
build needs no Python.

    python3 -m tools.gen.level_pictures [--check] [--game GAME_BINARY] [LEVEL ...]   (no levels: every level)"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

from . import cli, png

ROOT = os.path.dirname(cli.DATA)
# The game draws the committed scene with the committed meshes, also when the pictures go elsewhere.
LEVEL_SCENE = os.path.join(cli.DATA, "scenes", "level.json")
SHOT = (1280, 720)  # the window's size; the picture is this averaged down by FACTOR, for smooth edges
FACTOR = 4
SECONDS = 2  # of play before the picture: the level has faded in and settled


def level_count(scene_file):
    def walk(objects):
        for o in objects:
            for c in o.get("components", []):
                if c.get("type") == "LevelManager" and isinstance(c.get("Levels"), list):
                    return len(c["Levels"])
            n = walk(o.get("children", []))
            if n is not None:
                return n
        return None

    with open(scene_file) as f:
        n = walk(json.load(f)["objects"])
    if not n:
        sys.exit(scene_file + ": no LevelManager with a Levels list")
    return n


def shoot(binary, level, path):
    cmd = [binary, "--scene", LEVEL_SCENE, "--set", "level=%d" % level, "--no-ui",
           "--size", "%dx%d" % SHOT, "--after", str(SECONDS), "--screenshot", path]
    if not os.environ.get("DISPLAY"):
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + cmd
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, env=env)


def shrink(w, h, px, f=FACTOR):
    ow, oh = w // f, h // f
    out = bytearray(ow * oh * 4)
    n = f * f
    for y in range(oh):
        rows = [((y * f + dy) * w) * 4 for dy in range(f)]
        for x in range(ow):
            for c in range(4):
                s = 0
                for r in rows:
                    base = r + x * f * 4 + c
                    s += sum(px[base:base + f * 4:4])
                out[(y * ow + x) * 4 + c] = s // n
    return ow, oh, out


def lock(w, h, px):
    out = bytearray(px)
    for i in range(0, len(out), 4):
        grey = (out[i] * 30 + out[i + 1] * 59 + out[i + 2] * 11) // 100
        v = 18 + grey * 35 // 100
        out[i], out[i + 1], out[i + 2] = v, v, v + 8
    cx, cy = w // 2, h // 2 + 8  # the padlock is sized for a picture of about 320 x 180

    def put(x, y):
        if 0 <= x < w and 0 <= y < h:
            o = (y * w + x) * 4
            out[o], out[o + 1], out[o + 2] = 225, 225, 230

    for y in range(cy - 4, cy + 30):  # the padlock's body
        for x in range(cx - 24, cx + 25):
            put(x, y)
    for y in range(cy - 30, cy - 3):  # its shackle: a thick arch above the body
        for x in range(cx - 20, cx + 21):
            d = ((x - cx) ** 2 + (max(0, (cy - 16) - y)) ** 2) ** 0.5
            if 12 <= d <= 19:
                put(x, y)
    for y in range(cy + 6, cy + 20):  # the keyhole
        for x in range(cx - 3, cx + 4):
            if 0 <= x < w and 0 <= y < h:
                o = (y * w + x) * 4
                out[o], out[o + 1], out[o + 2] = 40, 40, 48
    return out


def outputs(levels):
    """Every picture, or only those of `levels` when some are named."""
    if not levels:
        return cli.Outputs(makes=["levels/level*.png"])
    return cli.Outputs(makes=["levels/level%d%s.png" % (n, look) for n in levels for look in ("", "_locked")])


def render(data, binary, levels):
    out = os.path.join(data, "levels")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for level in levels:
            shot = os.path.join(tmp, "shot.png")
            shoot(binary, level, shot)
            w, h, px = shrink(*png.read(shot))
            png.write(os.path.join(out, "level%d.png" % level), w, h, px)
            png.write(os.path.join(out, "level%d_locked.png" % level), w, h, lock(w, h, px))
            print("wrote", os.path.relpath(os.path.join(out, "level%d.png" % level)), "and its locked look")


def main():
    parser = cli.parser("level_pictures", __doc__)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "groundworks"), help="the game binary")
    parser.add_argument("levels", nargs="*", type=int, help="the levels to draw (none: every level)")
    args = parser.parse_args()
    if not os.path.exists(args.game):
        sys.exit(args.game + " is missing: run ./dev build first (or pass --game)")
    if not os.environ.get("DISPLAY") and not shutil.which("xvfb-run"):
        sys.exit("no display and no xvfb-run")
    count = level_count(LEVEL_SCENE)
    for level in args.levels:
        if not 1 <= level <= count:
            sys.exit("there is no level %d (the scene has %d)" % (level, count))
    levels = args.levels or range(1, count + 1)
    cli.run("level_pictures", outputs(args.levels), lambda data: render(data, args.game, levels), args.check)


if __name__ == "__main__":
    main()
