"""Which part each generated mesh is: the recipe and options for the boxes and cylinders of every
prefab that gets shaped parts, the dump truck's parts (which levels write out in full) and the
meshes of the site that no box stands for."""
from . import materials, parts, site_parts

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
        "Running/FrontLeft": (P.tyre, {}),
        "Running/FrontRight": (P.tyre, {}),
        "Running/MiddleLeft": (P.tyre, {}),
        "Running/MiddleRight": (P.tyre, {}),
        "Running/RearLeft": (P.tyre, {}),
        "Running/RearRight": (P.tyre, {}),
    },
    "mobile_crane.json": {
        "DriverCab": (P.cab, {"roof": {PAINT_OF: "DriverCab"}, "body": {PAINT_OF: "DriverCab"}}),
        "Body/CraneCab": (P.cab, {"roof": {PAINT_OF: "Body/Turntable"}, "body": {PAINT_OF: "Body/Turntable"}}),
        "Body/Counterweight": (P.counterweight, {}),
        "Body/BoomMount/Boom/BaseSection": (P.section, {}),
        "Body/BoomMount/Boom/Arm2/Section2": (P.section, {}),
        "Running/TyreFrontLeft": (P.tyre, {}),
        "Running/TyreFrontRight": (P.tyre, {}),
        "Running/TyreMiddleLeft": (P.tyre, {}),
        "Running/TyreMiddleRight": (P.tyre, {}),
        "Running/TyreBackLeft": (P.tyre, {}),
        "Running/TyreBackRight": (P.tyre, {}),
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
        "Body/Counterweight": (P.counterweight, {}),
        "Body/OperatorCab": (P.cab, {"roof": {PAINT_OF: "Body/Turret"}, "body": {PAINT_OF: "Body/Turret"}}),
        "Running/TyreFrontLeft": (P.tyre, {}),
        "Running/TyreFrontRight": (P.tyre, {}),
        "Running/TyreMiddleLeft": (P.tyre, {}),
        "Running/TyreMiddleRight": (P.tyre, {}),
        "Running/TyreBackLeft": (P.tyre, {}),
        "Running/TyreBackRight": (P.tyre, {}),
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
    "steel_plate.json": {"": (P.panel, {"bevel": 0.015, "fill_collider": True})},
    "concrete_form.json": {},
}

# Parts of objects that levels write out in full instead of taking from a prefab (the dump truck,
# tools/gen/levelgen/truck.py): (file, recipe, the primitive and scale of the object, options).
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


# Parts whose own shape casts their shadow: a lattice's shadow is a lattice.
OWN_SHADOW = {P.lattice, P.overhead_guard}
