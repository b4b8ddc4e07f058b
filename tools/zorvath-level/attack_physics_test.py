"""zorvath-level attack on small fixture levels: the ground stands where it is drawn.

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


if __name__ == "__main__":
    TOOL, FIXTURES = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
