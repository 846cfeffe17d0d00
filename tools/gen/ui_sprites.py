"""Draws the few UI sprites of the menus and the loading screen into data/ui/ as PNG files: the
light bulb that lights when a level has loaded and the game's logo, an excavator on a yellow badge,
shown beside the title on the splash and the main menu, and the dialog panel: a white rounded face
(tinted by the Image's colour) over a soft drop shadow. Run it again after changing a drawing; the files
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


def segment_distance(px, py, ax, ay, bx, by):
    """Distance from point p to the segment a-b: the boom, arm and track outline are thick lines."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def rounded_box(x, y, x0, y0, x1, y1, r):
    """Inside a rectangle whose corners are rounded by radius r."""
    cx, cy = min(max(x, x0 + r), x1 - r), min(max(y, y0 + r), y1 - r)
    return math.hypot(x - cx, y - cy) <= r


def logo(size=192):
    """A yellow badge with a dark rim and a dark excavator: tracks, house, cab window, boom, arm and
    bucket. Drawn in unit coordinates (0..1, y down) so any size keeps the same shape."""
    px = bytearray(size * size * 4)
    s = float(size)
    rim = lambda x, y: rounded_box(x / s, y / s, 0.02, 0.02, 0.98, 0.98, 0.2)
    face = lambda x, y: rounded_box(x / s, y / s, 0.07, 0.07, 0.93, 0.93, 0.16)
    shadow = lambda x, y: rounded_box(x / s, y / s, 0.05, 0.08, 0.99, 1.0, 0.2)

    def machine(x, y):
        u, v = x / s, y / s
        tracks = segment_distance(u, v, 0.25, 0.74, 0.58, 0.74) <= 0.075
        house = rounded_box(u, v, 0.22, 0.48, 0.62, 0.64, 0.03)
        cab = rounded_box(u, v, 0.44, 0.32, 0.62, 0.50, 0.03)
        boom = segment_distance(u, v, 0.30, 0.52, 0.48, 0.20) <= 0.045
        arm = segment_distance(u, v, 0.48, 0.20, 0.76, 0.40) <= 0.035
        bucket = rounded_box(u, v, 0.70, 0.40, 0.84, 0.56, 0.04) and v - 0.40 <= (u - 0.70) * 1.6 + 0.05
        return tracks or house or cab or boom or arm or bucket

    def light(x, y):
        u, v = x / s, y / s
        window = rounded_box(u, v, 0.48, 0.35, 0.58, 0.44, 0.015)
        wheels = any(math.hypot(u - cx, v - 0.74) <= 0.035 for cx in (0.27, 0.415, 0.56))
        return window or wheels

    for y in range(size):
        for x in range(size):
            o = (y * size + x) * 4
            r, f, m, l, sh = (coverage(fn, x, y) for fn in (rim, face, machine, light, shadow))
            if f > 0:
                # The face lightens towards its top: a badge read as raised, not a flat sticker.
                shade = 1.0 - 0.18 * (y / size)
                yellow = (255 * shade, 196 * shade, 30 * shade)
                dark = (34, 36, 40)
                glass = (150, 200, 230)
                colour = [yellow[i] * (1 - m) + dark[i] * m for i in range(3)]
                colour = [colour[i] * (1 - l) + glass[i] * l for i in range(3)]
                colour = [colour[i] * f + dark[i] * (1 - f) for i in range(3)]
                px[o:o + 4] = bytes([int(c) for c in colour] + [255])
            elif r > 0:
                px[o:o + 4] = bytes([34, 36, 40, int(255 * r)])
            elif sh > 0:
                px[o:o + 4] = bytes([0, 0, 0, int(110 * sh)])
    return size, size, px


def panel(width=380, height=180, margin=12, radius=22, drop=6):
    """Drawn at half the size of the dialogs it backs (700 to 760 by 320 to 360), so the corners and
    the shadow keep their proportions when stretched."""
    px = bytearray(width * height * 4)
    x0, y0, x1, y1 = margin, margin - drop // 2, width - margin, height - margin - drop // 2
    face = lambda x, y: rounded_box(x, y, x0, y0, x1, y1, radius)
    for y in range(height):
        for x in range(width):
            o = (y * width + x) * 4
            f = coverage(face, x, y)
            # Distance outside the face moved down by `drop`: a shadow that fades over the margin.
            cx, cy = min(max(x + 0.5, x0 + radius), x1 - radius), min(max(y + 0.5 - drop, y0 + radius), y1 - radius)
            out = max(0.0, math.hypot(x + 0.5 - cx, y + 0.5 - drop - cy) - radius)
            shadow = max(0.0, 1 - out / margin) ** 2 * 0.55
            alpha = f + (1 - f) * shadow
            grey = 255 * f / alpha if alpha > 0 else 0
            px[o:o + 4] = bytes([int(grey)] * 3 + [int(255 * alpha)])
    return width, height, px


def generate(data):
    for name, drawing in (("bulb", bulb), ("logo", logo), ("panel", panel)):
        path = os.path.join(data, "ui", name + ".png")
        png.write(path, *drawing())
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    cli.main("ui_sprites", OUTPUTS, generate, __doc__)
