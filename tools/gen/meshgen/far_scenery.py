"""The land round a site out to the horizon: one mesh per kind of site, a ring of hills with tree
lines and, near a town, buildings. Each is a single draw of a few thousand triangles at most, made
to be seen from inside the ring only (every face looks towards the centre), so it has no backs,
casts no shadow and needs no far copy: it is always far."""
import math
import random

from .geometry import Mesh, add

HILL_GREEN = "rgb:0.36,0.50,0.27"
HILL_FAR = "rgb:0.45,0.56,0.44"
TREE = "rgb:0.17,0.32,0.15"
ROCK = "rgb:0.62,0.55,0.46"
ROCK_DARK = "rgb:0.50,0.44,0.37"
WALLS = ["rgb:0.78,0.74,0.68", "rgb:0.64,0.66,0.70", "rgb:0.72,0.60,0.50", "rgb:0.56,0.58,0.60"]
ROOF = "rgb:0.30,0.30,0.32"
GLASS = "rgb:0.22,0.28,0.34"

SEGMENTS = 96


def _at(radius, angle, y):
    return (radius * math.cos(angle), y, radius * math.sin(angle))


def _inward(m, material, pts):
    """A quad (or triangle, with a repeated last point) whose face looks towards the ring's centre."""
    c = [sum(p[k] for p in pts) / len(pts) for k in range(3)]
    m.quad_facing(material, pts, -c[0], 0, -c[2])


def _ridge(m, material, near, far, height, phase, rng_heights, arc=(0.0, 2 * math.pi), jitter=0.0, seed=0):
    """A ring of hills over `arc`: each segment's foot at `near`, its crest at `far` and `height`
    metres high, the crest rising and falling round the ring (`jitter` breaks it into rough rock)."""
    rng = random.Random(seed)
    steps = max(2, round(SEGMENTS * (arc[1] - arc[0]) / (2 * math.pi)))
    crest = [height * rng_heights(arc[0] + (arc[1] - arc[0]) * i / steps + phase) * (1 + rng.uniform(-jitter, jitter))
             for i in range(steps + 1)]
    for i in range(steps):
        a0 = arc[0] + (arc[1] - arc[0]) * i / steps
        a1 = arc[0] + (arc[1] - arc[0]) * (i + 1) / steps
        _inward(m, material, [_at(near, a0, -0.5), _at(near, a1, -0.5), _at(far, a1, crest[i + 1]), _at(far, a0, crest[i])])


def _profile(seed):
    r = random.Random(seed)
    waves = [(r.uniform(2, 7), r.uniform(0, 6.3), r.uniform(0.2, 0.5)) for _ in range(3)]

    def height(a):
        v = 0.55 + sum(w * math.sin(k * a + p) for k, p, w in waves) * 0.6
        return max(0.15, v)
    return height


def _tree(m, x, z, h, w):
    """A conifer seen from afar: a four-sided spire on the ground."""
    top = (x, h, z)
    base = [(x + w, 0, z), (x, 0, z + w), (x - w, 0, z), (x, 0, z - w)]
    for k in range(4):
        a, b = base[k], base[(k + 1) % 4]
        # outward from the tree's own axis, so both sides seen from the centre are lit right
        mid = ((a[0] + b[0]) / 2 - x, 0, (a[2] + b[2]) / 2 - z)
        m.quad_facing(TREE, [a, b, top, top], mid[0], 0.3, mid[2])


def _tree_line(m, rng, radius, spread, count, gaps=()):
    for _ in range(count):
        a = rng.uniform(0, 2 * math.pi)
        if any(g0 <= a <= g1 for g0, g1 in gaps):
            continue
        r = radius + rng.uniform(-spread, spread)
        _tree(m, r * math.cos(a), r * math.sin(a), rng.uniform(9, 16), rng.uniform(2.2, 3.5))


def _building(m, rng, radius, angle, width, depth, height):
    """A block seen from the site: its walls and a flat roof, squared to the ring's centre."""
    ux, uz = math.cos(angle), math.sin(angle)  # away from the centre
    vx, vz = -uz, ux
    c = (radius * ux, 0, radius * uz)
    wall = rng.choice(WALLS)

    def p(s, t, y):
        return add(c, (s * vx + t * ux, y, s * vz + t * uz))

    hw, hd = width / 2, depth / 2
    faces = [([p(-hw, -hd, 0), p(hw, -hd, 0), p(hw, -hd, height), p(-hw, -hd, height)], (-ux, 0, -uz)),
             ([p(-hw, -hd, 0), p(-hw, hd, 0), p(-hw, hd, height), p(-hw, -hd, height)], (-vx, 0, -vz)),
             ([p(hw, -hd, 0), p(hw, hd, 0), p(hw, hd, height), p(hw, -hd, height)], (vx, 0, vz))]
    for pts, toward in faces:
        m.quad_facing(wall, pts, *toward)
    # A band of windows along each storey of the face towards the site, just proud of the wall.
    for y in range(4, int(height) - 1, 4):
        f = -hd - 0.2
        m.quad_facing(GLASS, [p(-hw + 1, f, y), p(hw - 1, f, y), p(hw - 1, f, y + 1.6), p(-hw + 1, f, y + 1.6)], -ux, 0, -uz)
    m.quad_facing(ROOF, [p(-hw, -hd, height), p(hw, -hd, height), p(hw, hd, height), p(-hw, hd, height)], 0, 1, 0)


def country(size=None):
    """Farmland hills with woods along them: for roads, yards and the open sites."""
    m = Mesh()
    _ridge(m, HILL_FAR, 260, 330, 55, 0.0, _profile(3))
    _ridge(m, HILL_GREEN, 190, 240, 22, 1.3, _profile(5))
    _tree_line(m, random.Random(8), 185, 8, 220)
    return m


def quarry(size=None):
    """A quarry's benches of bare rock along one side of the pit, green hills beyond and round the
    rest, and trees on the open side."""
    m = Mesh()
    _ridge(m, HILL_FAR, 270, 340, 60, 0.7, _profile(13))
    _ridge(m, HILL_GREEN, 200, 245, 20, 2.2, _profile(19))
    # Benches: stepped rock faces, each a little further and higher than the one below, over two
    # thirds of the ring; their ends fall away into the hills.
    prof = _profile(17)
    arc = (-0.9, 3.3)

    def falling(a):
        edge = min(a - arc[0] - 0.7, arc[1] - a + 0.7, 0.6) / 0.6
        return max(0.05, edge) * (0.7 + 0.3 * prof(a))
    for k, (near, far, h) in enumerate([(160, 166, 12), (172, 178, 24), (184, 190, 38)]):
        _ridge(m, ROCK if k % 2 == 0 else ROCK_DARK, near, far, h, 0.0, falling, arc, jitter=0.12, seed=40 + k)
    _tree_line(m, random.Random(21), 182, 10, 120, gaps=[(arc[0] % (2 * math.pi), 2 * math.pi), (0, arc[1])])
    return m


def town(size=None):
    """A town round a building site: blocks of many heights, trees between them, hills behind."""
    m = Mesh()
    _ridge(m, HILL_FAR, 280, 340, 45, 2.1, _profile(23))
    rng = random.Random(29)
    n = 46
    for i in range(n):
        a = 2 * math.pi * (i + rng.uniform(-0.2, 0.2)) / n
        r = rng.uniform(175, 225)
        _building(m, rng, r, a, rng.uniform(14, 26), rng.uniform(14, 24), rng.choice([12, 18, 24, 30, 42, 60]))
    _tree_line(m, random.Random(31), 168, 4, 110)
    return m


# (file, recipe): the far scenery of each kind of site.
FAR_SCENERY = [
    ("meshes/far/country.gltf", country),
    ("meshes/far/quarry.gltf", quarry),
    ("meshes/far/town.gltf", town),
]
