#!/usr/bin/env python3
"""Draws the simulated ad network's custom-template ad picture (data/textures/ads/).

A 256x160 picture: a dusk sky, a sand heap and a yellow machine silhouette, in plain RGB.
Written with zlib alone so that no imaging package is needed.
"""
import os
import struct
import zlib

W, H = 256, 160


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


def png(path):
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(W)) for y in range(H))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(__file__), "..", "data", "textures", "ads")
    os.makedirs(out, exist_ok=True)
    png(os.path.join(out, "native_template.png"))
