"""Watching the last run of a level again: the LevelReplay object at the scene's root, the
watch-replay button of the level-complete panel and the badge shown while a replay plays."""
from .common import ref
from . import ui

COMPLETE = "Canvas/pnLevelComplete"


def watch_button():
    return {"name": "WatchReplay", "active": False, "components": [
        ui.rect((0.5, 0.5), pos=(0, -250), size=(320, 84)), {"type": "Image", "color": [0.95, 0.72, 0.1, 1]},
        {"type": "Button", "onClick": [{"target": ref("LevelReplay"), "call": "LevelReplay.btn_WatchReplay"}],
         "onPointerDown": [ui.CLICK]}],
        "children": [ui.text("Label", "Watch replay", 34)]}


def badge():
    backing = {"type": "Image", "color": [0.08, 0.09, 0.11, 0.85], "raycastTarget": False}
    return {"name": "ReplayBadge", "active": False, "components": [
        ui.rect((0.5, 1), pos=(0, -84), size=(300, 56)), backing],
        "children": [ui.text("Label", "\u25b6 Replay", 34, [0.95, 0.72, 0.1, 1])]}


def replay_object():
    return {"name": "LevelReplay", "components": [
        {"type": "LevelReplay", "watchButton": ref(COMPLETE + "/WatchReplay"), "badge": ref("Canvas/ReplayBadge")}]}
