"""zorvath-level attack: its exit statuses and the JSON it prints.

usage: attack_test.py TOOL LEVEL.svg   (a level named SceneNN.svg with a king, a queen and room to build)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOL = LEVEL = None
ENDINGS = {"stuck", "exploded", "came to rest", "fell fast", "left the world", "lost", "every piece done"}


def run(*args):
    done = subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def castle_file(folder, name, record):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        json.dump(record, f)
    return path


class Usage(unittest.TestCase):
    def test_bad_command_lines_exit_2(self):
        for args in [["attack"], ["attack", LEVEL, LEVEL], ["attack", LEVEL, "--castle"],
                     ["attack", LEVEL, "--frobnicate", "x"], ["attack", "--castle", "x.castle"]]:
            code, out, err = run(*args)
            self.assertEqual(code, 2, args)
            self.assertIn("usage:", err, args)
            self.assertEqual(out, "", args)


class DoesNotLoad(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def expect_failure(self, args, reason):
        code, out, err = run("attack", *args)
        self.assertEqual(code, 1, args)
        self.assertEqual(out, "", args)
        self.assertIn(reason, err, args)

    def test_a_missing_level(self):
        self.expect_failure([os.path.join(self.folder, "Scene07.svg")], "no level file")

    def test_a_level_that_is_no_level(self):
        broken = os.path.join(self.folder, "Scene02.svg")
        with open(broken, "w") as f:
            f.write("<svg><g id='ground'/></svg>")
        code, out, err = run("attack", broken)
        self.assertEqual(code, 1)
        self.assertTrue(err.strip(), "the reason is told")

    def test_castles_that_do_not_load(self):
        not_json = os.path.join(self.folder, "a.castle")
        with open(not_json, "w") as f:
            f.write("track = 1,2")
        cases = [
            (os.path.join(self.folder, "none.castle"), "cannot read the castle"),
            (not_json, "not a JSON object"),
            (castle_file(self.folder, "b.castle", {"blocks": "@900,600$1:1:0:3^@oops@"}), "can be read"),
            (castle_file(self.folder, "c.castle", {"track": 5}), "must be a text"),
            (castle_file(self.folder, "d.castle", {"material:gold": 3}), "no key of a level record"),
            (castle_file(self.folder, "e.castle", {"material:wood": 2.5}), "whole number"),
            # Numbers the records can hold but the game cannot simulate, named with their value.
            (castle_file(self.folder, "f.castle", {"blocks": "@1e308,600$1:1:0:3^@"}),
             '"blocks": piece 1: x 1e+308 is outside the range the game can simulate, -10000.0 to 10000.0'),
            (castle_file(self.folder, "g.castle", {"track": "900,600$1:1:1e300:0:105^:#"}),
             '"track": piece 1: rotation 1e+300 is outside the range the game can simulate'),
            (castle_file(self.folder, "h.castle", {"blocks": "@900,600$1:1:0:3^-1e30,5$1:0#@"}),
             '"blocks": piece 1, history entry 1: x -1e+30 is outside the range'),
            (castle_file(self.folder, "i.castle", {"material:stone": 1e12}), '"material:stone" is 1000000000000.0, not between'),
            (self.folder, "is not a regular file"),
        ]
        for castle, reason in cases:
            self.expect_failure([LEVEL, "--castle", castle], reason)


class Attack(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        level = json.loads(run("check", LEVEL)[1])
        figures = level["king"] + level["queen"] + level.get("noble", []) + level.get("soldier", [])
        ground = level["king"][0]["y"]
        # Stone blocks left and right of the figures, one more on the left one, a plank on the ground further
        # right: a castle the editor allows on a level that leaves room for a block either side of its figures.
        left = min(f["x"] for f in figures) - 60
        right = max(f["x"] for f in figures) + 60
        cls.castle = castle_file(cls.folder, "good.castle", {
            "track": f"{right + 90:g},{ground - 7.5:g}$4:1:0:0:105^:#",
            "blocks": f"@{left:g},{ground - 30:g}$1:1:0:3^@{left:g},{ground - 90:g}$2:1:0:3^@"
                      f"{right:g},{ground - 30:g}$3:1:0:3^@",
            "undoids": "",
            "material:wood": level["nWood"] - 1, "material:stone": level["nStoneBlocks"] - 3})
        cls.overlapping = castle_file(cls.folder, "overlap.castle", {
            "blocks": f"@{left:g},{ground - 30:g}$1:1:0:3^@{left + 20:g},{ground - 30:g}$2:1:0:3^@",
            "material:stone": level["nStoneBlocks"] - 2})
        cls.unpaid = castle_file(cls.folder, "unpaid.castle", {
            "blocks": f"@{left:g},{ground - 30:g}$1:1:0:3^@", "material:stone": level["nStoneBlocks"]})
        # Level 1 offers no barrels: a barrel counter is wrong whatever it says, like a wrong stone counter.
        assert level["nBarrels"] == -1
        cls.miscounted = castle_file(cls.folder, "miscounted.castle", {
            "blocks": f"@{left:g},{ground - 30:g}$1:1:0:3^@", "material:stone": level["nStoneBlocks"],
            "material:barrel": 3})
        cls.armory = level["armory"]
        cls.stones = level["nStoneBlocks"]
        cls.screenshot = os.path.join(cls.folder, "end.png")
        code, out, err = run("attack", LEVEL, "--castle", cls.castle, "--screenshot", cls.screenshot)
        assert code == 0, err
        cls.report = json.loads(out)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_the_outcome_as_the_game_stores_it(self):
        r = self.report
        self.assertIn(r["outcome"], ("won", "lost"))
        if r["outcome"] == "won":
            self.assertIsInstance(r["score"], (int, float))
            self.assertGreaterEqual(r["materialPercentage"], 0)
            self.assertIn(r["coins"], (0, 1, 2, 3))
            self.assertNotIn("lostBy", r)
        else:
            self.assertIsNone(r["score"])
            self.assertIn(r["lostBy"], ("king and queen dead", "three figures dead"))
        self.assertGreater(r["frames"], r["attackFrames"])
        self.assertGreater(r["attackFrames"], 60 * len(self.armory))
        self.assertGreaterEqual(r["wallSeconds"], 0)

    def test_every_shot_in_firing_order(self):
        shots = self.report["shots"]
        self.assertLessEqual(len(shots), len(self.armory))
        if self.report["outcome"] == "won":
            self.assertEqual(len(shots), len(self.armory))
        for n, (shot, entry) in enumerate(zip(shots, self.armory), 1):
            self.assertEqual(shot["number"], n)
            self.assertEqual(shot["type"], entry["name"])
            self.assertEqual(shot["split"], entry["split"])
            self.assertIn(shot["ended"], ENDINGS)
            self.assertGreater(shot["frames"], 0)
            self.assertLessEqual(len(shot["landings"]), shot["split"])
            for landing in shot["landings"]:
                self.assertGreaterEqual(landing["frame"], shot["releasedFrame"])
                self.assertTrue(landing["hit"])
            for key in ("broke", "cracked", "killed", "hurt"):
                self.assertIsInstance(shot[key], list)
        releases = [s["releasedFrame"] for s in shots]
        self.assertEqual(releases, sorted(releases))

    def test_the_castle_and_its_damage(self):
        r = self.report
        self.assertEqual(r["castle"]["pieces"], 4)
        self.assertEqual(r["castle"]["problems"], [])
        self.assertEqual(sorted(p["kind"] for p in r["end"]["pieces"]), ["stone", "stone", "stone", "wood"])
        self.assertEqual({f["myName"] for f in r["end"]["figures"]} >= {"King", "Queen"}, True)
        before = r["beforeFirstLanding"]
        self.assertGreater(before["frame"], 0)
        self.assertTrue(all(p["index"] == 1 and not p["broken"] for p in before["pieces"]))
        broken = {p["id"] for p in r["end"]["pieces"] if p["broken"]}
        told = {b["id"] for s in r["shots"] for b in s["broke"]}
        self.assertEqual(broken, told, "every broken piece is told by the shot that broke it")
        dead = sorted(f["myName"] for f in r["end"]["figures"] if f["isDead"])
        self.assertEqual(dead, sorted(k for s in r["shots"] for k in s["killed"]))

    def test_the_same_attack_every_time(self):
        code, out, _ = run("attack", LEVEL, "--castle", self.castle)
        self.assertEqual(code, 0)
        again = json.loads(out)
        for r in (again, dict(self.report)):
            r.pop("wallSeconds")
        self.assertEqual(again, {k: v for k, v in self.report.items() if k != "wallSeconds"})

    def test_a_castle_the_editor_would_not_allow_is_told(self):
        code, out, _ = run("attack", LEVEL, "--castle", self.overlapping)
        self.assertEqual(code, 0)
        problems = json.loads(out)["castle"]["problems"]
        self.assertTrue(any("overlaps" in p for p in problems), problems)
        self.assertTrue(any("not where the editor's grid" in p for p in problems), problems)
        code, out, _ = run("attack", LEVEL, "--castle", self.unpaid)
        self.assertEqual(code, 0)
        budget = self.stones
        self.assertEqual(json.loads(out)["castle"]["problems"],
                         [f"the record leaves {budget} stone, the budget {budget - 1}"])
        code, out, _ = run("attack", LEVEL, "--castle", self.miscounted)
        self.assertEqual(code, 0)
        self.assertEqual(json.loads(out)["castle"]["problems"],
                         [f"the record leaves {budget} stone, the budget {budget - 1}",
                          "the record leaves 3 barrel, a kind the level does not offer"])

    def test_no_castle_and_a_level_of_any_name(self):
        other = os.path.join(self.folder, "my level.svg")
        shutil.copy(LEVEL, other)
        code, out, _ = run("attack", other)
        self.assertEqual(code, 0)
        r = json.loads(out)
        self.assertEqual(r["levelNumber"], 1)
        self.assertEqual(r["castle"]["pieces"], 0)
        self.assertEqual(r["end"]["pieces"], [])

    def test_the_end_view_is_a_picture(self):
        with open(self.screenshot, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


if __name__ == "__main__":
    TOOL, LEVEL = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
