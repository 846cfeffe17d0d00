"""Draws the few UI sprites of the menus and the loading screen into data/ui/ as PNG files: the
light bulb that lights when a level has loaded. Run it again after changing a drawing; the files
are committed so a build needs no Python."""
import math
import os

from . import cli, png

OUTPUTS = cli.Outputs(makes=["ui/*.png"])


def coverage(inside, x, y, samples=4):
    """How much of pixel (x, y) `inside` covers, from samples × samples points: smooth edges."""
    hits = 0
    for i in range(samples):
        for j in range(samples):
            hits += inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
    return hits / (samples * samples)


def bulb(size=128):
    px = bytearray(size * size * 4)
    c = size / 2
    glass = lambda x, y: math.hypot(x - c, y - size * 0.4) <= size * 0.28 or (
        size * 0.55 <= y <= size * 0.72 and abs(x - c) <= size * (0.2 - (y / size - 0.55) * 0.5))
    base = lambda x, y: abs(x - c) <= size * 0.12 and size * 0.73 <= y <= size * 0.9 and int((y / size - 0.73) / 0.04) % 2 == 0
    glow = lambda x, y: math.hypot(x - c, y - size * 0.4) <= size * 0.46
    for y in range(size):
        for x in range(size):
            o = (y * size + x) * 4
            g, b, h = coverage(glass, x, y), coverage(base, x, y), coverage(glow, x, y)
            if g > 0:
                px[o:o + 4] = bytes([255, 214, 60, int(255 * g)])
            elif b > 0:
                px[o:o + 4] = bytes([170, 176, 186, int(255 * b)])
            elif h > 0:
                d = math.hypot(x + 0.5 - c, y + 0.5 - size * 0.4) / (size * 0.46)
                px[o:o + 4] = bytes([255, 220, 90, int(90 * (1 - d) * h)])
    return size, size, px


def generate(data):
    path = os.path.join(data, "ui", "bulb.png")
    png.write(path, *bulb())
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    cli.main("ui_sprites", OUTPUTS, generate, __doc__)
