"""Draws the simulated ad network's custom-template ad picture (data/textures/ads/).

A 256x160 picture: a dusk sky, a sand heap and a yellow machine silhouette, in plain RGB.
Written with zlib alone so that no imaging package is needed.
"""
import os

from . import cli, png

W, H = 256, 160
OUTPUTS = cli.Outputs(makes=["textures/ads/*.png"])


def pixel(x, y):
    # Sky gradient.
    t = y / H
    r, g, b = int(250 - 120 * t), int(170 - 40 * t), int(90 + 100 * t)
    # Ground.
    if y > 120:
        r, g, b = 120, 96, 64
    # Sand heap: a parabola on the right.
    if y > 120 - max(0, 40 - ((x - 190) ** 2) / 40):
        r, g, b = 214, 180, 110
    # Machine body and cab.
    if 40 <= x <= 120 and 92 <= y <= 118:
        r, g, b = 245, 190, 20
    if 90 <= x <= 118 and 66 <= y <= 92:
        r, g, b = 230, 175, 15
    if 96 <= x <= 112 and 70 <= y <= 84:
        r, g, b = 120, 170, 200
    # Tracks.
    if 36 <= x <= 124 and 118 <= y <= 128:
        r, g, b = 40, 40, 44
    # Boom towards the heap.
    if 120 <= x <= 170 and abs((y - 92) - (x - 120) * -0.4) < 4:
        r, g, b = 245, 190, 20
    return r, g, b


def generate(data):
    pixels = b"".join(bytes(pixel(x, y)) for y in range(H) for x in range(W))
    png.write(os.path.join(data, "textures", "ads", "native_template.png"), W, H, pixels, channels=3)


if __name__ == "__main__":
    cli.main("ad_images", OUTPUTS, generate, __doc__)
