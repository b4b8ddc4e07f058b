"""The survey's castles and counts, judged by the game itself through `zorvath-level attack`.

usage: survey_test.py TOOL REPO
"""
import io
import json
import os
import random
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import attacks  # noqa: E402
import castles  # noqa: E402
import report  # noqa: E402
import survey  # noqa: E402

TOOL = ROOT = None
WORKERS = 4


def level_file(n=1):
    return attacks.level_file(ROOT, n)


class Castles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.runner = survey.Runner(TOOL, WORKERS, io.StringIO())
        cls.level = report.read_level(TOOL, level_file())

    @classmethod
    def tearDownClass(cls):
        cls.runner.__exit__()

    def test_a_written_castle_reads_back_and_the_game_counts_its_budget(self):
        pieces = [castles.Piece("stone", 975, 645), castles.Piece("wood", 1170, 622.5, 90, 105),
                  castles.Piece("wood", 945, 607.5, 0, 105)]
        path = self.runner.castle(self.level, pieces)
        shape = lambda p: (p.kind, p.x, p.y, p.rotation, p.length)
        self.assertEqual(sorted(map(shape, castles.read_castle(path))), sorted(map(shape, pieces)))
        played = attacks.play(TOOL, level_file(), path)
        self.assertEqual(played["castle"]["problems"], [])
        self.assertEqual(played["castle"]["pieces"], 3)
        self.assertEqual(played["castle"]["materialLeft"], {"wood": 2, "stone": 7})

    def test_random_castles_are_fair_rest_where_built_and_keep_off_the_figures(self):
        area = report.castle_area(self.level)
        built = [castles.random_castle(self.level, area, random.Random(seed), True) for seed in range(4)]
        reports = self.runner.play([(level_file(), self.runner.castle(self.level, p)) for p in built], "random")
        site = castles.Site(self.level)
        for pieces, played in zip(built, reports):
            self.assertEqual(played["castle"]["problems"], [], [p.name() for p in pieces])
            self.assertEqual(played["castle"]["pieces"], len(pieces))
            for p in pieces:
                self.assertFalse(site.over_figure(p, 0), p.name())
            # A piece that does not rest falls or tips before the first shot comes down.
            for p in played["beforeFirstLanding"]["pieces"]:
                self.assertLess(p["moved"], castles.GRID, (p, [q.name() for q in pieces]))

    def test_the_geometry_judges_a_one_step_move_as_the_game_does(self):
        base = castles.read_castle(os.path.join(ROOT, "assets", "levels", "Scene01.castle"))
        moved = list(castles.one_step_moves(base))
        self.assertEqual(len(moved), 4 * len(base))
        reports = self.runner.play([(level_file(), self.runner.castle(self.level, p)) for _, p in moved], "moves")
        for (what, pieces), played in zip(moved, reports):
            i = next(i for i, (a, b) in enumerate(zip(base, pieces)) if (a.x, a.y) != (b.x, b.y))
            ours = castles.Site(self.level, pieces[:i] + pieces[i + 1:]).fair(pieces[i])
            self.assertEqual(ours, not played["castle"]["problems"], (what, played["castle"]["problems"]))
        # The bottom block of each stack moved down lies in the ground.
        self.assertTrue(any(played["castle"]["problems"] for played in reports))

    def test_an_extra_piece_keeps_its_distance_and_the_budget(self):
        base = castles.read_castle(os.path.join(ROOT, "assets", "levels", "Scene01.castle"))
        area = report.castle_area(self.level)
        for seed in range(20):
            pieces = castles.with_extra_piece(self.level, base, area, random.Random(seed), 60)
            self.assertEqual(len(pieces), len(base) + 1)
            self.assertFalse(castles.Site(self.level).over_figure(pieces[-1], 60), pieces[-1].name())
            self.assertTrue(all(n >= 0 for n in castles.left_over(self.level, pieces).values()))

    def test_the_small_castles_are_every_single_piece_then_pairs(self):
        area = report.castle_area(self.level)
        small = list(castles.small_castles(self.level, area, 60, 120))
        singles = [c for c in small if len(c) == 1]
        pairs = [c for c in small if len(c) == 2]
        # Level 1's kingdom is flat ground: a stone block at every step but where it would stand in a figure.
        stones = {c[0].x for c in singles if c[0].kind == "stone"}
        for x in castles.grid_xs("stone", 0, 0, area, 60):
            in_figure = any(l - 30 < x < r + 30 for _, l, _, r, _ in castles.figures(self.level))
            self.assertEqual(x in stones, not in_figure, x)
        self.assertEqual({(c[0].kind, c[0].rotation) for c in singles}, {("stone", 0), ("wood", 0), ("wood", 90)})
        reports = self.runner.play([(level_file(), self.runner.castle(self.level, c)) for c in singles], "singles")
        for c, played in zip(singles, reports):
            self.assertEqual(played["castle"]["problems"], [], c[0].name())
        self.assertTrue(pairs)
        self.assertTrue(any(b.y < a.y for a, b in pairs), "no piece stacked on another")
        for a, b in pairs:
            self.assertTrue(castles.Site(self.level, [a]).fair(b), (a.name(), b.name()))


class Counts(unittest.TestCase):
    def test_a_shake_counts_the_bare_kingdoms_losses_and_the_reference_castles_wins(self):
        castle = os.path.join(ROOT, "assets", "levels", "Scene01.castle")
        with survey.Runner(TOOL, WORKERS, io.StringIO()) as runner:
            result = survey.shake(runner, level_file(), ["bare", castle], 3, 0)
        self.assertEqual(result["bare"]["runs"], 3)
        self.assertEqual(result["bare"]["wins"], 0)
        self.assertEqual(result["bare"]["lost"], {"king and queen dead": 3})
        # No shake at all: three times the one attack.
        unshaken = attacks.play(TOOL, level_file(), castle)
        self.assertEqual(result[castle]["wins"], 3)
        self.assertEqual(result[castle]["meanScore"], unshaken["score"])

    def test_survivors_are_counted_per_noble_and_guard(self):
        reports = [{"outcome": "won", "score": 300, "coins": 3, "end": {"figures": [
            {"myName": "King", "isDead": False}, {"myName": "Noble", "isDead": alive},
            {"myName": "Guard", "isDead": True}]}} for alive in (False, True, False)]
        reports.append({"outcome": "lost", "lostBy": "three figures dead", "end": {"figures": [
            {"myName": "King", "isDead": True}, {"myName": "Noble", "isDead": True},
            {"myName": "Guard", "isDead": True}]}})
        s = survey.summary(reports)
        self.assertEqual((s["runs"], s["wins"], s["meanScore"], s["meanCoins"]), (4, 3, 300, 3))
        self.assertEqual(s["alive"], {"Noble": 2, "Guard": 0})
        self.assertEqual(s["lost"], {"three figures dead": 1})

    def test_a_survey_of_some_levels_replaces_their_rows_and_keeps_the_others(self):
        head = "| level | castle |\n|---|---|\n"
        tail = "| level | random |\n|---|---|\n"
        old = (head + "| 1 | bare |\n| 1 | Scene01.castle |\n| 2 | bare |\n| 2 | Scene02.old.castle |\n"
               "| 3 | bare |\n\n" + tail + "| 1 | 9 % |\n| 2 | 0 % |\n| 3 | 1 % |\n")
        new = head + "| 2 | bare |\n| 2 | Scene02.castle |\n| 6 | bare |\n\n" + tail + "| 2 | 30 % |\n| 6 | 8 % |\n"
        self.assertEqual(survey.merged_table(old, new, [2, 6]), (
            head + "| 1 | bare |\n| 1 | Scene01.castle |\n| 2 | bare |\n| 2 | Scene02.castle |\n| 3 | bare |\n"
            "| 6 | bare |\n\n" + tail + "| 1 | 9 % |\n| 2 | 30 % |\n| 3 | 1 % |\n| 6 | 8 % |\n"))
        for text, numbers in (("3", [3]), ("1,4", [1, 4]), ("2-5", [2, 3, 4, 5]), ("6-10,1", [1, 6, 7, 8, 9, 10])):
            self.assertEqual(survey.level_numbers(text), numbers)
        for bad in ("", "x", "0", "3-", "-2", "2-1"):
            with self.assertRaises(Exception, msg=bad):
                survey.level_numbers(bad)

    def test_the_command_line_prints_its_counts_as_json(self):
        done = subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "survey.py"), "--tool", TOOL,
                               "--root", ROOT, "--workers", "2", "--json", "shake", "1", "bare", "--runs", "2"],
                              capture_output=True, text=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(json.loads(done.stdout)["bare"]["runs"], 2)
        self.assertIn("2/2 attacks", done.stderr)
        bad = subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "survey.py"), "--tool", TOOL,
                              "--root", ROOT, "--workers", "0", "shake", "1", "bare"], capture_output=True, text=True)
        self.assertEqual(bad.returncode, 2)


if __name__ == "__main__":
    TOOL, ROOT = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
