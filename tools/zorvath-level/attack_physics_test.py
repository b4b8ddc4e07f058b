"""zorvath-level attack on small fixture levels: the ground stands where it is drawn, and what falls on a figure
before the first shot hurts it as it would later, while a castle at rest takes no damage from its own weight.

usage: attack_physics_test.py TOOL FIXTURES
"""
import json
import os
import subprocess
import sys
import unittest

TOOL = FIXTURES = None


def attack(level, castle=None):
    args = [TOOL, "attack", os.path.join(FIXTURES, level)]
    if castle:
        args += ["--castle", os.path.join(FIXTURES, castle)]
    done = subprocess.run(args, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(args)}: exit {done.returncode}: {done.stderr}")
    report = json.loads(done.stdout)
    assert report["castle"]["problems"] == [], report["castle"]["problems"]
    return report


class UprightCliff(unittest.TestCase):
    # cliff.svg: flat ground up to x 1050, where the ground rises straight up from y 800 to 500.
    FACE_X, TOP_Y, FOOT_Y = 1050, 500, 800

    def test_a_rock_thrown_at_the_upper_half_of_the_face_stops_there(self):
        landing = attack("cliff.svg")["shots"][0]["landings"][0]
        self.assertEqual(landing["hit"], "ground")
        self.assertLess(landing["x"], self.FACE_X, f"the rock went into the cliff: {landing}")
        self.assertGreater(landing["x"], self.FACE_X - 60, f"the rock stopped short of the face: {landing}")
        self.assertLess(landing["y"], (self.TOP_Y + self.FOOT_Y) / 2, f"the rock met the lower half: {landing}")


class BeforeTheFirstShot(unittest.TestCase):
    # flat.svg: the king stands at x 1200 on flat ground at y 810; the one rock comes down near the camp.

    def test_a_stone_block_falling_from_high_on_the_king_kills_him(self):
        report = attack("flat.svg", "drop.castle")
        king = next(f for f in report["beforeFirstLanding"]["figures"] if f["myName"] == "King")
        self.assertTrue(king["isDead"], king)

    def test_a_castle_built_touching_takes_no_damage_from_its_own_weight(self):
        report = attack("flat.svg", "rest.castle")
        for moment in ("beforeFirstLanding", "end"):
            for piece in report[moment]["pieces"]:
                self.assertEqual((piece["index"], piece["broken"]), (1, False), f"{moment}: {piece}")
                self.assertLess(piece["moved"], 3, f"{moment}: {piece}")
            for figure in report[moment]["figures"]:
                self.assertEqual((figure["index"], figure["isDead"]), (1, False), f"{moment}: {figure}")
        self.assertEqual(report["outcome"], "won")


if __name__ == "__main__":
    TOOL, FIXTURES = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
