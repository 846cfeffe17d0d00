"""Writes the levels into data/scenes/level.json.

Everything else in the scene (game manager, canvas panels, ground) is kept as it is in the file;
this replaces the Levels group, the level manager's list, the per-level control panels under
Canvas/pnGamePlay, the score block and watch-replay button of Canvas/pnLevelComplete, the replay
badge and the LevelReplay object. Run it after changing a level:
python3 -m tools.gen.levels
"""
import json
import os

from . import cli
from .levelgen import scene_json, ui
from .levelgen.common import Level, far_scenery, site_sky, site_sounds
from .levelgen.scores import EXTRAS, panel_block, score
from .levelgen.replay import badge, replay_object, watch_button
from .levelgen.level_combined import level20, level21, level22
from .levelgen.level_excavator import level1, level9, level10, level11
from .levelgen.level_digging import level2, level4
from .levelgen.level_cranes import level13, level14, level15, level16, level17, level18
from .levelgen.level_vehicles import level3, level5, level6, level7, level8, level12, level19

LEVELS = [level1, level2, level3, level4, level5, level6, level7, level8, level9, level10, level11, level12,
          level13, level14, level15, level16, level17, level18, level19, level20, level21, level22]
SCENE = "scenes/level.json"
OUTPUTS = cli.Outputs(reads=[SCENE])  # edited in place, so compared as it comes out
OLD_CONTROLS = {"SwingControls", "BoomControls"}
INDOORS = {5}  # the pallet jack's store room: no site noises from outside
# The land round each level by its kind of site: digging and drilling in a quarry, cranes in town,
# the roads and yards out in the country.
QUARRY = {1, 2, 4, 9, 10, 11, 12}
TOWN = {13, 14, 15, 16, 17, 18, 21}


# The label of the view button by the level's camera rig: what its other view shows.
VIEW_LABELS = {"ChaseCamera": "CAB", "CraneCamera": "PLAN", "OrbitCamera": "TOP"}


def view_button(group):
    """The button of the level's cameras' other view, which toggles whichever of them is on."""
    cameras = [("%s/%s" % ("Levels/" + group["name"], o["name"]), c["type"])
               for o in group["children"] for c in o.get("components", []) if c["type"] in VIEW_LABELS]
    labels = {VIEW_LABELS[rig] for _, rig in cameras}
    return ui.view_button(labels.pop() if len(labels) == 1 else "VIEW", cameras)


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise SystemExit("levels: data/%s has no object %s" % (SCENE, name))


def replace_named(objects, made):
    """`objects` without any of the same names as `made`, then `made`."""
    names = {o["name"] for o in made}
    return [o for o in objects if o["name"] not in names] + made


def generate(data):
    path = os.path.join(data, SCENE)
    with open(path) as f:
        scene = json.load(f)
    groups, panels = zip(*(make() for make in LEVELS))
    for number, (group, panel) in enumerate(zip(groups, panels), 1):
        if number not in INDOORS:
            group["children"].append(site_sounds((-14, 0, 12)))
            kind = "quarry" if number in QUARRY else "town" if number in TOWN else "country"
            group["children"] += [far_scenery(kind), site_sky(kind)]
        group["children"] += EXTRAS.get(number, []) + [score(Level(number))]
        panel["children"].append(view_button(group))
    find(scene["objects"], "Levels")["children"] = list(groups)
    manager = find(scene["objects"], "LevelManager")["components"][0]
    manager["Levels"] = [{"ref": "Levels/" + g["name"]} for g in groups]
    gameplay = find(find(scene["objects"], "Canvas")["children"], "pnGamePlay")
    keep = [c for c in gameplay["children"]
            if c["name"] not in OLD_CONTROLS and not (c["name"].startswith("Level") and c["name"].endswith("Controls"))]
    gameplay["children"] = keep + list(panels)
    complete = find(find(scene["objects"], "Canvas")["children"], "pnLevelComplete")
    complete["children"] = replace_named(complete["children"], [panel_block(), watch_button()])
    canvas = find(scene["objects"], "Canvas")
    canvas["children"] = replace_named(canvas["children"], [badge()])
    scene["objects"] = replace_named(scene["objects"], [replay_object()])
    # The scene's own sky (the menus') after the levels, so that a level's sky is found first.
    objects = scene["objects"]
    sky = objects.pop(objects.index(find(objects, "Sky")))
    objects.insert(objects.index(find(objects, "Levels")) + 1, sky)
    with open(path, "w") as f:
        f.write(scene_json.dumps(scene) + "\n")


if __name__ == "__main__":
    cli.main("levels", OUTPUTS, generate, __doc__)
