"""Hostile and unlucky inputs through the real entry points: the level reader (zorvath-level check), the attack
tool with its castle files, and the game's start (its configuration file, its script, its level files, its data
folder). Each case must end with its clear message and its documented exit status; none may abort.

usage: hostile_inputs_test.py ZORVATH ZORVATH_LEVEL ASSETS_DIR
"""
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import unittest

GAME = LEVEL_TOOL = ASSETS = None

# A guard against a hang only; time and memory are measured apart from the tests.
GUARD_SECONDS = 120

LEVEL = """<svg>
<g id="ground"><polygon points="{ground} "/></g>
<g id="material"><g id="wood"><text>4</text></g></g>
<g id="king">{king}</g>
<g id="queen"><circle cx="1110" cy="675"/></g>
<g id="barbarian"><circle cx="{camp}" cy="690"/></g>
<g id="armory"><circle name="rock" ximp="{ximp}" yimp="-33"/></g>
{extra}</svg>
"""


def level(ground="0,690 1650,690 1650,960 0,960", king='<circle cx="1035" cy="675"/>', camp="225", ximp="40",
          extra=""):
    return LEVEL.format(ground=ground, king=king, camp=camp, ximp=ximp, extra=extra)


def sparse_100_mb(path):
    with open(path, "wb") as f:
        f.truncate(100 * 1024 * 1024)


def run(args, env=None):
    full = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    full.update(env or {})
    done = subprocess.run(args, capture_output=True, text=True, errors="replace", env=full, timeout=GUARD_SECONDS)
    return done.returncode, done.stdout, done.stderr


class Hostile(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def path(self, name):
        return os.path.join(self.folder, name)

    def file(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)
        return self.path(name)

    def fifo(self, name):
        os.mkfifo(self.path(name))
        return self.path(name)

    def zero(self, name):
        os.symlink("/dev/zero", self.path(name))
        return self.path(name)

    def expect(self, args, status, told, env=None, stream="err"):
        code, out, err = run(args, env)
        self.assertGreaterEqual(code, 0, f"{args} ended by signal {-code}: {err[-2000:]}")
        self.assertNotEqual(code, 128 + signal.SIGABRT, f"{args} aborted: {err[-2000:]}")
        self.assertEqual(code, status, f"{args}: {err[-2000:]}")
        self.assertIn(told, err if stream == "err" else out, args)
        return out

    def test_level_files(self):
        million_kings = '<circle cx="1035" cy="675"/>' * 1_000_000
        cases = [
            ("ground at 1e308", self.file("a.svg", level(ground="0,690 1e308,690 0,960")),
             'point "1e+308,690.0" is outside the range the game can simulate, -10000 to 10000'),
            ("king at -1e308", self.file("b.svg", level(king='<circle cx="-1e308" cy="675"/>')),
             'attribute "cx" "-1e308" is outside the range'),
            ("camp at 1e308", self.file("c.svg", level(camp="1e308")), 'attribute "cx" "1e308" is outside the range'),
            ("impulse of 1e30", self.file("d.svg", level(ximp="1e30")), "-1000 to 1000"),
            ("sixty kings", self.file("e.svg", level(king='<circle cx="1035" cy="675"/>' * 60)),
             "more than 50 figures in the group"),
            ("a million kings", self.file("f.svg", level(king=million_kings)), "is larger than 4 MB"),
            ("deeply nested", self.file("g.svg", level(extra="<a>" * 100000 + "</a>" * 100000)),
             "nested deeper than 32 levels"),
            ("ten thousand elements", self.file("h.svg", level(extra="<a/>" * 20000)), "more than 10000 elements"),
            ("/dev/zero", self.zero("i.svg"), "is not a regular file"),
            ("a FIFO", self.fifo("j.svg"), "is not a regular file"),
            ("a folder", self.folder, "is not a regular file"),
        ]
        for name, file, told in cases:
            with self.subTest(name):
                self.expect([LEVEL_TOOL, "check", file], 1, told)

    def test_castle_files(self):
        good = self.file("Scene01.svg", level())
        far = json.dumps({"blocks": "@1e308,600$1:1:0:3^@"})
        cases = [
            ("a piece at 1e308", self.file("a.castle", far), '"blocks": piece 1: x 1e+308 is outside the range'),
            ("/dev/zero", self.zero("b.castle"), "is not a regular file"),
            ("a FIFO", self.fifo("c.castle"), "is not a regular file"),
            ("5 MB", self.file("d.castle", " " * (5 * 1024 * 1024)), "is larger than 4 MB"),
        ]
        for name, castle, told in cases:
            with self.subTest(name):
                self.expect([LEVEL_TOOL, "attack", good, "--castle", castle], 1, told)
        with self.subTest("a level at 1e308"):
            self.expect([LEVEL_TOOL, "attack", self.file("Scene02.svg", level(camp="1e308"))], 1, "outside the range")

    def game(self, script, config=None, data=None, assets=None):
        env = {"XDG_CONFIG_HOME": self.path("config"), "XDG_STATE_HOME": self.path("state")}
        if config is not None:
            os.makedirs(self.path("config/zorvath"), exist_ok=True)
            target = self.path("config/zorvath/zorvath.conf")
            if os.path.lexists(target):
                os.remove(target)
            if callable(config):
                config(target)
            else:
                with open(target, "w") as f:
                    f.write(config)
        script_file = script if os.path.exists(script) else self.file("script.txt", script)
        args = [GAME, "--headless", "--script", script_file, "--data-dir", data or self.path("data"),
                "--assets-dir", assets or ASSETS]
        return args, env

    def test_the_games_start(self):
        dump = "wait 100\ndump\n"
        cases = [
            ("config linked to /dev/zero", lambda t: os.symlink("/dev/zero", t), "is not a regular file"),
            ("config a FIFO", lambda t: os.mkfifo(t), "is not a regular file"),
            ("config of 100 MB", sparse_100_mb, "is larger than 256 kB"),
            ("a line of 100 kB", "gamePage = " + "x" * (100 * 1024) + "\n", "is longer than 4096 characters"),
        ]
        for name, config, told in cases:
            with self.subTest(name):
                args, env = self.game(dump, config)
                out = self.expect(args, 0, told, env)
                self.assertIn(told, " ".join(json.loads(out)["errors"]))
                code, _, err = run(args, env)
                self.assertLess(len(err), 10000, "a bad line is quoted cut short")

        scripts = [
            ("an unknown key", "key nosuchkey\n", "line 1: \"nosuchkey\" is no key name"),
            ("alert 0", "wait 10\nalert 0\n", "line 2: a button lies between 1 and 1000"),
            ("a FIFO", self.fifo("script.fifo"), "is not a regular file"),
            ("/dev/zero", self.zero("script.zero"), "is not a regular file"),
        ]
        for name, script, told in scripts:
            with self.subTest(name):
                args, env = self.game(script)
                self.expect(args, 2, told, env)

    def test_a_level_the_game_cannot_simulate(self):
        assets = self.path("assets")
        os.mkdir(assets)
        for name in os.listdir(ASSETS):
            os.symlink(os.path.join(ASSETS, name), os.path.join(assets, name))
        os.remove(os.path.join(assets, "Scene01.svg"))
        with open(os.path.join(assets, "Scene01.svg"), "w") as f:
            f.write(level(camp="1e308"))
        # Past the help slideshow into level 1, then the start button: the level never loads, nothing aborts.
        args, env = self.game("tap 835 320\n" * 7 + "tap 277 250\nwait 2000\ntap 129 43\nwait 1000\ndump\n",
                              assets=assets)
        out = self.expect(args, 0, "", env)
        self.assertIn("outside the range the game can simulate", " ".join(json.loads(out)["errors"]))

    def test_the_data_folder(self):
        data = self.path("data")
        os.mkdir(data)
        store = os.path.join(data, "zorvath.sqlite3")
        foreign = sqlite3.connect(store)
        foreign.execute("CREATE TABLE recipes(name TEXT)")
        foreign.execute("INSERT INTO recipes VALUES ('soup')")
        foreign.commit()
        foreign.close()
        with open(store, "rb") as f:
            original = f.read()
        args, env = self.game("wait 100\ndump\n", data=data)
        out = self.expect(args, 0, "", env)
        messages = [a["message"] for a in json.loads(out)["alerts"]]
        self.assertTrue(any("another program's database" in m for m in messages), messages)
        aside = [n for n in os.listdir(data) if n.startswith("zorvath.sqlite3.corrupt-")]
        self.assertEqual(len(aside), 1, os.listdir(data))
        with open(os.path.join(data, aside[0]), "rb") as f:
            self.assertEqual(f.read(), original, "the other program's file is moved aside untouched")

        other = self.path("other")
        os.makedirs(os.path.join(other, "zorvath.lock"))
        args, env = self.game("wait 100\ndump\n", data=other)
        out = self.expect(args, 0, "", env)
        messages = [a["message"] for a in json.loads(out)["alerts"]]
        self.assertTrue(any("cannot be made" in m and "Progress cannot be saved" in m for m in messages), messages)
        self.assertFalse(os.path.exists(os.path.join(other, "zorvath.sqlite3")), "nothing is saved without the lock")


if __name__ == "__main__":
    GAME, LEVEL_TOOL, ASSETS = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
