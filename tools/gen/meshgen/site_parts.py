"""Parts of the people and the loads on a site: a hard hat, a crate with battens, a steel pipe.
Like the machine parts, each fills the box or cylinder its object showed before (parts.py)."""
from .geometry import Mesh, box, lathe


def hard_hat(size):
    """A hard hat along y like the cylinder primitive: a dome over a brim, a ridge on top."""
    r, h = size[0] / 2, size[1] / 2
    m = Mesh()
    lathe(m, "plain", [(r * 0.98, -h), (r, -h + h * 0.2), (r * 0.7, -h + h * 0.3), (r * 0.7, -h + h * 0.9),
                       (r * 0.55, h * 0.5), (r * 0.3, h * 0.92), (0, h)], 14)
    box(m, "plain", (0, h * 0.55, 0), (r * 0.16, h * 0.9, r * 1.1), bevel=0.01)
    return m


def crate(size, batten=0.08):
    """A wooden crate: boards with a batten along every edge, in the crate's own colour."""
    sx, sy, sz = size
    t = min(batten, min(size) * 0.12)
    m = Mesh()
    box(m, "plain", (0, 0, 0), (sx - t, sy - t, sz - t))
    for a in (-1, 1):
        for b in (-1, 1):
            box(m, "plain", (0, a * (sy - t) / 2, b * (sz - t) / 2), (sx, t, t))
            box(m, "plain", (a * (sx - t) / 2, 0, b * (sz - t) / 2), (t, sy, t))
            box(m, "plain", (a * (sx - t) / 2, b * (sy - t) / 2, 0), (t, t, sz))
    return m


def pipe(size, wall=0.12):
    """A steel pipe along y like the cylinder primitive: open at both ends, its bore showing."""
    r, h = size[0] / 2, size[1] / 2
    ri = r * (1 - wall)
    m = Mesh()
    lathe(m, "paint", [(ri, -h), (r, -h), (r, h), (ri, h)], 16)
    lathe(m, "dark", [(ri, h), (ri, -h)], 16)
    return m
