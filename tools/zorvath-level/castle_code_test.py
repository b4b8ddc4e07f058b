"""zorvath-level attack --castle-code: a code plays as its castle, and a bad one is refused with its reason.

The codes are made here from the format as docs/levels.md tells it, not by the game, so that the game's
reader is checked against the written format.

usage: castle_code_test.py TOOL LEVELS_DIR FULL_BUDGET.castle   (LEVELS_DIR holds Scene05.svg and .castle)
"""
import base64
import json
import os
import random
import re
import subprocess
import sys
import unittest
import zlib

TOOL = LEVELS = FULL_BUDGET = None


def make_code(level, track, blocks):
    """A code of the pieces without their ids, as the game makes one."""
    track, blocks = (re.sub(r"\$[0-9]+:", "$:", text) for text in (track, blocks))
    body = bytes([1]) + level.to_bytes(2, "big") + zlib.compress(f"{track}\n{blocks}".encode(), 9)
    return base64.urlsafe_b64encode(body + zlib.crc32(body).to_bytes(4, "big")).rstrip(b"=").decode()


def castle(path):
    with open(path) as f:
        return json.load(f)


def attack(*args):
    done = subprocess.run([TOOL, "attack", os.path.join(LEVELS, "Scene05.svg"), *args], capture_output=True,
                          timeout=300)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def comparable(report):
    del report["castle"]["file"], report["castle"]["code"], report["wallSeconds"]
    return report


class CastleCode(unittest.TestCase):
    def test_a_code_plays_as_its_castle_file(self):
        full = castle(FULL_BUDGET)
        code = make_code(5, full["track"], full["blocks"])
        self.assertLess(len(code), 300)
        status, out, err = attack("--castle-code", code)
        self.assertEqual(status, 0, err)
        from_code = json.loads(out)
        self.assertEqual(from_code["castle"]["code"], code)
        self.assertEqual(from_code["castle"]["problems"], [])
        status, out, err = attack("--castle", FULL_BUDGET)
        self.assertEqual(status, 0, err)
        self.assertEqual(comparable(from_code), comparable(json.loads(out)))

    def test_bad_codes_are_refused_with_their_reason(self):
        full, lean = castle(FULL_BUDGET), castle(os.path.join(LEVELS, "Scene05.castle"))
        good = make_code(5, full["track"], full["blocks"])
        first_block = lean["blocks"][: lean["blocks"].index("@", 1) + 1]
        noise = random.Random(35)
        cases = [
            ("empty", "", "The castle code is empty."),
            ("truncated", good[: len(good) * 2 // 3], "The castle code is incomplete or damaged"),
            ("wrong level", make_code(4, full["track"], full["blocks"]), "is for level 4, not level 5."),
            ("over budget", make_code(5, full["track"], full["blocks"] + "1650,600$:1:0:3^@"),
             "9 stone built of a budget of 8"),
            ("overlapping pieces", make_code(5, lean["track"], first_block + lean["blocks"][1:]),
             "overlaps a piece, a figure or the restrict line"),
            ("random bytes", bytes(noise.randrange(1, 256) for _ in range(300)), "holds characters that no code has"),
            ("random letters", "".join(noise.choice("ABCxyz019-_") for _ in range(300)),
             "The castle code is incomplete or damaged"),
            # The longest word a command line passes on Linux is 128 KB; the game's paste takes the megabyte.
            ("far too long", "A" * 100000, "far too long to be a castle code"),
        ]
        for what, code, message in cases:
            with self.subTest(what):
                status, out, err = attack("--castle-code", code)
                self.assertEqual(status, 1, err)
                self.assertEqual(out, "")
                self.assertIn(message, err)


if __name__ == "__main__":
    TOOL, LEVELS, FULL_BUDGET = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
