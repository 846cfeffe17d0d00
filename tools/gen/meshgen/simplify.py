"""A coarse copy of a part for when it is only a few dozen pixels across: vertex clustering.

The part's bounds are cut into a grid of `cells` per side (per axis, so a thin plate keeps its two
faces apart); every vertex moves to the mean of the vertices in its cell, vertices of one surface
that land in the same cell with much the same normal become one, and triangles that collapse or
turn over are dropped. Small features (bolts, rollers, bevels, teeth) melt into the shape around
them, which is what a distant view shows anyway. The grid is shared by all surfaces, so seams
between materials stay closed."""
from .geometry import Mesh, add, cross, dot, mul, norm, sub


def _normal_bucket(n):
    """One of 26 directions (the cube's faces, edges and corners) closest to `n`."""
    return tuple(0 if abs(c) < 0.38 else (1 if c > 0 else -1) for c in n)


def simplified(mesh, cells=5):
    points = [p for s in mesh.surfaces.values() for p in s.positions]
    if not points:
        return Mesh()
    lo = [min(p[k] for p in points) for k in range(3)]
    hi = [max(p[k] for p in points) for k in range(3)]
    step = [max((hi[k] - lo[k]) / cells, 1e-9) for k in range(3)]

    def cell(p):
        return tuple(min(int((p[k] - lo[k]) / step[k]), cells - 1) for k in range(3))

    sums = {}
    for p in points:
        c = cell(p)
        total, count = sums.get(c, ((0.0, 0.0, 0.0), 0))
        sums[c] = (add(total, p), count + 1)
    centre = {c: mul(total, 1.0 / count) for c, (total, count) in sums.items()}

    out = Mesh()
    for name in sorted(mesh.surfaces):
        s = mesh.surfaces[name]
        groups = {}  # (cell, normal bucket) -> [normal sum, uv sum, count, new index]
        keys = []
        for p, n, uv in zip(s.positions, s.normals, s.uvs):
            key = (cell(p), _normal_bucket(n))
            g = groups.setdefault(key, [(0.0, 0.0, 0.0), (0.0, 0.0), 0, -1])
            g[0] = add(g[0], n)
            g[1] = (g[1][0] + uv[0], g[1][1] + uv[1])
            g[2] += 1
            keys.append(key)
        target = out.surface(name)
        seen = set()
        for t in range(0, len(s.indices), 3):
            tri = [keys[i] for i in s.indices[t:t + 3]]
            if len({k[0] for k in tri}) < 3:
                continue  # collapsed to a line or a point
            a, b, c = (s.positions[i] for i in s.indices[t:t + 3])
            before = cross(sub(b, a), sub(c, a))
            pa, pb, pc = (centre[k[0]] for k in tri)
            after = cross(sub(pb, pa), sub(pc, pa))
            if dot(before, after) <= 0:
                continue  # turned over by the move
            ident = (frozenset(k[0] for k in tri), tri[0][1])
            if ident in seen:
                continue
            seen.add(ident)
            for k in tri:
                g = groups[k]
                if g[3] < 0:
                    g[3] = target.vertex(centre[k[0]], norm(g[0]), (g[1][0] / g[2], g[1][1] / g[2]))
                target.indices.append(g[3])
    out.surfaces = {k: v for k, v in out.surfaces.items() if v.indices}
    return out
