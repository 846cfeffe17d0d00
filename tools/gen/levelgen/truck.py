"""The dump truck that excavators load: a red tipper whose bed fills with a pile."""
from .common import box, ref

RED = [0.85, 0.25, 0.18, 1]


# Its shaped parts, made to fill these boxes by tools/gen/meshes.py (the inline parts of its catalogue).
MESH = "meshes/truck/%s.gltf"


def truck(name, position, yaw, drop_area=True):
    parts = [
        box("Chassis", (0, 0.8, 0.2), (1.9, 0.6, 5.2), [0.2, 0.2, 0.22, 1], mesh=MESH % "chassis"),
        box("Cab", (0, 1.75, 2.05), (2.2, 1.3, 1.3), [0.85, 0.2, 0.15, 1], mesh=MESH % "cab"),
        box("BedFloor", (0, 1.15, -0.6), (2.4, 0.1, 3.4), [0.75, 0.2, 0.15, 1], mesh=MESH % "bed_floor"),
        box("BedLeft", (-1.15, 1.55, -0.6), (0.1, 0.7, 3.4), RED, mesh=MESH % "bed_side"),
        box("BedRight", (1.15, 1.55, -0.6), (0.1, 0.7, 3.4), RED, mesh=MESH % "bed_side"),
        box("BedBack", (0, 1.55, -2.25), (2.4, 0.7, 0.1), RED, mesh=MESH % "bed_back"),
        box("BedFront", (0, 1.65, 1.05), (2.4, 0.9, 0.1), RED, mesh=MESH % "bed_front"),
    ]
    for wname, x, z in (("WheelFL", -1.0, 1.8), ("WheelFR", 1.0, 1.8), ("WheelRL", -1.0, -1.5), ("WheelRR", 1.0, -1.5)):
        parts.append({"name": wname, "position": [x, 0.45, z], "euler": [0, 0, 90], "scale": [0.9, 0.2, 0.9],
                      "components": [{"type": "MeshRenderer", "mesh": MESH % "wheel", "color": [0.08, 0.08, 0.09, 1]}]})
    # A heap of earth that the excavator's loads grow (its scale).
    pile = box("Pile", (0, 0.6, -0.6), (2.2, 1.0, 3.2), [0.55, 0.4, 0.22, 1], collider=False,
               mesh="meshes/site/earth_heap.gltf")
    pile["active"] = False
    parts.append(pile)
    if drop_area:
        spot = box("DropSpot", (0, 3.3, -0.6), (2.6, 2.8, 1.8), [1, 0.85, 0.2, 0.16], tag="Dump", trigger=True,
                   extra=[{"type": "HudMarker", "color": [1, 0.85, 0.2, 1]}])
        spot["components"][0]["castShadows"] = False
        parts.append({"name": "DropArea", "active": False, "children": [spot]})
    return {"name": name, "position": list(position), "euler": [0, yaw, 0], "children": parts}
