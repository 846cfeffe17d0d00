"""The check must fail on each way generated data can fall out of step, and only on those."""
import contextlib
import io
import os
import tempfile
import unittest
from unittest import mock

from . import cli


def put(root, rel, text):
    os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
    with open(os.path.join(root, rel), "w") as f:
        f.write(text)


class CheckTest(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.data = os.path.join(tmp.name, "data")
        put(self.data, "sounds/a.wav", "a")
        put(self.data, "sounds/b.wav", "b")
        put(self.data, "sounds/ads/hand_made.wav", "kept")  # not matched by sounds/*.wav
        put(self.data, "scenes/level.json", "scene")
        patcher = mock.patch.object(cli, "DATA", self.data)
        patcher.start()
        self.addCleanup(patcher.stop)
        self.outputs = cli.Outputs(makes=["sounds/*.wav"], reads=["scenes/*.json"])

    def run_check(self, made):
        """The check's exit status and the files it names, for a generator that makes `made`."""
        def generate(data):
            with open(os.path.join(data, "scenes/level.json")) as f:
                self.assertEqual(f.read(), "scene")
            for rel, text in made.items():
                put(data, rel, text)

        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            status = cli.check("sounds", self.outputs, generate)
        named = [line.split(": ", 1)[1] for line in printed.getvalue().splitlines() if ": data/" in line]
        return status, named

    def test_passes_when_the_generator_makes_what_is_committed(self):
        self.assertEqual(self.run_check({"sounds/a.wav": "a", "sounds/b.wav": "b"}), (0, []))

    def test_reports_each_kind_of_difference(self):
        cases = [
            ("changed bytes", {"sounds/a.wav": "A", "sounds/b.wav": "b"}, ["data/sounds/a.wav differs"]),
            ("a new file", {"sounds/a.wav": "a", "sounds/b.wav": "b", "sounds/c.wav": "c"},
             ["data/sounds/c.wav made but not in data/"]),
            ("a file no longer made", {"sounds/a.wav": "a"}, ["data/sounds/b.wav in data/ but no longer made"]),
            ("an edit of a file read back", {"sounds/a.wav": "a", "sounds/b.wav": "b", "scenes/level.json": "new"},
             ["data/scenes/level.json differs"]),
        ]
        for what, made, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.run_check(made), (1, expected))

    def test_patterns_keep_a_star_inside_one_folder(self):
        for rel, pattern, expected in [("meshes/a/b.gltf", "meshes/**", True), ("meshes/x.json", "meshes/**", True),
                                       ("textures/ads/x.png", "textures/*.png", False),
                                       ("textures/x.png", "textures/*.png", True),
                                       ("levels/level3_locked.png", "levels/level3.png", False)]:
            with self.subTest(rel=rel, pattern=pattern):
                self.assertEqual(cli.matches(rel, [pattern]), expected)


if __name__ == "__main__":
    unittest.main()
