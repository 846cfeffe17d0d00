"""Each level's score: its name for level selection, its par time and what its precision measures
(a load against its mark, a machine against the line it should stop on), and the level-complete
panel's score block. Stars: one for finishing, one within par, one for a clean run (no fault, the
load within tolerance)."""
from .common import Level, call, ref, zone
from . import ui

# number: (name, par seconds, (load, target, tolerance in metres) or None)
SCORES = {
    1: ("First dig", 90, None),
    2: ("Fill the truck", 40, None),
    3: ("Forklift to the lorry", 40, ("Pallet", "Bay", 0.5)),
    4: ("The quarry edge", 60, None),
    5: ("Pallet jack store", 40, ("Pallet", "Store", 0.5)),
    # Holding DRIVE alone levels the heaps: the third star wants the blade brought to rest on the line
    # just past the last heap, which means letting go in time for the dozer to roll there.
    6: ("Bulldozer heaps", 25, ("Dozer/BladeArm/Blade", "StopLine", 0.6)),
    7: ("Roll the asphalt", 30, None),
    8: ("Tip at the dump", 30, None),
    9: ("One-stick excavator", 75, None),
    10: ("Trench and fence", 60, None),
    11: ("Cut the old wall", 30, None),
    12: ("Drill the blast hole", 30, None),
    13: ("Magnet crane", 45, ("Steel", "Stack", 0.5)),
    14: ("Tower crane", 60, ("Load", "Place", 0.4)),
    15: ("Mobile crane", 70, ("Load", "Place", 0.4)),
    16: ("Crane trailer", 75, ("Load", "Place", 0.4)),
    17: ("Boom-rod crane", 70, ("Load", "Place", 0.4)),
    18: ("Gantry crane", 45, ("Plate", "Place", 0.4)),
    19: ("Pour the concrete", 45, None),
    20: ("Load, haul and roll", 75, None),
    21: ("Hook picker", 50, None),
    22: ("Crane and forklift", 80, ("Crate", "Store", 1.0)),
}

GOLD = [0.95, 0.72, 0.1, 1]
WHITE = [1, 1, 1, 1]


def score(level):
    """The level's LevelScore, on an object of its own in the level's group."""
    title, par, placement = SCORES[level.number]
    component = {"type": "LevelScore", "title": title, "parTime": par}
    if placement:
        load, target, tolerance = placement
        component.update({"load": ref(level.at(load)), "target": ref(level.at(target)), "offsetTolerance": tolerance})
    return {"name": "Score", "components": [component]}


def stop_line(name, position, width):
    """A painted line across the way, where a driven machine should come to rest."""
    return {"name": name, "position": [position[0], 0.02, position[1]], "scale": [width, 0.02, 0.35],
            "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.97, 0.97, 0.95, 1], "castShadows": False}]}


def bumps(number, things):
    """Unseen volumes a little larger than walls and cones: touching one with the machine counts a
    fault (at most one a second, while the volume cools down)."""
    fault = [call(Level(number).at("Score"), "LevelScore.Fault")]
    return [zone("Bump%d" % (i + 1), position, size, "Player", fault, marker=False, visible=False)
            for i, (position, size) in enumerate(things)]


def cone_bumps(number, points):
    return bumps(number, [((x, 0.5, z), (0.6, 1, 0.6)) for x, z in points])


# Objects a level's precision needs that its site does not have.
EXTRAS = {
    3: cone_bumps(3, [(-1.5, 10.5), (1.5, 10.5), (-1.5, 13.5), (1.5, 13.5)]),
    5: bumps(5, [((-2.2, 1, 9), (0.4, 2, 3.2)), ((2.2, 1, 9), (0.4, 2, 3.2))]),
    6: [stop_line("StopLine", (0, 19), 4)],
    22: bumps(22, [((6.5, 1, -6.3), (3.2, 2, 0.4)), ((6.5, 1, -3.06), (3.2, 2, 0.4))]),
}


def panel_block():
    """The stars, time and best time on the level-complete panel (Canvas/pnLevelComplete/Score)."""
    at = "Canvas/pnLevelComplete/Score/"
    backing = {"type": "Image", "color": [0.08, 0.09, 0.11, 0.9], "raycastTarget": False}
    return {"name": "Score", "components": [
        ui.rect((0.5, 0.5), pos=(-420, -110), size=(380, 236)), backing,
        {"type": "ScorePanel", "stars": ref(at + "Stars"), "time": ref(at + "Time"), "best": ref(at + "Best"),
         "precision": ref(at + "Precision")}],
        "children": [ui.text("Stars", "", 64, GOLD, ui.rect((0.5, 1), pos=(0, -8), size=(360, 80))),
                     ui.text("Time", "", 30, WHITE, ui.rect((0.5, 1), pos=(0, -92), size=(360, 42))),
                     ui.text("Precision", "", 22, WHITE, ui.rect((0.5, 1), pos=(0, -138), size=(360, 34))),
                     ui.text("Best", "", 26, GOLD, ui.rect((0.5, 1), pos=(0, -180), size=(360, 40)))]}
