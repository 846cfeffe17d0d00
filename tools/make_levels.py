#!/usr/bin/env python3
"""Writes the levels into data/scenes/level.json.

Everything else in the scene (game manager, canvas panels, ground) is kept as it is in the file;
this replaces the Levels group, the level manager's list and the per-level control panels under
Canvas/pnGamePlay. Run it after changing a level:  python3 tools/make_levels.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "level_gen"))

import scene_json  # noqa: E402
from common import site_sounds  # noqa: E402
from level_combined import level20, level21, level22  # noqa: E402
from level_excavator import level1, level9, level10, level11  # noqa: E402
from level_digging import level2, level4  # noqa: E402
from level_cranes import level13, level14, level15, level16, level17, level18  # noqa: E402
from level_vehicles import level3, level5, level6, level7, level8, level12, level19  # noqa: E402

LEVELS = [level1, level2, level3, level4, level5, level6, level7, level8, level9, level10, level11, level12,
          level13, level14, level15, level16, level17, level18, level19, level20, level21, level22]
SCENE = pathlib.Path(__file__).resolve().parent.parent / "data" / "scenes" / "level.json"
OLD_CONTROLS = {"SwingControls", "BoomControls"}
INDOORS = {5}  # the pallet jack's store room: no site noises from outside


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise SystemExit("make_levels: %s has no object %s" % (SCENE, name))


def main():
    scene = json.loads(SCENE.read_text())
    groups, panels = zip(*(make() for make in LEVELS))
    for number, group in enumerate(groups, 1):
        if number not in INDOORS:
            group["children"].append(site_sounds((-14, 0, 12)))
    find(scene["objects"], "Levels")["children"] = list(groups)
    manager = find(scene["objects"], "LevelManager")["components"][0]
    manager["Levels"] = [{"ref": "Levels/" + g["name"]} for g in groups]
    gameplay = find(find(scene["objects"], "Canvas")["children"], "pnGamePlay")
    keep = [c for c in gameplay["children"]
            if c["name"] not in OLD_CONTROLS and not (c["name"].startswith("Level") and c["name"].endswith("Controls"))]
    gameplay["children"] = keep + list(panels)
    SCENE.write_text(scene_json.dumps(scene) + "\n")


if __name__ == "__main__":
    main()
