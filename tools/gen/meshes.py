"""Makes the machines' shaped parts and writes them to data/meshes/ as glTF files, then points
each part's MeshRenderer at its file.

A part is made at the real size of the box or cylinder its object showed before (read from the
prefab) and stored divided by the object's scale, so it fills the same place under the same
transform: objects, colliders, joints and pivots stay as they are. Parts marked "unit" are made
in the unit box instead (heaps whose scale is animated from zero).

Run it again after changing a recipe or a part's box in a prefab; the files are committed, so a
build needs no Python.   python3 -m tools.gen.meshes [--check]"""
import json
import os

from . import cli
from .meshgen import gltf, prefab_text
from .meshgen.catalogue import INLINE, MACHINES, OWN_SHADOW, PAINT_OF, SITE, P
from .meshgen.far_scenery import FAR_SCENERY
from .meshgen.geometry import norm
from .meshgen.materials import rgb
from .meshgen.simplify import simplified

OUTPUTS = cli.Outputs(makes=["meshes/**"], reads=["meshes/**", "prefabs/*.json"])
SITE_FILES = {rel for rel, _, _, _ in SITE} | {rel for rel, _ in FAR_SCENERY}
LINE = "%-28s %-44s %-16s %5d triangles, %5d far"


def renderer_fields(obj):
    r = prefab_text.renderer(obj)
    return r, (prefab_text.plain(r) if r else None)


def object_size(obj, mesh):
    s = obj.value.get("scale")
    scale = tuple(abs(v) for v in prefab_text.plain(s)) if s else (1.0, 1.0, 1.0)
    if mesh == "cylinder":
        return scale, (scale[0], scale[1] * 2, scale[2])
    return scale, scale


def resolve(options, root):
    out = {}
    for k, v in options.items():
        if isinstance(v, dict) and PAINT_OF in v:
            _, fields = renderer_fields(prefab_text.find(root, v[PAINT_OF]))
            v = rgb(fields.get("color", [1, 1, 1]))
        out[k] = v
    return out


def unscale(mesh, scale):
    """Stores a part made at real size so that the object's scale brings it back."""
    for s in mesh.surfaces.values():
        s.positions = [(p[0] / scale[0], p[1] / scale[1], p[2] / scale[2]) for p in s.positions]
        s.normals = [norm((n[0] * scale[0], n[1] * scale[1], n[2] * scale[2])) for n in s.normals]


def turn_to_z(mesh):
    """Turns a part made facing +x to face +z (a quarter turn about y)."""
    for s in mesh.surfaces.values():
        s.positions = [(-p[2], p[1], p[0]) for p in s.positions]
        s.normals = [(-n[2], n[1], n[0]) for n in s.normals]


def coarse_copy(mesh):
    """The part's far copy, when it saves enough triangles to be worth a second mesh."""
    far = simplified(mesh)
    return far if far.triangles() and far.triangles() < 0.7 * mesh.triangles() else None


def recipe_for(table, path, source):
    """The recipe and options of the object at `path`, or None when it shows no box or cylinder."""
    if path in table:
        return table[path]
    if source == "box":
        return P.panel, {"bevel": 0.04}
    if source == "cylinder":
        return P.rounded_cylinder, {}
    return None


class MeshWriter:
    """One run of the generator over the data folder `data`."""

    def __init__(self, data):
        self.data = data
        self.written = {}  # file text -> the file it was written to
        self.inline_files = set()
        # Generated file -> the primitive its object showed before, so that a second run still
        # knows how to read the object's scale.
        self.kinds_file = os.path.join(data, "meshes", "sources.json")
        self.original_kind = {}
        if os.path.exists(self.kinds_file):
            with open(self.kinds_file) as f:
                self.original_kind.update(json.load(f))

    def path(self, rel):
        return os.path.join(self.data, rel)

    def build_site(self):
        for rel, recipe, size, options in SITE:
            options = dict(options)
            # Hydraulic cylinders, dozens to a site, have a plain tube of their own as their far
            # copy (and shadow): half the triangles the simplifier leaves them.
            far_material = options.pop("far", None)
            mesh = recipe(size, **options)
            if recipe is P.heap and size[1] > 1:
                for s in mesh.surfaces.values():  # real-size heaps stand on their base
                    s.positions = [(p[0], p[1] + size[1] / 2, p[2]) for p in s.positions]
            far = P.ram_far(size, far_material) if far_material else coarse_copy(mesh)
            gltf.write(self.path(rel), gltf.encode(self.path(rel), mesh, self.data, None, far))
            print(LINE % ("(site)", rel, recipe.__name__, mesh.triangles(), far.triangles() if far else mesh.triangles()))

    def build_far(self):
        for rel, recipe in FAR_SCENERY:
            mesh = recipe()
            gltf.write(self.path(rel), gltf.encode(self.path(rel), mesh, self.data))
            print(LINE % ("(far)", rel, recipe.__name__, mesh.triangles(), mesh.triangles()))

    def build_inline(self):
        for rel, recipe, source, scale, options in INLINE:
            size = (scale[0], scale[1] * 2, scale[2]) if source == "cylinder" else scale
            rel, tris, far_tris = self.make_part(rel, recipe, source, scale, size, dict(options))
            print(LINE % ("(level)", rel, recipe.__name__, tris, far_tris))
            self.inline_files.add(rel)

    def make_part(self, rel, recipe, source, scale, size, options):
        """Writes the part `recipe` makes at `size` for an object of `scale` showing `source` (or
        finds the same part written before); its file, triangles and far copy's triangles."""
        unit = options.pop("unit", False)
        own_shadow = options.pop("own_shadow", False)
        turn = options.pop("turn", None)
        if unit:
            size = (1.0, 1.0, 1.0)
        if turn:
            size = (size[2], size[1], size[0])
        mesh = recipe(size, **options)
        if turn:
            turn_to_z(mesh)
        if not unit:
            unscale(mesh, scale)
        # The box or cylinder the part fills casts its shadow, except where the part is mostly holes.
        shadow = None if unit or own_shadow or recipe in OWN_SHADOW else source
        far = coarse_copy(mesh)
        text = gltf.encode(self.path(rel), mesh, self.data, shadow, far)
        far_tris = far.triangles() if far else mesh.triangles()
        # Parts that come out the same (four wheels) share one file, so they are drawn as instances.
        if text in self.written:
            return self.written[text], mesh.triangles(), far_tris
        self.written[text] = rel
        gltf.write(self.path(rel), text)
        return rel, mesh.triangles(), far_tris

    def build_prefab(self, prefab, table):
        """Makes the parts of one prefab and points its renderers at them; its triangle counts."""
        file = self.path(os.path.join("prefabs", prefab))
        with open(file) as f:
            text = f.read()
        root = prefab_text.parse(text)
        edits = []
        total = total_far = 0
        for path, obj in [("", root)] + list(prefab_text.walk(root)):
            r, fields = renderer_fields(obj)
            if not r:
                continue
            kind = fields.get("mesh", "box")
            source = self.original_kind.get(kind, kind)
            chosen = recipe_for(table, path, source)
            if chosen is None:
                continue
            recipe, options = chosen
            options = resolve(dict(options), root)
            stem = os.path.splitext(prefab)[0]
            rel = "meshes/%s/%s.gltf" % (stem, path.replace("/", "_").lower() or stem)
            scale, size = object_size(obj, source)
            if options.pop("fill_collider", False):
                # A load whose own object carries no scale (the plate's collider alone says it is
                # thin) is shaped as its collider, and casts that shape's shadow, not a cube's.
                size = prefab_text.box_collider_size(obj)
                options["own_shadow"] = True
            rel, tris, far_tris = self.make_part(rel, recipe, source, scale, size, options)
            self.original_kind[rel] = source
            total += tris
            total_far += far_tris
            print(LINE % (prefab, path, recipe.__name__, tris, far_tris))
            if kind != rel:
                edits.append((r.value["mesh"], json.dumps(rel)))
        for span, new in sorted(edits, key=lambda e: -e[0].start):
            text = prefab_text.replace(text, span, new)
        if edits:
            with open(file, "w") as f:
                f.write(text)
        return total, total_far

    def remove_stale(self):
        """Deletes the files of earlier runs that nothing is made into any more."""
        made = set(self.written.values()) | SITE_FILES | self.inline_files
        for folder, _, files in os.walk(self.path("meshes")):
            for name in files:
                rel = os.path.relpath(os.path.join(folder, name), self.data).replace(os.sep, "/")
                if name.endswith(".gltf") and rel not in made:
                    os.remove(os.path.join(folder, name))
                    self.original_kind.pop(rel, None)

    def write_sources(self):
        os.makedirs(os.path.dirname(self.kinds_file), exist_ok=True)
        with open(self.kinds_file, "w") as f:
            json.dump(dict(sorted(self.original_kind.items())), f, indent=1)
            f.write("\n")


def generate(data):
    writer = MeshWriter(data)
    writer.build_site()
    writer.build_far()
    writer.build_inline()
    total = total_far = 0
    for prefab in sorted(os.listdir(os.path.join(data, "prefabs"))):
        if prefab in MACHINES:
            tris, far_tris = writer.build_prefab(prefab, MACHINES[prefab])
            total += tris
            total_far += far_tris
    writer.remove_stale()
    writer.write_sources()
    print("total", total, "triangles,", total_far, "far")


if __name__ == "__main__":
    cli.main("meshes", OUTPUTS, generate, __doc__)
