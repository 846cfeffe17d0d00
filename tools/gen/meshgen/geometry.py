"""Triangle meshes by material, and the shapes the machine parts are built from.

Every triangle (a, b, c) is wound so that (b - a) x (c - a) points out of the shape, the way the
engine's primitives are. Texture coordinates are in metres times a per-shape density, so one
texture looks the same size on every part."""
import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    n = length(a)
    return (0.0, 1.0, 0.0) if n < 1e-12 else mul(a, 1.0 / n)


class Frame:
    """A rigid placement: local (x, y, z) -> origin + x*ax + y*ay + z*az."""

    def __init__(self, origin=(0, 0, 0), ax=(1, 0, 0), ay=(0, 1, 0), az=(0, 0, 1)):
        self.o, self.ax, self.ay, self.az = origin, ax, ay, az

    def point(self, p):
        return add(self.o, add(mul(self.ax, p[0]), add(mul(self.ay, p[1]), mul(self.az, p[2]))))

    def vector(self, v):
        return add(mul(self.ax, v[0]), add(mul(self.ay, v[1]), mul(self.az, v[2])))

    def then(self, inner):
        """The frame `inner` placed inside this one."""
        return Frame(self.point(inner.o), self.vector(inner.ax), self.vector(inner.ay), self.vector(inner.az))


IDENTITY = Frame()


def axis_frame(axis, origin=(0, 0, 0)):
    """A frame whose local y runs along `axis` ("x", "y", "z" or "-x" ...), right-handed."""
    frames = {
        "y": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
        "-y": ((-1, 0, 0), (0, -1, 0), (0, 0, 1)),
        "x": ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
        "-x": ((0, 1, 0), (-1, 0, 0), (0, 0, 1)),
        "z": ((1, 0, 0), (0, 0, 1), (0, -1, 0)),
        "-z": ((1, 0, 0), (0, 0, -1), (0, 1, 0)),
    }
    ax, ay, az = frames[axis]
    return Frame(origin, ax, ay, az)


class Surface:
    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def vertex(self, p, n, uv):
        self.positions.append(p)
        self.normals.append(n)
        self.uvs.append(uv)
        return len(self.positions) - 1


class Mesh:
    """Surfaces keyed by material name; materials are described in materials.py."""

    def __init__(self):
        self.surfaces = {}

    def surface(self, material):
        return self.surfaces.setdefault(material, Surface())

    def triangles(self):
        return sum(len(s.indices) // 3 for s in self.surfaces.values())

    def quad(self, material, a, b, c, d, uv=None, frame=IDENTITY):
        """A flat quad a-b-c-d, counter-clockwise seen from outside."""
        a, b, c, d = (frame.point(p) for p in (a, b, c, d))
        n = norm(cross(sub(b, a), sub(d, a)))
        if uv is None:
            uv = planar_uv((a, b, c, d), n)
        s = self.surface(material)
        i = [s.vertex(p, n, t) for p, t in zip((a, b, c, d), uv)]
        s.indices += [i[0], i[1], i[2], i[0], i[2], i[3]]

    def triangle(self, material, a, b, c, frame=IDENTITY):
        a, b, c = (frame.point(p) for p in (a, b, c))
        n = norm(cross(sub(b, a), sub(c, a)))
        s = self.surface(material)
        uv = planar_uv((a, b, c), n)
        i = [s.vertex(p, n, t) for p, t in zip((a, b, c), uv)]
        s.indices += i

    def quad_facing(self, material, pts, *toward):
        """A quad turned so that its face looks along `toward` (x, y) or (x, y, z)."""
        t = tuple(toward) if len(toward) == 3 else (toward[0], toward[1], 0.0)
        a, b, _, d = pts
        if dot(cross(sub(b, a), sub(d, a)), t) < 0:
            pts = pts[::-1]
        self.quad(material, *pts)

    def quad_uv_facing(self, material, pts, uvs, toward):
        """A quad with its own texture coordinates, turned to look along `toward`."""
        a, b, _, d = pts
        if dot(cross(sub(b, a), sub(d, a)), toward) < 0:
            pts, uvs = pts[::-1], uvs[::-1]
        self.quad(material, *pts, uv=list(uvs))

    def fan(self, material, ring, frame=IDENTITY):
        """A convex polygon, counter-clockwise seen from outside."""
        for k in range(1, len(ring) - 1):
            self.triangle(material, ring[0], ring[k], ring[k + 1], frame)


def planar_uv(points, n, density=1.0):
    """Texture coordinates projected on the plane most facing the normal, in metres."""
    ax = max(range(3), key=lambda k: abs(n[k]))
    u, v = [(2, 1), (0, 2), (0, 1)][ax]
    flip = -1 if n[ax] < 0 else 1
    if ax == 1:
        flip = -flip
    return [(p[u] * density * (flip if ax != 1 else 1), p[v] * density * (1 if ax != 1 else flip)) for p in points]


def box(mesh, material, center, size, frame=IDENTITY, bevel=0.0):
    """An axis-aligned box in `frame`, its edges chamfered by `bevel` (metres)."""
    hx, hy, hz = (s / 2 for s in size)
    b = min(bevel, hx * 0.45, hy * 0.45, hz * 0.45)
    cx, cy, cz = center
    f = frame.then(Frame((cx, cy, cz)))

    def p(x, y, z):
        return (x, y, z)

    # Faces, shrunk by the bevel.
    X, Y, Z = hx - b, hy - b, hz - b
    mesh.quad(material, p(hx, -Y, Z), p(hx, -Y, -Z), p(hx, Y, -Z), p(hx, Y, Z), frame=f)
    mesh.quad(material, p(-hx, -Y, -Z), p(-hx, -Y, Z), p(-hx, Y, Z), p(-hx, Y, -Z), frame=f)
    mesh.quad(material, p(-X, hy, Z), p(X, hy, Z), p(X, hy, -Z), p(-X, hy, -Z), frame=f)
    mesh.quad(material, p(-X, -hy, -Z), p(X, -hy, -Z), p(X, -hy, Z), p(-X, -hy, Z), frame=f)
    mesh.quad(material, p(-X, -Y, hz), p(X, -Y, hz), p(X, Y, hz), p(-X, Y, hz), frame=f)
    mesh.quad(material, p(X, -Y, -hz), p(-X, -Y, -hz), p(-X, Y, -hz), p(X, Y, -hz), frame=f)
    if b <= 0:
        return
    # Edge chamfers along x, y and z, each between two faces, and a triangle at each corner; each
    # is turned to face away from the centre.
    def outward(pts):
        c = mul(sum_points(pts), 1.0 / len(pts))
        n = cross(sub(pts[1], pts[0]), sub(pts[2], pts[0]))
        return pts if dot(n, c) > 0 else pts[::-1]

    for sy in (-1, 1):
        for sz in (-1, 1):
            mesh.quad(material, *outward([p(-X, sy * hy, sz * Z), p(X, sy * hy, sz * Z), p(X, sy * Y, sz * hz),
                                          p(-X, sy * Y, sz * hz)]), frame=f)
    for sx in (-1, 1):
        for sz in (-1, 1):
            mesh.quad(material, *outward([p(sx * hx, -Y, sz * Z), p(sx * X, -Y, sz * hz), p(sx * X, Y, sz * hz),
                                          p(sx * hx, Y, sz * Z)]), frame=f)
    for sx in (-1, 1):
        for sy in (-1, 1):
            mesh.quad(material, *outward([p(sx * hx, sy * Y, -Z), p(sx * hx, sy * Y, Z), p(sx * X, sy * hy, Z),
                                          p(sx * X, sy * hy, -Z)]), frame=f)
    for sx in (-1, 1):
        for sy in (-1, 1):
            for sz in (-1, 1):
                mesh.triangle(material, *outward([p(sx * hx, sy * Y, sz * Z), p(sx * X, sy * hy, sz * Z),
                                                  p(sx * X, sy * Y, sz * hz)]), frame=f)


def loft(mesh, material, rings, frame=IDENTITY, smooth=False, caps=True, v_density=1.0):
    """Side walls between consecutive rings of points (same count, counter-clockwise seen from
    the first ring's far side, i.e. looking along the direction the rings advance), and caps."""
    s = mesh.surface(material)
    count = len(rings[0])
    vs = [0.0]
    for a, b in zip(rings, rings[1:]):
        ca = mul(sum_points(a), 1.0 / count)
        cb = mul(sum_points(b), 1.0 / count)
        vs.append(vs[-1] + length(sub(cb, ca)) * v_density)
    for r in range(len(rings) - 1):
        a, b = rings[r], rings[r + 1]
        for k in range(count):
            k2 = (k + 1) % count
            quad = [a[k], a[k2], b[k2], b[k]]
            if smooth:
                pts = [frame.point(q) for q in quad]
                n0 = norm(cross(sub(pts[1], pts[0]), sub(pts[3], pts[0])))
                u0, u1 = k / count, (k + 1) / count
                uv = [(u0, vs[r]), (u1, vs[r]), (u1, vs[r + 1]), (u0, vs[r + 1])]
                normals = [ring_normal(rings, r, k, frame), ring_normal(rings, r, k2, frame),
                           ring_normal(rings, r + 1, k2, frame), ring_normal(rings, r + 1, k, frame)]
                normals = [n if dot(n, n0) > 0 else n0 for n in normals]
                i = [s.vertex(p, n, t) for p, n, t in zip(pts, normals, uv)]
                s.indices += [i[0], i[1], i[2], i[0], i[2], i[3]]
            else:
                mesh.quad(material, *quad, frame=frame)
    if caps:
        mesh.fan(material, rings[0][::-1], frame)
        mesh.fan(material, rings[-1], frame)


def orient(ring, axis):
    """The ring, reversed if needed to run counter-clockwise about `axis`."""
    c = mul(sum_points(ring), 1.0 / len(ring))
    turn = (0.0, 0.0, 0.0)
    for a, b in zip(ring, ring[1:] + ring[:1]):
        turn = add(turn, cross(sub(a, c), sub(b, c)))
    return ring if dot(turn, axis) > 0 else ring[::-1]


def sum_points(points):
    t = (0.0, 0.0, 0.0)
    for p in points:
        t = add(t, p)
    return t


def ring_normal(rings, r, k, frame):
    ring = rings[r]
    c = mul(sum_points(ring), 1.0 / len(ring))
    return norm(frame.vector(sub(ring[k], c)))


def rect_ring(w, h, y, bevel=0.0, x0=0.0, z0=0.0):
    """A rectangle (octagon when bevelled) in the plane at height y, counter-clockwise from above."""
    hw, hh = w / 2, h / 2
    b = min(bevel, hw * 0.45, hh * 0.45)
    if b <= 0:
        pts = [(hw, -hh), (hw, hh), (-hw, hh), (-hw, -hh)]
    else:
        pts = [(hw, -hh + b), (hw, hh - b), (hw - b, hh), (-hw + b, hh), (-hw, hh - b), (-hw, -hh + b),
               (-hw + b, -hh), (hw - b, -hh)]
    return [(x0 + x, y, z0 - z) for x, z in pts]


def lathe(mesh, material, profile, segments=16, frame=IDENTITY, v_density=1.0, u_repeat=1.0):
    """Revolves (radius, y) points about the y axis; the profile runs from bottom to top on the
    outside. Smooth around, creased where the profile turns sharply."""
    s = mesh.surface(material)
    # Profile normals in (r, y) per segment, then averaged at gentle bends.
    seg_n = []
    for (r0, y0), (r1, y1) in zip(profile, profile[1:]):
        dr, dy = r1 - r0, y1 - y0
        l = math.hypot(dr, dy) or 1.0
        seg_n.append((dy / l, -dr / l))
    v = 0.0
    for i, ((r0, y0), (r1, y1)) in enumerate(zip(profile, profile[1:])):
        n_seg = seg_n[i]
        n_a = blend(seg_n[i - 1], n_seg) if i > 0 else n_seg
        n_b = blend(n_seg, seg_n[i + 1]) if i + 1 < len(seg_n) else n_seg
        dv = math.hypot(r1 - r0, y1 - y0) * v_density
        base = len(s.positions)
        for k in range(segments + 1):
            t = 2 * math.pi * k / segments
            c, sn = math.cos(t), math.sin(t)
            for (r, y, n, vv) in ((r0, y0, n_a, v), (r1, y1, n_b, v + dv)):
                p = frame.point((r * sn, y, r * c))
                nn = norm(frame.vector((n[0] * sn, n[1], n[0] * c)))
                s.vertex(p, nn, (u_repeat * k / segments, vv))
        for k in range(segments):
            a = base + 2 * k
            if r0 < 1e-9 and r1 < 1e-9:
                continue
            s.indices += [a, a + 2, a + 3, a, a + 3, a + 1]
        v += dv


def blend(a, b):
    # Keep creases sharper than ~35 degrees.
    if a[0] * b[0] + a[1] * b[1] < 0.82:
        return b
    x, y = a[0] + b[0], a[1] + b[1]
    l = math.hypot(x, y) or 1.0
    return (x / l, y / l)


def cylinder(mesh, material, radius, y0, y1, segments=12, frame=IDENTITY, caps=True):
    profile = [(0.0, y0), (radius, y0), (radius, y1), (0.0, y1)] if caps else [(radius, y0), (radius, y1)]
    lathe(mesh, material, profile, segments, frame)


def beam_between(mesh, material, a, b, thickness, frame=IDENTITY, segments=0):
    """A square (or round, with segments) bar from point a to point b."""
    d = sub(b, a)
    l = length(d)
    if l < 1e-9:
        return
    ay = norm(d)
    helper = (1, 0, 0) if abs(ay[0]) < 0.9 else (0, 0, 1)
    ax = norm(cross(ay, helper))
    az = cross(ax, ay)
    f = frame.then(Frame(a, ax, ay, az))
    if segments:
        cylinder(mesh, material, thickness / 2, 0, l, segments, f)
    else:
        box(mesh, material, (0, l / 2, 0), (thickness, l, thickness), f)


def torus_arc(mesh, material, big_r, small_r, a0, a1, segments=12, sides=8, frame=IDENTITY):
    """Part of a torus in the x-y plane around the origin, from angle a0 to a1 (radians)."""
    s = mesh.surface(material)
    base = len(s.positions)
    for i in range(segments + 1):
        t = a0 + (a1 - a0) * i / segments
        cx, cy = math.cos(t), math.sin(t)
        for j in range(sides + 1):
            q = 2 * math.pi * j / sides
            n = (cx * math.cos(q), cy * math.cos(q), math.sin(q))
            p = (cx * big_r + n[0] * small_r, cy * big_r + n[1] * small_r, n[2] * small_r)
            s.vertex(frame.point(p), norm(frame.vector(n)), (i / segments, j / sides))
    for i in range(segments):
        for j in range(sides):
            a = base + i * (sides + 1) + j
            b = a + sides + 1
            s.indices += [a, b + 1, a + 1, a, b, b + 1]
