"""Machine parts. Each recipe builds a part at its real size in the local space of the object that
draws it: `size` is the extent of the box (or the diameter, length and diameter of the cylinder,
along the cylinder's own y axis) that the object showed before, so a part fills the place and
keeps the pivots its prefab was built around."""
import math
import random

from .geometry import (Frame, IDENTITY, Mesh, add, beam_between, box, cross, cylinder, lathe, loft,
                       mul, norm, orient, sub, torus_arc)

X, Y, Z = (1, 0, 0), (0, 1, 0), (0, 0, 1)
AXES = {"x": (Y, Z, X), "y": (Z, X, Y), "z": (X, Y, Z), "-x": (Z, Y, (-1, 0, 0)), "-z": (Y, X, (0, 0, -1))}


def ring(center, u, v, wu, wv, bevel=0.0):
    """A rectangle (an octagon when bevelled) around `center`, counter-clockwise about u x v."""
    hu, hv = wu / 2, wv / 2
    b = min(bevel, hu * 0.45, hv * 0.45)
    corners = ([(hu, -hv), (hu, hv), (-hu, hv), (-hu, -hv)] if b <= 0 else
               [(hu, -hv + b), (hu, hv - b), (hu - b, hv), (-hu + b, hv), (-hu, hv - b), (-hu, -hv + b),
                (-hu + b, -hv), (hu - b, -hv)])
    return [add(center, add(mul(u, a), mul(v, c))) for a, c in corners]


def circle(center, u, v, radius, segments):
    return [add(center, add(mul(u, radius * math.cos(2 * math.pi * k / segments)),
                            mul(v, radius * math.sin(2 * math.pi * k / segments)))) for k in range(segments)]


def size_along(size, axis):
    """(height, width, length) of a box whose long side runs along `axis`."""
    u, v, d = AXES[axis]
    pick = lambda a: abs(a[0]) * size[0] + abs(a[1]) * size[1] + abs(a[2]) * size[2]
    return pick(u), pick(v), pick(d)


# Plain shapes ---------------------------------------------------------------------------------

def panel(size, material="paint", bevel=0.05):
    m = Mesh()
    box(m, material, (0, 0, 0), size, bevel=bevel)
    return m


def counterweight(size):
    m = Mesh()
    box(m, "paint", (0, 0, 0), size, bevel=min(size) * 0.28)
    return m


def rounded_cylinder(size, material="paint", segments=16):
    """Along y like the cylinder primitive, with chamfered rims."""
    r, h = size[0] / 2, size[1] / 2
    c = min(r, h) * 0.15
    m = Mesh()
    lathe(m, material, [(0, -h), (r - c, -h), (r, -h + c), (r, h - c), (r - c, h), (0, h)], segments)
    return m


def beam(size, axis="x", taper=0.75, knee=0.0, material="paint", pins=True, heel=0.0):
    """A welded box beam along `axis` from one end of the box to the other: it tapers towards the
    far end, optionally bent up at 40% of its length (an excavator boom), with pin bosses; a
    `heel` reaches that far back past the root pivot, where an arm's cylinder takes hold."""
    u, v, d = AXES[axis]
    h, w, l = size_along(size, axis)
    bev = min(h, w) * 0.18
    m = Mesh()
    stations = [(0.0, 0.0, 0.85), (0.4, knee, 1.1 if knee else 0.5 * (1 + taper) + 0.05), (1.0, 0.0, taper)]
    if not knee:
        stations = [(0.0, 0.0, 1.0), (1.0, 0.0, taper)]
    rings = []
    for t, lift, scale in stations:
        c = add(mul(d, -l / 2 + l * t), mul(u, lift * h))
        rings.append(ring(c, u, v, h * scale, w * (0.9 + 0.1 * scale), bev))
    loft(m, material, rings)
    if heel:
        root = mul(d, -l / 2)
        loft(m, material, [ring(add(root, add(mul(d, -heel), mul(u, h * 0.55))), u, v, h * 0.4, w * 0.8, bev),
                           ring(add(root, add(mul(d, h * 0.3), mul(u, h * 0.25))), u, v, h * 0.8, w * 0.85, bev)])
    if pins:
        for t, rr in ((0.0, h * 0.42), (1.0, h * taper * 0.42)):
            c = mul(d, -l / 2 + l * t)
            f = Frame(c, d, v, cross(d, v)) if True else IDENTITY
            cylinder(m, "steel", rr, -w * 0.56, w * 0.56, 8, f)
    return m


def section(size, axis="z", material="paint", collar=True):
    """One section of a telescopic boom: a box with chamfered corners and a collar at its head."""
    u, v, d = AXES[axis]
    h, w, l = size_along(size, axis)
    m = Mesh()
    bev = min(h, w) * 0.22
    loft(m, material, [ring(mul(d, -l / 2), u, v, h, w, bev), ring(mul(d, l / 2), u, v, h, w, bev)])
    if collar:
        loft(m, "dark", [ring(mul(d, l / 2 - 0.25), u, v, h * 1.08, w * 1.08, bev),
                         ring(mul(d, l / 2 - 0.02), u, v, h * 1.08, w * 1.08, bev)])
    return m


def lattice(size, axis="y", material="paint"):
    """A lattice mast or jib: four chords with a zig-zag of braces on each face."""
    u, v, d = AXES[axis]
    h, w, l = size_along(size, axis)
    m = Mesh()
    chord = min(h, w) * 0.09
    brace = chord * 0.55
    bays = max(2, round(l / max(h, w)))
    corners = [mul(u, h / 2 - chord / 2), mul(v, w / 2 - chord / 2)]
    pts = []
    for su, sv in ((1, 1), (-1, 1), (-1, -1), (1, -1)):
        pts.append(add(mul(corners[0], su), mul(corners[1], sv)))
    for p in pts:
        beam_between(m, material, add(p, mul(d, -l / 2)), add(p, mul(d, l / 2)), chord)
    for k in range(bays):
        z0, z1 = -l / 2 + l * k / bays, -l / 2 + l * (k + 1) / bays
        for i in range(4):
            a, b = pts[i], pts[(i + 1) % 4]
            beam_between(m, material, add(a, mul(d, z0)), add(b, mul(d, z0)), brace)
            if (k + i) % 2:
                beam_between(m, material, add(a, mul(d, z0)), add(b, mul(d, z1)), brace)
            else:
                beam_between(m, material, add(b, mul(d, z0)), add(a, mul(d, z1)), brace)
    return m


def girder(size, axis="x", material="paint"):
    """A box girder with stiffening ribs."""
    u, v, d = AXES[axis]
    h, w, l = size_along(size, axis)
    m = Mesh()
    bev = min(h, w) * 0.08
    loft(m, material, [ring(mul(d, -l / 2), u, v, h, w, bev), ring(mul(d, l / 2), u, v, h, w, bev)])
    ribs = max(2, int(l / 1.5))
    for k in range(1, ribs):
        c = mul(d, -l / 2 + l * k / ribs)
        loft(m, material, [ring(add(c, mul(d, -0.05)), u, v, h * 1.04, w * 1.06, bev),
                           ring(add(c, mul(d, 0.05)), u, v, h * 1.04, w * 1.06, bev)])
    return m


# Cabs, hoods, guards ---------------------------------------------------------------------------

def cab(size, roof="paint", body="paint"):
    """A cab: a painted lower body, corner pillars, glass all round and a roof with an overhang."""
    sx, sy, sz = size
    m = Mesh()
    low = sy * 0.3
    pillar = min(sx, sz) * 0.08
    y0, y1 = -sy / 2, sy / 2 - 0.06
    box(m, body, (0, y0 + low / 2, 0), (sx, low, sz), bevel=0.03)
    box(m, roof, (0, sy / 2 - 0.04, 0), (sx + 0.06, 0.08, sz + 0.06), bevel=0.03)
    for px in (-1, 1):
        for pz in (-1, 1):
            box(m, "dark", (px * (sx / 2 - pillar / 2), (y0 + low + y1) / 2, pz * (sz / 2 - pillar / 2)),
                (pillar, y1 - y0 - low, pillar))
    inset = 0.015
    gy0, gy1 = y0 + low, y1
    gx, gz = sx / 2 - pillar, sz / 2 - pillar
    ex, ez = sx / 2 - inset, sz / 2 - inset
    m.quad("glass", (ex, gy0, gz), (ex, gy0, -gz), (ex, gy1, -gz), (ex, gy1, gz))
    m.quad("glass", (-ex, gy0, -gz), (-ex, gy0, gz), (-ex, gy1, gz), (-ex, gy1, -gz))
    m.quad("glass", (-gx, gy0, ez), (gx, gy0, ez), (gx, gy1, ez), (-gx, gy1, ez))
    m.quad("glass", (gx, gy0, -ez), (-gx, gy0, -ez), (-gx, gy1, -ez), (gx, gy1, -ez))
    m.quad("dark", (-ex, gy1, ez), (ex, gy1, ez), (ex, gy1, -ez), (-ex, gy1, -ez))
    return m


def hood(size, front="+z"):
    """An engine hood with a dark grille at its front and an exhaust stack."""
    sx, sy, sz = size
    m = Mesh()
    box(m, "paint", (0, 0, 0), size, bevel=0.06)
    s = 1 if front == "+z" else -1
    for k in range(5):
        y = -sy * 0.3 + sy * 0.6 * k / 4
        box(m, "dark", (0, y, s * sz / 2), (sx * 0.7, sy * 0.06, 0.03))
    cylinder(m, "dark", 0.06, sy / 2, sy / 2 + 0.45, 10, Frame((sx * 0.3, 0, -s * sz * 0.2)))
    return m


def overhead_guard(size, post_drop=1.0):
    """A forklift's overhead guard: a slatted roof on four posts reaching down to the chassis."""
    sx, sy, sz = size
    m = Mesh()
    t = 0.06
    for px in (-1, 1):
        box(m, "dark", (px * (sx / 2 - t / 2), 0, 0), (t, sy, sz))
        for pz in (-1, 1):
            box(m, "dark", (px * (sx / 2 - t / 2), -post_drop / 2, pz * (sz / 2 - t / 2)), (t, post_drop, t))
    for k in range(5):
        box(m, "dark", (0, 0, -sz / 2 + sz * (k + 0.5) / 5), (sx, sy * 0.8, t))
    return m


def seat(size):
    sx, sy, sz = size
    m = Mesh()
    box(m, "rubber", (0, -sy * 0.2, 0), (sx, sy * 0.6, sz), bevel=0.05)
    box(m, "rubber", (0, sy * 0.9, -sz * 0.42), (sx, sy * 1.6, sz * 0.16), bevel=0.04)
    return m


# Running gear ----------------------------------------------------------------------------------

def _stadium(radius, half, segments):
    """Points of a stadium in the y-z plane (end centres at z = +-half), counter-clockwise about +x."""
    pts = []
    for zc, a0 in ((half, -math.pi / 2), (-half, math.pi / 2)):
        for k in range(segments + 1):
            a = a0 + math.pi * k / segments
            pts.append((0.0, radius * math.sin(a), zc + radius * math.cos(a)))
    return orient(pts, X)


def track_unit(m, width, height, length, cx=0.0):
    """One crawler track at x = cx: a tread belt round a stadium with sprocket, idler and rollers.
    The tread's texture runs along the belt in u, so scrolling the texture offset moves it."""
    r = height / 2
    half = length / 2 - r
    belt = 0.07
    seg = 6
    outer = _stadium(r, half, seg)
    inner = _stadium(r - belt, half, seg)
    n = len(outer)
    hw = width / 2
    travelled = [0.0]
    for a, b in zip(outer, outer[1:] + outer[:1]):
        travelled.append(travelled[-1] + math.dist(a, b))
    pitch = 0.5  # metres of belt per texture repeat

    def away(a, b):
        y, z = (a[1] + b[1]) / 2, (a[2] + b[2]) / 2
        return (0.0, y, z - max(-half, min(half, z)))

    for k in range(n):
        a, b = outer[k], outer[(k + 1) % n]
        ua, ub = travelled[k] / pitch, travelled[k + 1] / pitch
        quad = [(cx - hw, a[1], a[2]), (cx + hw, a[1], a[2]), (cx + hw, b[1], b[2]), (cx - hw, b[1], b[2])]
        m.quad_uv_facing("tread", quad, [(ua, 0), (ua, 1), (ub, 1), (ub, 0)], away(a, b))
        c, d = inner[k], inner[(k + 1) % n]
        quad = [(cx - hw, c[1], c[2]), (cx + hw, c[1], c[2]), (cx + hw, d[1], d[2]), (cx - hw, d[1], d[2])]
        m.quad_facing("rubber", quad, *mul(away(c, d), -1))
        for side in (-1, 1):
            x = cx + side * hw
            m.quad_facing("rubber", [(x, a[1], a[2]), (x, b[1], b[2]), (x, d[1], d[2]), (x, c[1], c[2])], side, 0, 0)
    frame = [(cx + hw * 0.8, p[1] * 0.72, p[2] * 0.93) for p in _stadium(r, half, 4)]
    loft(m, "dark", [[(cx - hw * 0.8, p[1], p[2]) for p in frame], frame])
    # Sprocket and idler at the ends, rollers along the bottom, all on axles along x.
    for z in (half, -half):
        cylinder(m, "steel", r - belt - 0.02, cx - hw * 0.95, cx + hw * 0.95, 10, Frame((0, 0, z), (0, 0, 1), X, (0, 1, 0)))
    rollers = max(2, int(half * 2 / 0.6))
    for k in range(rollers + 1):
        z = -half + 2 * half * k / rollers
        cylinder(m, "steel", r * 0.32, cx - hw * 0.9, cx + hw * 0.9, 8,
                 Frame((0, -r + belt + r * 0.32, z), (0, 0, 1), X, (0, 1, 0)))


def track(size):
    m = Mesh()
    track_unit(m, size[0], size[1], size[2])
    return m


def track_pair(size, width=0.6):
    """Both tracks of an excavator's undercarriage and the car body between them."""
    sx, sy, sz = size
    m = Mesh()
    for side in (-1, 1):
        track_unit(m, width, sy, sz, side * (sx / 2 - width / 2))
    box(m, "dark", (0, sy * 0.1, 0), (sx - 2 * width + 0.1, sy * 0.45, sz * 0.55), bevel=0.06)
    return m


def tyre(size, rim="steel", segments=12):
    """A tyre with a treaded tread and a dished rim, along y like the cylinder primitive."""
    r, h = size[0] / 2, size[1] / 2
    ri = r * 0.62
    m = Mesh()
    lathe(m, "rubber", [(ri, -h * 0.9), (r * 0.93, -h), (r, -h * 0.7), (r, h * 0.7), (r * 0.93, h), (ri, h * 0.9)],
          segments, u_repeat=round(2 * math.pi * r / 0.25))
    for s in (1, -1):
        prof = [(ri, h * 0.9), (ri * 0.96, h * 0.55), (r * 0.3, h * 0.45), (r * 0.16, h * 0.75), (0, h * 0.75)]
        if s < 0:
            prof = [(p, -y) for p, y in reversed(prof)]
        lathe(m, rim, prof, segments)
    return m


def roller_drum(size):
    r, h = size[0] / 2, size[1] / 2
    m = Mesh()
    c = r * 0.05
    lathe(m, "steel", [(r * 0.8, -h), (r - c, -h), (r, -h + c), (r, h - c), (r - c, h), (r * 0.8, h)], 24)
    for s in (1, -1):
        prof = [(r * 0.8, h), (r * 0.75, h * 0.9), (r * 0.25, h * 0.9), (r * 0.2, h * 1.02), (0, h * 1.02)]
        if s < 0:
            prof = [(p, -y) for p, y in reversed(prof)]
        lathe(m, "paint", prof, 16)
    return m


def steering_wheel(size):
    r = size[0] / 2
    m = Mesh()
    torus_arc(m, "rubber", r * 0.85, r * 0.12, 0, 2 * math.pi, 16, 6, Frame((0, 0, 0), X, (0, 0, 1), (0, -1, 0)))
    for a in (0, 2.1, 4.2):
        beam_between(m, "dark", (0, 0, 0), (r * 0.85 * math.cos(a), 0, r * 0.85 * math.sin(a)), r * 0.1)
    return m


# Digging and lifting tools ----------------------------------------------------------------------

def bucket(size, teeth=5):
    """An open bucket: curved back and floor, side plates, a cutting lip with teeth at +x; the
    load sits on the open side, +y."""
    sx, sy, sz = size
    hx, hy, hz = sx / 2, sy / 2, sz / 2
    curve = [(-hx, hy), (-hx * 0.98, hy * 0.3), (-hx * 0.8, -hy * 0.35), (-hx * 0.45, -hy * 0.8), (0, -hy * 0.97),
             (hx * 0.45, -hy * 0.92), (hx, -hy * 0.63)]
    centre = (-hx * 0.1, hy * 0.05)
    m = Mesh()
    t = min(sx, sy) * 0.05
    for k in range(len(curve) - 1):
        (x0, y0), (x1, y1) = curve[k], curve[k + 1]
        for zs, (za, zb) in ((1, (hz, -hz)),):
            # Outside face, then the inside face a plate's thickness in.
            pts = [(x0, y0, -hz), (x1, y1, -hz), (x1, y1, hz), (x0, y0, hz)]
            m.quad_facing("paint", pts, (x0 + x1) / 2 - centre[0], (y0 + y1) / 2 - centre[1])
            ins = [inset(p, centre, t) for p in pts]
            m.quad_facing("dark", ins, centre[0] - (x0 + x1) / 2, centre[1] - (y0 + y1) / 2)
    for side in (-1, 1):
        poly = [(x, y, side * hz) for x, y in curve]
        for k in range(1, len(poly) - 1):
            tri = [poly[0], poly[k], poly[k + 1]]
            n = cross(sub(tri[1], tri[0]), sub(tri[2], tri[0]))
            m.triangle("paint", *(tri if n[2] * side > 0 else tri[::-1]))
    # Cutting edge and teeth.
    lip = curve[-1]
    box(m, "steel", (lip[0], lip[1] + t, 0), (t * 2.5, t * 2.5, sz * 1.02))
    for k in range(teeth):
        z = -hz * 0.85 + 1.7 * hz * k / max(teeth - 1, 1)
        base = (lip[0], lip[1] + t, z)
        tip = (lip[0] + sx * 0.2, lip[1] - sy * 0.05, z)
        d = norm(sub(tip, base))
        u = norm(cross(d, Z))
        loft(m, "steel", [ring(base, u, Z, t * 3, sz * 0.1), ring(tip, u, Z, t * 0.8, sz * 0.05)])
        del u
    return m


def inset(p, centre, t):
    dx, dy = centre[0] - p[0], centre[1] - p[1]
    l = math.hypot(dx, dy) or 1
    return (p[0] + dx / l * t, p[1] + dy / l * t, p[2] * 0.97)


def blade(size):
    """A dozer blade: a curved moldboard facing +z, a steel cutting edge, end bits."""
    sx, sy, sz = size
    m = Mesh()
    prof = [(-sy / 2, sz * 0.1), (-sy * 0.25, -sz * 0.25), (0, -sz * 0.4), (sy * 0.25, -sz * 0.3), (sy / 2, sz * 0.2)]
    for (y0, z0), (y1, z1) in zip(prof, prof[1:]):
        m.quad_facing("paint", [(-sx / 2, y0, z0), (sx / 2, y0, z0), (sx / 2, y1, z1), (-sx / 2, y1, z1)], 0, 0, 1)
        m.quad_facing("paint", [(-sx / 2, y0, z0 - 0.12), (sx / 2, y0, z0 - 0.12), (sx / 2, y1, z1 - 0.12),
                                (-sx / 2, y1, z1 - 0.12)], 0, 0, -1)
    for side in (-1, 1):
        poly = [(side * sx / 2, y, z) for y, z in prof] + [(side * sx / 2, y, z - 0.12) for y, z in reversed(prof)]
        for k in range(1, len(poly) - 1):
            tri = [poly[0], poly[k], poly[k + 1]]
            n = cross(sub(tri[1], tri[0]), sub(tri[2], tri[0]))
            m.triangle("paint", *(tri if n[0] * side > 0 else tri[::-1]))
    box(m, "steel", (0, -sy / 2 + 0.04, sz * 0.1), (sx, 0.1, 0.1))
    for k in range(4):  # stiffeners on the back, clear of the curved face
        box(m, "paint", (-sx * 0.3 + sx * 0.2 * k, 0, -sz * 0.4 - 0.18), (0.08, sy * 0.8, 0.1))
    return m


def cutter(size):
    """A rotary cutter drum with carbide picks round it (along y like the cylinder primitive)."""
    r, h = size[0] / 2, size[1] / 2
    m = Mesh()
    lathe(m, "paint", [(0, -h), (r * 0.85, -h), (r * 0.85, h), (0, h)], 16)
    for k in range(12):
        a = 2 * math.pi * k / 12
        c = (math.sin(a) * r * 0.85, (k % 2 - 0.5) * h, math.cos(a) * r * 0.85)
        tip = (math.sin(a + 0.2) * r * 1.05, (k % 2 - 0.5) * h, math.cos(a + 0.2) * r * 1.05)
        beam_between(m, "steel", c, tip, r * 0.1, segments=6)
    return m


def hook_block(size, material="paint"):
    """A hook block: sheave housing, cheek plates and a forged hook hanging below."""
    sx, sy, sz = size
    m = Mesh()
    box(m, material, (0, 0, 0), (sx * 0.7, sy, sz), bevel=0.05)
    for side in (-1, 1):
        box(m, "dark", (side * sx * 0.4, sy * 0.05, 0), (sx * 0.1, sy * 1.05, sz * 0.85), bevel=0.03)
    cylinder(m, "steel", sx * 0.08, -sy / 2 - 0.25, -sy / 2, 10)
    hook(m, (0, -sy / 2 - 0.25, 0), sx * 0.28)
    return m


def hook(m, top, r):
    """A C-shaped hook whose eye is at `top`, opening to +x."""
    c = (top[0], top[1] - r * 1.1, top[2])
    f = Frame(c, X, Y, Z)
    torus_arc(m, "steel", r, r * 0.22, math.radians(95), math.radians(380), 14, 8, f)
    beam_between(m, "steel", (c[0], top[1], c[2]), (c[0] + r * 0.05, c[1] + r, c[2]), r * 0.3, segments=8)


def rope(size):
    """A wire rope along y (the box it replaces is stretched as the rope pays out)."""
    m = Mesh()
    lathe(m, "dark", [(0.02, -size[1] / 2), (0.02, size[1] / 2)], 8)
    return m


def tine(size, along="z", rise=0.55):
    """A fork tine: a blade tapering to its tip at +z and a shank rising at its heel."""
    sx, sy, sz = size
    m = Mesh()
    loft(m, "dark", [ring((0, 0, -sz / 2), X, Y, sx, sy), ring((0, 0, sz * 0.35), X, Y, sx, sy),
                     ring((0, -sy * 0.3, sz / 2), X, Y, sx * 0.9, sy * 0.35)])
    box(m, "dark", (0, rise / 2, -sz / 2 + sy / 2), (sx, rise + sy, sy))
    return m


def mixer_drum(size):
    """The mixer drum: widest near its closed end, narrowing to the charging opening at +y, with
    a steel ring track round it."""
    r, h = size[0] / 2, size[1] / 2
    m = Mesh()
    outline = [(r * 0.55, -h), (r * 0.95, -h * 0.55), (r, -h * 0.2), (r * 0.9, h * 0.35), (r * 0.42, h * 0.92),
               (r * 0.38, h)]
    lathe(m, "paint", [(0, -h)] + outline + [(0.0, h)], 20)
    lathe(m, "steel", [(r * 0.99, h * 0.02), (r * 1.03, h * 0.04), (r * 1.02, h * 0.12), (r * 0.97, h * 0.14)], 20)
    # The painted spiral, two turns from the closed end to the opening, standing just proud of the
    # shell so that it shows the drum turning; it follows the outline's radius as it climbs.
    def radius_at(y):
        for (r0, y0), (r1, y1) in zip(outline, outline[1:]):
            if y0 <= y <= y1:
                return r0 + (r1 - r0) * (y - y0) / (y1 - y0)
        return outline[-1][0]
    steps, turns = 40, 2.0
    pts = []
    for k in range(steps + 1):
        y = -h * 0.75 + 1.6 * h * k / steps
        a = 2 * math.pi * turns * k / steps
        rr = radius_at(y) + 0.02
        pts.append((math.sin(a) * rr, y, math.cos(a) * rr))
    for a, b in zip(pts, pts[1:]):
        beam_between(m, "white", a, b, 0.07)
    return m


def auger(size):
    """A drill rod with a flight wound round it (along y)."""
    r, h = size[0] / 2, size[1] / 2
    m = Mesh()
    lathe(m, "steel", [(0, -h), (r * 0.5, -h), (r * 0.5, h), (0, h)], 8)
    turns, steps = max(2, int(h * 2 / 0.4)), 0
    steps = turns * 10
    pts = []
    for k in range(steps + 1):
        a = 2 * math.pi * k / 10
        y = -h + 2 * h * k / steps
        pts.append((math.sin(a) * r * 0.8, y, math.cos(a) * r * 0.8))
    for a, b in zip(pts, pts[1:]):
        beam_between(m, "steel", a, b, r * 0.35)
    return m


def magnet(size):
    """A lifting magnet: a round flat pole face (its axis along x) and a housing with fins."""
    m = Mesh()
    f = Frame((0, 0, 0), (0, -1, 0), X, Z)
    r = 0.45
    lathe(m, "dark", [(0, -0.15), (r, -0.15), (r, 0.05), (r * 0.9, 0.12), (r * 0.3, 0.15), (0, 0.15)], 20, f)
    lathe(m, "steel", [(0, -0.17), (r * 0.85, -0.17), (r * 0.85, -0.15), (0, -0.15)], 20, Frame((0.0, 0, 0), (0, -1, 0), X, Z))
    del size
    return m


# Earth and site ---------------------------------------------------------------------------------

def heap(size, material="earth", seed=1):
    """A heap of loose material filling the box it replaces (its base on the box's bottom),
    rounded and a little irregular."""
    rnd = random.Random(seed)
    m = Mesh()
    rings = 5
    seg = 16
    prof = []
    for k in range(rings + 1):
        t = k / rings
        prof.append((0.5 * math.cos(t * math.pi / 2) ** 0.7, -0.5 + math.sin(t * math.pi / 2)))
    s = m.surface(material)
    base = len(s.positions)
    wobble = [[1 + 0.08 * (rnd.random() - 0.5) for _ in range(seg)] for _ in range(rings + 1)]
    for k, (r, y) in enumerate(prof):
        for j in range(seg + 1):
            a = 2 * math.pi * j / seg
            w = wobble[k][j % seg] if k < rings else 1
            p = (math.sin(a) * r * w * size[0], y * size[1], math.cos(a) * r * w * size[2])
            n = norm((math.sin(a) * (1 - k / rings) * 2, 0.6 + k / rings, math.cos(a) * (1 - k / rings) * 2))
            s.vertex(p, n, (p[0] * 2, p[2] * 2))
    for k in range(rings):
        for j in range(seg):
            a = base + k * (seg + 1) + j
            b = a + seg + 1
            s.indices += [a, a + 1, b + 1, a, b + 1, b]
    return m


def dig_pit(size, depth=0.0):
    """The ground round a dig: a berm of spoil with a dark floor, so the hole reads as dug even
    while its material is being carried."""
    sx, sy, sz = size
    m = Mesh()
    seg = 20
    s_floor = [(math.sin(2 * math.pi * k / seg) * sx * 0.5, 0.012, math.cos(2 * math.pi * k / seg) * sz * 0.5)
               for k in range(seg)]
    m.fan("dug", s_floor[::-1])
    rings = []
    for rr, y in ((0.5, 0.0), (0.56, sy * 0.75), (0.66, sy), (0.8, sy * 0.5), (0.95, 0.0)):
        rings.append([(math.sin(2 * math.pi * k / seg) * sx * rr, y, math.cos(2 * math.pi * k / seg) * sz * rr)
                      for k in range(seg)])
    # Walls face inwards first (the inside of the hole), then outwards.
    for a, b in zip(rings, rings[1:]):
        for k in range(seg):
            k2 = (k + 1) % seg
            q = [a[k], a[k2], b[k2], b[k]]
            m.quad_facing("dirt", q, 0, 1, 0)
    del depth
    return m


def cone(size):
    """A traffic cone: a square foot, an orange cone with a white band."""
    r, h = size[0] / 2, size[1] / 2
    m = Mesh()
    box(m, "dark", (0, -h + 0.03, 0), (r * 2.2, 0.06, r * 2.2), bevel=0.02)
    lathe(m, "orange", [(r, -h + 0.06), (r * 0.72, -h + h * 0.7)], 14)
    lathe(m, "white", [(r * 0.72, -h + h * 0.7), (r * 0.52, -h + h * 1.1)], 14)
    lathe(m, "orange", [(r * 0.52, -h + h * 1.1), (r * 0.15, h), (0, h)], 14)
    return m


def fence(size):
    """A site fence panel along x: posts at both ends on concrete feet, rails and a wire mesh."""
    sx, sy, sz = size
    m = Mesh()
    post = 0.05
    for side in (-1, 1):
        x = side * (sx / 2 - post)
        box(m, "concrete", (x, -sy / 2 + 0.08, 0), (0.25, 0.16, 0.6), bevel=0.02)
        cylinder(m, "steel", post / 2, -sy / 2 + 0.16, sy / 2, 8, Frame((x, 0, 0)))
    for y in (-sy / 2 + 0.25, sy / 2 - 0.04):
        beam_between(m, "steel", (-sx / 2 + post, y, 0), (sx / 2 - post, y, 0), 0.035)
    wires = int(sx / 0.15)
    for k in range(1, wires):
        x = -sx / 2 + sx * k / wires
        box(m, "steel", (x, 0.1, 0), (0.012, sy - 0.45, 0.012))
    for k in range(1, 8):
        y = -sy / 2 + 0.25 + (sy - 0.29) * k / 8
        box(m, "steel", (0, y, 0), (sx - 2 * post, 0.012, 0.012))
    return m


def container(size):
    """A shipping container along z: corrugated walls, corner posts, doors with locking bars at +z."""
    sx, sy, sz = size
    m = Mesh()
    box(m, "paint", (0, 0, 0), (sx - 0.04, sy - 0.04, sz - 0.04))
    ribs = int(sz / 0.3)
    for side in (-1, 1):
        for k in range(ribs):
            z = -sz / 2 + sz * (k + 0.5) / ribs
            box(m, "paint", (side * (sx / 2 - 0.02), 0, z), (0.04, sy - 0.3, 0.12))
    for px in (-1, 1):
        for pz in (-1, 1):
            box(m, "dark", (px * (sx / 2 - 0.08), 0, pz * (sz / 2 - 0.08)), (0.16, sy, 0.16))
    for k in range(4):
        x = -sx * 0.35 + sx * 0.7 * k / 3
        cylinder(m, "steel", 0.025, -sy / 2 + 0.1, sy / 2 - 0.1, 6, Frame((x, 0, sz / 2 + 0.02)))
    box(m, "dark", (0, sy / 2 - 0.05, 0), (sx, 0.1, sz))
    box(m, "dark", (0, -sy / 2 + 0.05, 0), (sx, 0.1, sz))
    return m


def barrier(size):
    """A concrete road barrier along x (the safety-shape profile)."""
    sx, sy, sz = size
    m = Mesh()
    prof = [(sz / 2, -sy / 2), (sz / 2, -sy / 2 + 0.08), (sz * 0.3, -sy / 2 + 0.25), (sz * 0.15, sy / 2),
            (-sz * 0.15, sy / 2), (-sz * 0.3, -sy / 2 + 0.25), (-sz / 2, -sy / 2 + 0.08), (-sz / 2, -sy / 2)]
    a = [(-sx / 2, y, z) for z, y in prof]
    b = [(sx / 2, y, z) for z, y in prof]
    loft(m, "concrete", [orient(a, X), orient(b, X)])
    return m


def ram_barrel(size):
    """The barrel of a hydraulic cylinder, from its eye at the origin up +y (size: diameter,
    length, -); the rod slides out of its far end."""
    r, l = size[0] / 2, size[1]
    m = Mesh()
    lathe(m, "paint", [(0, 0.02), (r * 0.9, 0.02), (r, 0.06), (r, l - 0.04), (r * 0.8, l), (r * 0.55, l)], 10)
    cylinder(m, "steel", r * 0.75, -r * 0.6, r * 0.6, 8, Frame((0, 0, 0), (0, 1, 0), (0, 0, 1), X))
    return m


def ram_far(size, material):
    """A hydraulic cylinder's barrel or rod from afar, and the shadow it casts: a plain six-sided
    tube from its eye at the origin up +y (its ends sit in the parts it joins)."""
    r, l = size[0] / 2, size[1]
    m = Mesh()
    cylinder(m, material, r, 0.0, l, 6, caps=False)
    return m


def ram_rod(size):
    """The chromed rod of a hydraulic cylinder, from its eye at the origin up +y."""
    r, l = size[0] / 2, size[1]
    m = Mesh()
    lathe(m, "chrome", [(0, 0), (r, 0), (r, l), (0, l)], 8)
    cylinder(m, "steel", r * 1.5, -r * 1.2, r * 1.2, 8, Frame((0, 0, 0), (0, 1, 0), (0, 0, 1), X))
    return m
