"""The game as a screen of 2 pixels a point shows it (zorvath --headless --pixel-scale 2): the pictures that
have twins are drawn from them, everything stands where it stands at 1x, and the picture is the 1x one,
sharper.

usage: hidpi_headless_test.py ZORVATH
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

import numpy
from PIL import Image

GAME = None

# A guard against a hang only.
GUARD_SECONDS = 300

# The level list of a first launch through its help pages, the options window over it (drawn, text and all,
# without pictures), then level 1 with its toolbar up.
SCRIPT = """\
{help_taps}screenshot {out}/levels.png
dump
key o
screenshot {out}/options.png
dump
key escape
tap 277 250
wait 3000
screenshot {out}/game.png
dump
"""


def play(scale, folder):
    out = os.path.join(folder, f"at{scale}")
    os.makedirs(out)
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(out, "config"), SDL_AUDIODRIVER="dummy")
    script = SCRIPT.format(help_taps="tap 835 320\n" * 7, out=out)
    run = subprocess.run([GAME, "--headless", "--script", "-", "--pixel-scale", str(scale), "--data-dir",
                          os.path.join(out, "data")], input=script, capture_output=True, text=True, env=env,
                         timeout=GUARD_SECONDS)
    if run.returncode != 0:
        raise AssertionError(f"exit {run.returncode}: {run.stderr}")
    dumps = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    shots = {name: os.path.join(out, name + ".png") for name in ("levels", "options", "game")}
    return dumps, shots


def size(path):
    with Image.open(path) as picture:
        return picture.size


def pixels(path, halve=False):
    with Image.open(path) as picture:
        rgb = picture.convert("RGB")
    return numpy.asarray(rgb.reduce(2) if halve else rgb, dtype=numpy.int16)


def difference(a, b):
    """The mean difference of the two pictures, over every channel of every pixel, 0 to 255."""
    return float(numpy.abs(a - b).mean())


class HiDpiHeadless(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.dumps1, cls.shots1 = play(1, cls.folder.name)
        cls.dumps2, cls.shots2 = play(2, cls.folder.name)


    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_the_twins_are_drawn_at_2x_only(self):
        self.assertEqual([d["pictures"]["density"] for d in self.dumps1], [1, 1, 1])
        self.assertEqual([d["pictures"]["density"] for d in self.dumps2], [2, 2, 2])
        for d in self.dumps1:
            self.assertEqual(d["pictures"]["fromTwins"], [])
        levels, _, game = (set(d["pictures"]["fromTwins"]) for d in self.dumps2)
        # The list's backdrop, panel and buttons; the toolbar's buttons.
        self.assertLessEqual({"LevelsScreenBG.jpg", "LevelsPanel.png", "Icon_Help.png", "Icon_Levels_Blank.png"},
                             levels)
        self.assertLessEqual({"Icon_Wood.png", "Icon_Play.png", "Icon_ToLevels.png"}, game - levels)
        # The world's pictures have no twins.
        self.assertFalse({name for name in game if name.startswith(("Char_", "Stone_", "Viking"))})

    def test_everything_stands_where_it_stands_at_1x(self):
        for one, two in zip(self.dumps1, self.dumps2):
            self.assertEqual(dict(one, pictures=None), dict(two, pictures=None))

    def test_the_picture_is_the_1x_picture_twice_as_large(self):
        apart = difference(pixels(self.shots1["levels"]), pixels(self.shots1["options"]))
        for name in self.shots1:
            with self.subTest(name):
                self.assertEqual(size(self.shots1[name]), (960, 640))
                self.assertEqual(size(self.shots2[name]), (1920, 1280))
                alike = difference(pixels(self.shots1[name]), pixels(self.shots2[name], halve=True))
                # Halved, the 2x picture differs from the 1x one by the finer drawing of edges only: far
                # less than two screens differ from each other.
                self.assertLess(alike, 4)
                self.assertLess(alike * 5, apart)


if __name__ == "__main__":
    GAME = sys.argv.pop(1)
    unittest.main()
