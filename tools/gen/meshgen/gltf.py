"""Writes a Mesh as one glTF 2.0 file: one mesh, one primitive per material, the buffer embedded
as a data URI (the game reads no files beside a mesh). Texture paths are relative to the file."""
import base64
import json
import os
import struct

from . import materials

# The asset's "generator" field, as the committed mesh files carry it: the tool's earlier path,
# kept so that moving the tool did not rewrite every file.
GENERATOR_NAME = "tools/make_meshes.py"


def encode(path, mesh, data_root, shadow=None, far=None):
    """The file's text for `mesh` stored at `path`. `shadow` names the primitive that casts the
    part's shadow in its place (a few triangles instead of many), or None for the mesh itself.
    `far` is a coarse copy drawn when the part is small on screen (a second mesh, on a node that
    the scene leaves out, named by the root's extras)."""
    blob = bytearray()
    views, accessors, mats, textures, images = [], [], [], [], []
    image_index = {}

    def view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    material_index = {}

    def primitives_of(mesh):
        primitives = []
        for name in sorted(mesh.surfaces):
            s = mesh.surfaces[name]
            if not s.indices:
                continue
            n = len(s.positions)
            pos = b"".join(struct.pack("<3f", *p) for p in s.positions)
            nor = b"".join(struct.pack("<3f", *v) for v in s.normals)
            uv = b"".join(struct.pack("<2f", *t) for t in s.uvs)
            big = n > 65535
            idx = b"".join(struct.pack("<I" if big else "<H", i) for i in s.indices)
            lo = [min(p[k] for p in s.positions) for k in range(3)]
            hi = [max(p[k] for p in s.positions) for k in range(3)]
            acc = len(accessors)
            accessors.extend([
                {"bufferView": view(pos, 34962), "componentType": 5126, "count": n, "type": "VEC3", "min": lo, "max": hi},
                {"bufferView": view(nor, 34962), "componentType": 5126, "count": n, "type": "VEC3"},
                {"bufferView": view(uv, 34962), "componentType": 5126, "count": n, "type": "VEC2"},
                {"bufferView": view(idx, 34963), "componentType": 5125 if big else 5123, "count": len(s.indices),
                 "type": "SCALAR"},
            ])
            if name in material_index:
                primitives.append({"attributes": {"POSITION": acc, "NORMAL": acc + 1, "TEXCOORD_0": acc + 2},
                                   "indices": acc + 3, "material": material_index[name]})
                continue
            m = materials.lookup(name)
            material = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": list(m["color"]) + [1.0],
                                                                "metallicFactor": 0.0, "roughnessFactor": 0.8}}
            if m.get("tint"):
                material["extras"] = {"tint": True}
            if m.get("texture"):
                tex = m["texture"]
                if tex not in image_index:
                    rel = os.path.relpath(os.path.join(data_root, tex), os.path.dirname(path))
                    images.append({"uri": rel.replace(os.sep, "/")})
                    textures.append({"source": len(images) - 1})
                    image_index[tex] = len(textures) - 1
                material["pbrMetallicRoughness"]["baseColorTexture"] = {"index": image_index[tex]}
            mats.append(material)
            material_index[name] = len(mats) - 1
            primitives.append({"attributes": {"POSITION": acc, "NORMAL": acc + 1, "TEXCOORD_0": acc + 2},
                               "indices": acc + 3, "material": len(mats) - 1})
        return primitives

    meshes = [{"primitives": primitives_of(mesh)}]
    if far is not None:
        meshes.append({"primitives": primitives_of(far)})

    doc = {
        "asset": {"version": "2.0", "generator": GENERATOR_NAME},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": i} for i in range(len(meshes))],
        "meshes": meshes,
        "materials": mats,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
    }
    if images:
        doc["images"], doc["textures"] = images, textures
    extras = {}
    if shadow:
        extras["shadow"] = shadow
    if far is not None:
        extras["far"] = 1  # the node of the coarse copy, outside the scene
    if extras:
        doc["extras"] = extras
    return json.dumps(doc, separators=(",", ":"))


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
