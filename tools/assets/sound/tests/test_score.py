"""The score reader: pitches, chords, bar arithmetic and the form."""
import os
import runpy
import unittest

from soundgen import score

HEAD = "tempo 120\nunit 8\nbar 4\n"
SCORES = os.path.join(os.path.dirname(__file__), "..", "scores")


def parse(body):
    return score.parse(HEAD + body)


class PitchTest(unittest.TestCase):
    def test_note_names(self):
        for text, key in [("C4", 60), ("A4", 69), ("F#5", 78), ("Bb3", 58), ("C-1", 0),
                          ("B#3", 60), ("G9", 127)]:
            with self.subTest(text=text):
                self.assertEqual(score.note_key(text), key)

    def test_bad_notes(self):
        for text in ["H4", "C#", "c4", "G#9", "D44", ""]:
            with self.subTest(text=text), self.assertRaises(score.ScoreError):
                score.note_key(text)

    def test_chord_degrees(self):
        degrees = ["1", "3", "5", "8", "10", "12", "15"]
        for symbol, keys in [("Dm", [50, 53, 57, 62, 65, 69, 74]),
                             ("G", [55, 59, 62, 67, 71, 74, 79]),
                             ("A5", [57, 64, 64, 69, 76, 76, 81]),
                             ("C#m", [49, 52, 56, 61, 64, 68, 73])]:
            with self.subTest(symbol=symbol):
                self.assertEqual(score.chord_tones(symbol, 3, degrees), keys)
        with self.assertRaises(score.ScoreError):
            score.chord_tones("Dmaj9", 3, ["1"])
        with self.assertRaises(score.ScoreError):
            score.chord_tones("D", 3, ["7"])


class ParseTest(unittest.TestCase):
    def test_melody_times_lengths_and_comments(self):
        s = parse("part p melody velocity=80\n"
                  "section A  # the only one\n"
                  "p | C4:2 F#4 r | D4+A4:3 G4! |  # sharps are not comments\n"
                  "form A\n")
        got = [(n.start, n.length, n.key) for n in s.notes]
        self.assertEqual(got, [(0, 2, 60), (2, 1, 66), (4, 3, 62), (4, 3, 69), (7, 1, 67)])
        self.assertEqual(s.length, 8)
        accent = [n.velocity for n in s.notes if n.key == 67][0]
        plain = [n.velocity for n in s.notes if n.key == 66][0]
        self.assertGreaterEqual(accent - plain, 8)  # +20, less the humanising spread

    def test_hold_extends_across_the_bar(self):
        s = parse("part p melody\nsection A\np | r:2 D5+A4:2 | -:3 r |\nform A\n")
        self.assertEqual(sorted((n.start, n.length, n.key) for n in s.notes),
                         [(2, 5, 69), (2, 5, 74)])

    def test_form_repeats_sections_in_order(self):
        s = parse("part p melody\nsection A\np | C4:4 |\nsection B\np | D4:4 | E4:4 |\n"
                  "form A B A\n")
        self.assertEqual([(n.start, n.key) for n in s.notes],
                         [(0, 60), (4, 62), (8, 64), (12, 60)])
        self.assertEqual(s.length, 16)

    def test_chords_follow_the_pattern_and_share_the_bar(self):
        s = parse('part l chords octave=3 pattern="1 5+8"\nsection A\nl | Dm G | C:3 r |\nform A\n')
        self.assertEqual([(n.start, n.key) for n in s.notes],
                         [(0, 50), (1, 57), (1, 62), (2, 55), (3, 62), (3, 67),
                          (4, 48), (5, 55), (5, 60), (6, 48)])

    def test_drums_map_characters_to_keys(self):
        s = parse('part d drums hits="B=36:100 t=54:40"\nsection A\nd | B.t. |\nform A\n')
        self.assertEqual([(n.start, n.key, n.channel) for n in s.notes], [(0, 36, 9), (2, 54, 9)])

    def test_channels_skip_the_drum_channel(self):
        parts = "".join(f"part p{i} melody\n" for i in range(11))
        s = parse(parts + "section A\np0 | C4:4 |\nform A\n")
        self.assertNotIn(9, [p.channel for p in s.parts.values()])
        self.assertEqual(len({p.channel for p in s.parts.values()}), 11)

    def test_faults_name_their_line(self):
        cases = [
            ("part p melody\nsection A\np | C4:3 |\nform A\n", "line 6: bar 1 of p in A lasts 3"),
            ("part p melody\nsection A\nq | C4:4 |\nform A\n", "line 6: unknown part 'q'"),
            ("part p melody\nsection A\np | C4:4 |\nform A Z\n", "form names an unknown section 'Z'"),
            ("part p melody\npart q melody\nsection A\np | C4:4 |\nq | C4:4 | C4:4 |\nform A\n",
             "differ in bar count"),
            ('part d drums hits="B=36"\nsection A\nd | B.x. |\nform A\n', "drum 'x'"),
            ("part p melody\nsection A\np | - C4:3 |\nform A\n", "'-' holds nothing"),
            ("part p melody\nsection A\np | C4:0 C4:4 |\nform A\n", "bad length"),
            ("part p melody\nsection A\np | C4:4 |\n", "no form"),
            ("part p flute\n", "part kind"),
            ("p | C4:4 |\n", "bars outside a section"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(score.ScoreError) as caught:
                    parse(text)
                self.assertIn(message, str(caught.exception))

    def test_velocities_repeat_for_a_seed(self):
        text = HEAD + "part p melody\nsection A\np | C4 D4 E4 F4 |\nform A A\n"
        velocities = [n.velocity for n in score.parse(text, seed=3).notes]
        self.assertEqual(velocities, [n.velocity for n in score.parse(text, seed=3).notes])
        self.assertTrue(all(1 <= v <= 127 for v in velocities))


class GameScoresTest(unittest.TestCase):
    def load(self, name):
        return score.parse(runpy.run_path(os.path.join(SCORES, name))["SCORE"])

    def test_background_music_is_over_a_minute(self):
        s = self.load("background_music.py")
        self.assertGreaterEqual(s.length * s.seconds_per_unit, 60.0)
        self.assertLess(s.length * s.seconds_per_unit, 90.0)

    def test_the_music_starts_and_ends_on_d(self):
        s = self.load("background_music.py")
        first = [n.key % 12 for n in s.notes if n.start == 0]
        last_start = max(n.start for n in s.notes if n.channel != 9)
        last = [n.key % 12 for n in s.notes if n.start == last_start and n.channel != 9]
        self.assertIn(2, first)
        self.assertEqual(set(last) - {2, 9}, set())  # D and A: a bare fifth, no third

    def test_fanfare_is_short(self):
        s = self.load("fanfare.py")
        self.assertLess(s.length * s.seconds_per_unit, 4.0)


if __name__ == "__main__":
    unittest.main()
