#!/usr/bin/env python3
"""Makes the machines' shaped parts and writes them to data/meshes/ as glTF files, then points
each part's MeshRenderer at its file.

A part is made at the real size of the box or cylinder its object showed before (read from the
prefab) and stored divided by the object's scale, so it fills the same place under the same
transform: objects, colliders, joints and pivots stay as they are. Parts marked "unit" are made
in the unit box instead (heaps whose scale is animated from zero).

Run it again after changing a recipe or a part's box in a prefab; the files are committed, so a
build needs no Python.   tools/make_meshes.py [--check]"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from meshgen import gltf, materials, parts, prefab_text, site_parts  # noqa: E402
from meshgen.simplify import simplified  # noqa: E402
from meshgen.geometry import norm  # noqa: E402

DATA = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "data"))

P = parts
S = site_parts
PAINT_OF = "paint_of"

# prefab file -> {object path: (recipe, options)}. Objects with a box or cylinder renderer that
# are not listed get a chamfered panel or a rounded cylinder.
MACHINES = {
    "excavator.json": {
        "Tracks": (P.track_pair, {}),
        "Body/Deck": (P.panel, {"bevel": 0.08}),
        "Body/Cab": (P.cab, {"roof": {PAINT_OF: "Body/Deck"}, "body": {PAINT_OF: "Body/Deck"}}),
        "Body/Counterweight": (P.counterweight, {}),
        "Body/Boom/BoomBeam": (P.beam, {"axis": "x", "knee": 0.35, "taper": 0.7}),
        "Body/Boom/Arm/ArmBeam": (P.beam, {"axis": "x", "taper": 0.6, "heel": 0.35}),
        "Body/Boom/Arm/Bucket/Shell": (P.bucket, {}),
        "Body/Boom/Arm/Bucket/DustInHand": (P.heap, {"unit": True}),
    },
    "digging_excavator.json": {
        "TrackLeft": (P.track, {}),
        "TrackRight": (P.track, {}),
        "Undercarriage": (P.panel, {"material": "dark", "bevel": 0.1}),
        "Body/Deck": (P.panel, {"bevel": 0.1}),
        "Body/Cab": (P.cab, {"roof": {PAINT_OF: "Body/Deck"}, "body": {PAINT_OF: "Body/Deck"}}),
        "Body/Counterweight": (P.counterweight, {}),
        "Body/Boom/BoomBeam": (P.beam, {"axis": "x", "knee": 0.35, "taper": 0.7}),
        "Body/Boom/Arm/ArmBeam": (P.beam, {"axis": "x", "taper": 0.6}),
        "Body/Boom/Arm/Bucket/Shell": (P.bucket, {}),
        "Body/Boom/Arm/Bucket/SandInBucket": (P.heap, {"unit": True, "material": "earth"}),
    },
    "compact_excavator.json": {
        "Tracks": (P.track_pair, {"width": 0.35}),
        "Body/Cab": (P.cab, {"roof": {PAINT_OF: "Body/Deck"}, "body": {PAINT_OF: "Body/Deck"}}),
        "Body/Boom/BoomBeam": (P.beam, {"axis": "z", "knee": 0.3, "taper": 0.7}),
        "Body/Boom/Arm/ArmBeam": (P.beam, {"axis": "z", "taper": 0.65}),
        "Body/Boom/Arm/Bucket/Shell": (P.bucket, {"teeth": 4, "turn": "z"}),
    },
    "cutter_excavator.json": {
        "Tracks": (P.track_pair, {}),
        "Body/Cab": (P.cab, {"roof": {PAINT_OF: "Body/Deck"}, "body": {PAINT_OF: "Body/Deck"}}),
        "Body/Counterweight": (P.counterweight, {}),
        "Body/Boom/BoomBeam": (P.beam, {"axis": "x", "knee": 0.35, "taper": 0.7}),
        "Body/Boom/Arm/ArmBeam": (P.beam, {"axis": "x", "taper": 0.6}),
        "Body/Boom/Arm/Cutter": (P.cutter, {}),
    },
    "bulldozer.json": {
        "TrackLeft": (P.track, {}),
        "TrackRight": (P.track, {}),
        "Engine": (P.hood, {}),
        "Cab": (P.cab, {"roof": {PAINT_OF: "Engine"}, "body": {PAINT_OF: "Engine"}}),
        "BladeArm/PushBeamLeft": (P.beam, {"axis": "z", "taper": 0.8}),
        "BladeArm/PushBeamRight": (P.beam, {"axis": "z", "taper": 0.8}),
        "BladeArm/Blade/Plate": (P.blade, {}),
    },
    "driller.json": {
        "TrackLeft": (P.track, {}),
        "TrackRight": (P.track, {}),
        "Cab": (P.cab, {"roof": {PAINT_OF: "Deck"}, "body": {PAINT_OF: "Deck"}}),
        "Mast/MastBeam": (P.lattice, {"axis": "y"}),
        "Mast/Head/Rod": (P.auger, {}),
    },
    "tipping_loader.json": {
        "WheelShapes/LeftFront": (P.tyre, {}),
        "WheelShapes/RightFront": (P.tyre, {}),
        "WheelShapes/LeftBack": (P.tyre, {}),
        "WheelShapes/RightBack": (P.tyre, {}),
        "Cab": (P.cab, {"roof": {PAINT_OF: "Cab"}, "body": {PAINT_OF: "Cab"}}),
        "BodyPivot/Load": (P.heap, {"unit": True, "material": "earth"}),
    },
    "road_roller.json": {
        "Cab/CabBox": (P.cab, {"roof": {PAINT_OF: "Chassis"}, "body": {PAINT_OF: "Chassis"}}),
        "Cab/SteeringWheel/Rim": (P.steering_wheel, {}),
        "FrontFrame/Drum/DrumShape": (P.roller_drum, {}),
        "RearAxle/LeftTyre": (P.tyre, {"rim": {PAINT_OF: "Chassis"}}),
        "RearAxle/RightTyre": (P.tyre, {"rim": {PAINT_OF: "Chassis"}}),
    },
    "forklift.json": {
        "TyreFL": (P.tyre, {}),
        "TyreFR": (P.tyre, {}),
        "TyreRL": (P.tyre, {}),
        "TyreRR": (P.tyre, {}),
        "Counterweight": (P.counterweight, {}),
        "Seat": (P.seat, {}),
        "Roof": (P.overhead_guard, {"post_drop": 1.0}),
        "Mast/Carriage/TineLeft": (P.tine, {}),
        "Mast/Carriage/TineRight": (P.tine, {}),
    },
    "pallet_jack.json": {
        "Frame/ForkLeft": (P.tine, {"rise": 0.0}),
        "Frame/ForkRight": (P.tine, {"rise": 0.0}),
    },
    "concrete_mixer_truck.json": {
        "Cab": (P.cab, {"roof": {PAINT_OF: "Cab"}, "body": {PAINT_OF: "Cab"}}),
        "DrumMount/Drum/Shell": (P.mixer_drum, {}),
    },
    "mobile_crane.json": {
        "DriverCab": (P.cab, {"roof": {PAINT_OF: "DriverCab"}, "body": {PAINT_OF: "DriverCab"}}),
        "Body/CraneCab": (P.cab, {"roof": {PAINT_OF: "Body/Turntable"}, "body": {PAINT_OF: "Body/Turntable"}}),
        "Body/Counterweight": (P.counterweight, {}),
        "Body/BoomMount/Boom/BaseSection": (P.section, {}),
        "Body/BoomMount/Boom/Arm2/Section2": (P.section, {}),
        "Body/BoomMount/Boom/Arm2/Arm3/Section3": (P.section, {}),
    },
    "crane_trailer.json": {
        "Tractor": (P.cab, {"roof": {PAINT_OF: "Tractor"}, "body": {PAINT_OF: "Tractor"}}),
        "Body/Seat": (P.cab, {"roof": {PAINT_OF: "Body/Turntable"}, "body": {PAINT_OF: "Body/Turntable"}}),
        "Body/BoomMount/Boom/BaseSection": (P.section, {}),
        "Body/BoomMount/Boom/Arm1/Section1": (P.section, {}),
        "Body/BoomMount/Boom/Arm1/Arm2/Section2": (P.section, {}),
        "Body/BoomMount/Boom/Arm1/Arm2/Arm3/Section3": (P.section, {}),
    },
    "boom_rod_crane.json": {
        "Cab": (P.cab, {"roof": {PAINT_OF: "Cab"}, "body": {PAINT_OF: "Cab"}}),
        "Body/RodMount/Rod/RodMesh": (P.lattice, {"axis": "y"}),
    },
    "tower_crane.json": {
        "Mast/MastMesh": (P.lattice, {"axis": "y"}),
        "Top/Jib": (P.lattice, {"axis": "z"}),
        "Top/Peak": (P.lattice, {"axis": "y"}),
        "Top/Cab": (P.cab, {"roof": {PAINT_OF: "Top/Jib"}, "body": {PAINT_OF: "Top/Jib"}}),
        "Top/Counterweight": (P.counterweight, {}),
        "Foundation/Slab": (P.panel, {"material": "concrete", "bevel": 0.05}),
    },
    "ship_building_crane.json": {
        "Gantry/LegLeft": (P.girder, {"axis": "y"}),
        "Gantry/LegRight": (P.girder, {"axis": "y"}),
        "Gantry/Girder": (P.girder, {"axis": "x"}),
        "Gantry/Crab/Rope/RopeMesh": (P.rope, {}),
        "RailLeft": (P.panel, {"material": "steel", "bevel": 0.04}),
        "RailRight": (P.panel, {"material": "steel", "bevel": 0.04}),
    },
    "magnet_crane.json": {
        "Body/Cab": (P.cab, {"roof": {PAINT_OF: "Body/Deck"}, "body": {PAINT_OF: "Body/Deck"}}),
        "Body/Counterweight": (P.counterweight, {}),
        "Body/Boom/BoomBeam": (P.beam, {"axis": "x", "taper": 0.7}),
        "Body/Boom/Jib/JibBeam": (P.beam, {"axis": "x", "taper": 0.7}),
        "Body/Boom/Jib/MagnetHead": (P.magnet, {}),
    },
    "crane_hook.json": {
        "Block": (P.hook_block, {}),
    },
    # People and loads. "" is the prefab's own object.
    "worker.json": {
        "LegL": (P.panel, {"material": "plain", "bevel": 0.06}),
        "LegR": (P.panel, {"material": "plain", "bevel": 0.06}),
        "Torso": (P.panel, {"material": "plain", "bevel": 0.1}),
        "ArmL": (P.panel, {"material": "plain", "bevel": 0.05}),
        "ArmR": (P.panel, {"material": "plain", "bevel": 0.05}),
        "Helmet": (S.hard_hat, {}),
    },
    "crate.json": {"": (S.crate, {})},
    "cargo_crate.json": {"": (S.crate, {}), "Band": (P.panel, {"material": "plain", "bevel": 0.01})},
    "pallet.json": {
        "Deck": (P.panel, {"material": "plain", "bevel": 0.01}),
        "Goods": (P.panel, {"material": "plain", "bevel": 0.06}),
    },
    "steel_beam.json": {},
    "steel_pipe.json": {"Tube": (S.pipe, {})},
    "steel_plate.json": {"": (P.panel, {"bevel": 0.015})},
    "concrete_form.json": {},
}

# Parts of objects that levels write out in full instead of taking from a prefab (the dump truck,
# tools/level_gen/truck.py): (file, recipe, the primitive and scale of the object, options).
TRUCK_RED = (0.85, 0.2, 0.15)
INLINE = [
    ("meshes/truck/chassis.gltf", P.panel, "box", (1.9, 0.6, 5.2), {"bevel": 0.06}),
    ("meshes/truck/cab.gltf", P.cab, "box", (2.2, 1.3, 1.3), {"roof": materials.rgb(TRUCK_RED), "body": "paint"}),
    ("meshes/truck/bed_floor.gltf", P.panel, "box", (2.4, 0.1, 3.4), {"bevel": 0.02}),
    ("meshes/truck/bed_side.gltf", P.panel, "box", (0.1, 0.7, 3.4), {"bevel": 0.03}),
    ("meshes/truck/bed_back.gltf", P.panel, "box", (2.4, 0.7, 0.1), {"bevel": 0.03}),
    ("meshes/truck/bed_front.gltf", P.panel, "box", (2.4, 0.9, 0.1), {"bevel": 0.03}),
    ("meshes/truck/wheel.gltf", P.tyre, "cylinder", (0.9, 0.2, 0.9), {}),
]


# Meshes of the site and parts added beside a prefab's boxes (hydraulic cylinders), not tied to a box: (file, recipe, size, options). "unit" ones fill the
# unit primitive their object scales (a cone in the cylinder's space, heaps in the box's).
SITE = [
    ("meshes/site/cone.gltf", P.cone, (1, 2, 1), {}),
    ("meshes/site/earth_heap.gltf", P.heap, (1, 1, 1), {"material": "earth", "seed": 7}),
    ("meshes/site/dig_pit.gltf", P.dig_pit, (3.0, 0.5, 3.0), {}),
    ("meshes/site/fence.gltf", P.fence, (3.5, 2.0, 0.1), {}),
    ("meshes/site/container.gltf", P.container, (2.44, 2.6, 6.06), {}),
    ("meshes/site/barrier.gltf", P.barrier, (3.0, 0.8, 0.6), {}),
    ("meshes/site/stockpile_gravel.gltf", P.heap, (6, 2.2, 5), {"material": "gravel", "seed": 11}),
    ("meshes/site/stockpile_sand.gltf", P.heap, (5, 1.8, 4.5), {"material": "sand", "seed": 12}),
    ("meshes/parts/boom_ram_barrel.gltf", P.ram_barrel, (0.18, 1.0, 0), {"far": "paint"}),
    ("meshes/parts/boom_ram_rod.gltf", P.ram_rod, (0.09, 1.0, 0), {"far": "chrome"}),
    ("meshes/parts/arm_ram_barrel.gltf", P.ram_barrel, (0.16, 1.2, 0), {"far": "paint"}),
    ("meshes/parts/arm_ram_rod.gltf", P.ram_rod, (0.08, 1.2, 0), {"far": "chrome"}),
]


SITE_FILES = {rel for rel, _, _, _ in SITE}
INLINE_FILES = set()


def build_site():
    for rel, recipe, size, options in SITE:
        options = dict(options)
        # Hydraulic cylinders, dozens to a site, have a plain tube of their own as their far copy
        # (and shadow): half the triangles the simplifier leaves them.
        far_material = options.pop("far", None)
        mesh = recipe(size, **options)
        if recipe is P.heap and size[1] > 1:
            for s in mesh.surfaces.values():  # real-size heaps stand on their base
                s.positions = [(p[0], p[1] + size[1] / 2, p[2]) for p in s.positions]
        far = P.ram_far(size, far_material) if far_material else coarse_copy(mesh)
        gltf.write(os.path.join(DATA, rel), gltf.encode(os.path.join(DATA, rel), mesh, DATA, None, far))
        print("%-28s %-44s %-16s %5d triangles, %5d far" % ("(site)", rel, recipe.__name__, mesh.triangles(),
                                                            far.triangles() if far else mesh.triangles()))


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
            v = materials.rgb(fields.get("color", [1, 1, 1]))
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


def build(prefab, path, obj, source, recipe, options, root):
    options = resolve(dict(options), root)
    stem = os.path.splitext(prefab)[0]
    rel = "meshes/%s/%s.gltf" % (stem, path.replace("/", "_").lower() or stem)
    scale, size = object_size(obj, source)
    return make_part(rel, recipe, source, scale, size, options)


def build_inline():
    for rel, recipe, source, scale, options in INLINE:
        size = (scale[0], scale[1] * 2, scale[2]) if source == "cylinder" else scale
        rel, tris, far_tris = make_part(rel, recipe, source, scale, size, dict(options))
        print("%-28s %-44s %-16s %5d triangles, %5d far" % ("(level)", rel, recipe.__name__, tris, far_tris))
        INLINE_FILES.add(rel)


def make_part(rel, recipe, source, scale, size, options):
    """Writes the part `recipe` makes at `size` for an object of `scale` showing `source` (or
    finds the same part written before); its file, triangles and far copy's triangles."""
    unit = options.pop("unit", False)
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
    shadow = None if unit or recipe in OWN_SHADOW else source
    far = coarse_copy(mesh)
    text = gltf.encode(os.path.join(DATA, rel), mesh, DATA, shadow, far)
    far_tris = far.triangles() if far else mesh.triangles()
    # Parts that come out the same (four wheels) share one file, so they are drawn as instances.
    if text in WRITTEN:
        return WRITTEN[text], mesh.triangles(), far_tris
    WRITTEN[text] = rel
    gltf.write(os.path.join(DATA, rel), text)
    return rel, mesh.triangles(), far_tris


def coarse_copy(mesh):
    """The part's far copy, when it saves enough triangles to be worth a second mesh."""
    far = simplified(mesh)
    return far if far.triangles() and far.triangles() < 0.7 * mesh.triangles() else None


WRITTEN = {}


# Parts whose own shape casts their shadow: a lattice's shadow is a lattice.
OWN_SHADOW = {P.lattice, P.overhead_guard}

# Generated file -> the primitive its object showed before, so that a second run still knows
# how to read the object's scale.
ORIGINAL_KIND = {}


def main():
    check = "--check" in sys.argv
    kinds_file = os.path.join(DATA, "meshes", "sources.json")
    if os.path.exists(kinds_file):
        ORIGINAL_KIND.update(json.load(open(kinds_file)))
    build_site()
    build_inline()
    total = total_far = 0
    for prefab in sorted(os.listdir(os.path.join(DATA, "prefabs"))):
        table = MACHINES.get(prefab)
        if table is None:
            continue
        file = os.path.join(DATA, "prefabs", prefab)
        text = open(file).read()
        root = prefab_text.parse(text)
        edits = []
        for path, obj in [("", root)] + list(prefab_text.walk(root)):
            r, fields = renderer_fields(obj)
            if not r:
                continue
            kind = fields.get("mesh", "box")
            source = ORIGINAL_KIND.get(kind, kind)
            if path in table:
                recipe, options = table[path]
            elif source == "box":
                recipe, options = P.panel, {"bevel": 0.04}
            elif source == "cylinder":
                recipe, options = P.rounded_cylinder, {}
            else:
                continue
            rel, tris, far_tris = build(prefab, path, obj, source, recipe, options, root)
            ORIGINAL_KIND[rel] = source
            total += tris
            total_far += far_tris
            print("%-28s %-44s %-16s %5d triangles, %5d far" % (prefab, path, recipe.__name__, tris, far_tris))
            if kind != rel:
                edits.append((r.value["mesh"], json.dumps(rel)))
        for span, new in sorted(edits, key=lambda e: -e[0].start):
            text = prefab_text.replace(text, span, new)
        if edits and not check:
            open(file, "w").write(text)
    # Files of earlier runs that nothing is made into any more.
    for folder, _, files in os.walk(os.path.join(DATA, "meshes")):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), DATA).replace(os.sep, "/")
            if name.endswith(".gltf") and rel not in WRITTEN.values() and rel not in SITE_FILES | INLINE_FILES:
                os.remove(os.path.join(folder, name))
                ORIGINAL_KIND.pop(rel, None)
    os.makedirs(os.path.dirname(kinds_file), exist_ok=True)
    with open(kinds_file, "w") as f:
        json.dump(dict(sorted(ORIGINAL_KIND.items())), f, indent=1)
        f.write("\n")
    print("total", total, "triangles,", total_far, "far")


if __name__ == "__main__":
    main()
