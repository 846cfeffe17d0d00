"""Writes the game's surface textures to data/textures/ as PNG files, from tileable noise: dirt,
sand, gravel, concrete, asphalt, grass, painted metal, glass and a track tread.

Most are pale and close to grey, because a renderer's colour tints them (one dirt texture serves
every earth colour). Every texture tiles in both directions. Run it again after changing a
recipe; the files are committed so a build needs no Python."""
import math
import os
import random

from . import cli, png

OUTPUTS = cli.Outputs(makes=["textures/*.png"])


def write_png(out, name, size, pixel):
    pixels = bytearray()
    for y in range(size):
        for x in range(size):
            pixels += bytes(clamp8(c) for c in pixel(x, y))
    path = os.path.join(out, name)
    png.write(path, size, size, pixels, channels=3)
    print("wrote", os.path.relpath(path))


def clamp8(v):
    return max(0, min(255, int(round(v * 255))))


class Noise:
    """Value noise that wraps every `period` cells, so a texture made of it tiles."""

    def __init__(self, period, seed):
        rnd = random.Random(seed)
        self.period = period
        self.values = [[rnd.random() for _ in range(period)] for _ in range(period)]

    def at(self, u, v):
        x, y = u * self.period, v * self.period
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        p = self.period
        a = self.values[y0 % p][x0 % p]
        b = self.values[y0 % p][(x0 + 1) % p]
        c = self.values[(y0 + 1) % p][x0 % p]
        d = self.values[(y0 + 1) % p][(x0 + 1) % p]
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy


def fbm(seed, base=4, octaves=4):
    layers = [Noise(base * 2 ** k, seed * 31 + k) for k in range(octaves)]

    def f(u, v):
        total, amp, norm = 0.0, 1.0, 0.0
        for layer in layers:
            total += layer.at(u, v) * amp
            norm += amp
            amp *= 0.5
        return total / norm

    return f


def cells(seed, count):
    """Voronoi cells (stones) on a torus: distance to the nearest and second nearest point."""
    rnd = random.Random(seed)
    pts = [(rnd.random(), rnd.random(), rnd.random()) for _ in range(count)]

    def f(u, v):
        best, second, shade = 9.0, 9.0, 0.0
        for px, py, s in pts:
            dx = min(abs(u - px), 1 - abs(u - px))
            dy = min(abs(v - py), 1 - abs(v - py))
            d = dx * dx + dy * dy
            if d < best:
                best, second, shade = d, best, s
            elif d < second:
                second = d
        return math.sqrt(best), math.sqrt(second), shade

    return f


def grain(seed):
    rnd = random.Random(seed)
    table = [rnd.random() for _ in range(4096)]
    return lambda x, y: table[(x * 73 + y * 1031) % 4096]


def dirt(size=128):
    n, g = fbm(1, 4, 4), grain(2)
    pebbles = cells(3, 40)

    def px(x, y):
        u, v = x / size, y / size
        t = 0.7 + 0.35 * (n(u, v) - 0.5) + 0.12 * (g(x, y) - 0.5)
        d1, d2, s = pebbles(u, v)
        if d2 - d1 < 0.006:
            t *= 0.93
        return t * 1.0, t * 0.97, t * 0.93

    return size, px


def sand(size=128):
    n, g = fbm(4, 4, 3), grain(5)

    def px(x, y):
        t = 0.82 + 0.12 * (n(x / size, y / size) - 0.5) + 0.16 * (g(x, y) - 0.5)
        return t, t * 0.98, t * 0.94

    return size, px


def gravel(size=128):
    stones = cells(6, 90)
    g = grain(7)

    def px(x, y):
        d1, d2, s = stones(x / size, y / size)
        edge = min(1.0, (d2 - d1) * 40)
        t = (0.45 + 0.45 * s) * (0.35 + 0.65 * edge) + 0.08 * (g(x, y) - 0.5)
        return t, t * 0.98, t * 0.95

    return size, px


def concrete(size=128):
    n, g = fbm(8, 3, 4), grain(9)
    pores = random.Random(10)
    holes = {(pores.randrange(size), pores.randrange(size)) for _ in range(60)}

    def px(x, y):
        t = 0.8 + 0.1 * (n(x / size, y / size) - 0.5) + 0.06 * (g(x, y) - 0.5)
        if (x, y) in holes:
            t *= 0.6
        return t, t, t * 0.98

    return size, px


def asphalt(size=128):
    n, g = fbm(11, 4, 3), grain(12)

    def px(x, y):
        t = 0.22 + 0.06 * (n(x / size, y / size) - 0.5)
        s = g(x, y)
        if s > 0.93:
            t += 0.25 * (s - 0.93) / 0.07
        return t, t, t * 1.02

    return size, px


def grass(size=256):
    n, m, g = fbm(13, 4, 4), fbm(14, 2, 3), grain(15)

    def px(x, y):
        u, v = x / size, y / size
        t = 0.78 + 0.22 * (n(u, v) - 0.5) + 0.14 * (g(x, y) - 0.5)
        bare = max(0.0, min(1.0, (m(u, v) - 0.5) * 2.5))
        return t * (1 + 0.12 * bare), t * (1 - 0.04 * bare), t * (1 - 0.08 * bare)

    return size, px


def painted_metal(size=128):
    n, g = fbm(16, 2, 3), grain(17)
    rnd = random.Random(18)
    scratches = [(rnd.random(), rnd.random(), rnd.uniform(-0.3, 0.3), rnd.uniform(0.05, 0.2)) for _ in range(12)]

    def px(x, y):
        u, v = x / size, y / size
        t = 0.93 + 0.06 * (n(u, v) - 0.5) + 0.03 * (g(x, y) - 0.5)
        for sx, sy, slope, length in scratches:
            du = (u - sx) % 1.0
            if du < length and abs(((v - sy - du * slope) % 1.0)) < 1.2 / size:
                t *= 0.82
        return t, t, t

    return size, px


def glass(size=64):
    def px(x, y):
        v = y / size
        streak = 0.5 + 0.5 * math.sin((x / size + v * 0.6) * 2 * math.pi * 2)
        t = 0.75 + 0.2 * (1 - v) + 0.08 * streak
        return t * 0.95, t, t * 1.05

    return size, px


def track_tread(size=128):
    """Two grousers (the cleats across a track shoe) per repeat along u, grooves between shoes."""
    g = grain(19)

    def px(x, y):
        u = (x / size * 2) % 1.0
        v = y / size
        t = 0.55
        if u < 0.16:
            t = 0.95  # the grouser's face catches the light
        elif u < 0.22 or u > 0.94:
            t = 0.2  # the gap between two shoes
        if v < 0.06 or v > 0.94:
            t *= 0.7
        return (t + 0.05 * (g(x, y) - 0.5),) * 3

    return size, px


TEXTURES = {"dirt.png": dirt, "sand.png": sand, "gravel.png": gravel, "concrete.png": concrete,
            "asphalt.png": asphalt, "grass.png": grass, "painted_metal.png": painted_metal, "glass.png": glass,
            "track_tread.png": track_tread}


def generate(data):
    for name, recipe in TEXTURES.items():
        write_png(os.path.join(data, "textures"), name, *recipe())


if __name__ == "__main__":
    cli.main("textures", OUTPUTS, generate, __doc__)
