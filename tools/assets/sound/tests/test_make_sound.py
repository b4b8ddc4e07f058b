"""End to end: the manifest makes every sound the game plays, each one fit to
ship, and a second run makes only what changed."""
import contextlib
import io
import json
import os
import shutil
import subprocess
import tempfile
import unittest

import numpy as np

import make_sound
from soundgen import encode, rules

# Every sound file the game asks for by name.
GAME_SOUNDS = {
    "click.mp3", "poof.mp3", "stone.mp3", "large-stone.mp3", "brick-break.mp3",
    "barrel-break.mp3", "wood-snap.mp3", "object-hits-ground.mp3", "mace-sticks-to-wall.mp3",
    "explosion.mp3", "fuse.mp3", "cow.mp3", "chicken.mp3", "king-hurt.mp3", "queen-hurt.mp3",
    "noble-1-hurt.mp3", "noble-2-hurt.mp3", "noble-3-hurt.mp3", "noble-4-hurt.mp3",
    "noble-5-hurt.mp3", "fanfare.mp3", "barbarians.mp3", "zorvath-stretch.mp3",
    "zorvath-release.mp3", "figure-fallen.mp3",
}
MUSIC = "background-music.mp3"
# Sounds that answer a blow: their loudest moment comes right after it.
HITS = {"click.mp3", "stone.mp3", "large-stone.mp3", "brick-break.mp3", "barrel-break.mp3",
        "wood-snap.mp3", "object-hits-ground.mp3", "mace-sticks-to-wall.mp3", "explosion.mp3"}


def quiet(fn, *args):
    with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
        return fn(*args)


def decode(path, folder):
    wav = os.path.join(folder, os.path.basename(path) + ".wav")
    subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
    return encode.read_wav(wav)


def db(value):
    return 20 * np.log10(value + 1e-12)


class ManifestTest(unittest.TestCase):
    def test_every_game_sound_and_the_music_is_listed_once(self):
        with open(make_sound.MANIFEST, encoding="utf-8") as f:
            names = [e["name"] for e in json.load(f)]
        self.assertEqual(len(names), len(set(names)))
        self.assertEqual(set(names), GAME_SOUNDS | {MUSIC})

    def test_entries_are_well_formed_and_their_sources_exist(self):
        by_name = make_sound.load_manifest(make_sound.MANIFEST)
        self.assertEqual(by_name[MUSIC]["kind"], "music")
        for name, entry in by_name.items():
            with self.subTest(name=name):
                for path in rules.inputs(entry, make_sound.ROOT):
                    self.assertTrue(os.path.exists(path), path)
                if entry["kind"] == "sound":
                    self.assertIn(name, GAME_SOUNDS)

    def test_a_bad_entry_is_refused_with_its_name(self):
        for entry, message in [({"name": "a.wav", "kind": "sound", "rule": "synth"}, "end in .mp3"),
                               ({"name": "a.mp3", "kind": "sound", "rule": "copy"}, "rule"),
                               ({"name": "a.mp3", "kind": "sound", "rule": "synth",
                                 "recipe": "kazoo", "source": "x"}, "unknown recipe 'kazoo'")]:
            with self.subTest(message=message), self.assertRaises(rules.RuleError) as caught:
                rules.check(entry)
            self.assertIn(message, str(caught.exception))


class GeneratedSoundsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="zorvath-sounds-")
        cls.out = os.path.join(cls.tmp, "assets")
        cls.status = quiet(make_sound.main, ["--out", cls.out, "--all", "--jobs", "2"])
        cls.decoded = {name: decode(os.path.join(cls.out, name), cls.tmp)
                       for name in GAME_SOUNDS | {MUSIC}}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_generation_succeeds(self):
        self.assertEqual(self.status, 0)

    def test_levels_are_normalised_without_clipping(self):
        for name, (x, rate) in self.decoded.items():
            with self.subTest(name=name):
                self.assertEqual(rate, 44100)
                peak = db(np.max(np.abs(x)))
                self.assertLess(peak, -0.3)
                self.assertGreater(peak, -7.0)
                self.assertLess(abs(np.mean(x)), 0.01)

    def test_effects_are_short_and_end_in_silence(self):
        for name in GAME_SOUNDS:
            x, rate = self.decoded[name]
            with self.subTest(name=name):
                seconds = x.shape[1] / rate
                self.assertGreater(seconds, 0.05)
                self.assertLess(seconds, 6.0 if name == "fanfare.mp3" else 4.0)
                self.assertLess(db(np.max(np.abs(x[:, -rate // 100:]))), -30)

    def test_hits_are_punchy(self):
        for name in HITS:
            x, rate = self.decoded[name]
            with self.subTest(name=name):
                loudest = np.argmax(np.max(np.abs(x), axis=0)) / rate
                self.assertLess(loudest, 0.2)

    def test_music_loops_of_a_minute_and_more(self):
        x, rate = self.decoded[MUSIC]
        self.assertEqual(x.shape[0], 2)
        self.assertGreaterEqual(x.shape[1] / rate, 60.0)
        start = np.nonzero(np.max(np.abs(x), axis=0) > 0.01)[0][0] / rate
        self.assertLess(start, 0.2)
        self.assertLess(db(np.max(np.abs(x[:, -rate // 20:]))), -30)
        # No silent holes inside: every two seconds carries the tune.
        body = x[:, :-3 * rate]
        for at in range(0, body.shape[1] - 2 * rate, 2 * rate):
            block = body[:, at:at + 2 * rate]
            self.assertGreater(db(np.sqrt(np.mean(block ** 2))), -35, f"near {at // rate} s")

    def test_the_same_entry_makes_the_same_file(self):
        by_name = make_sound.load_manifest(make_sound.MANIFEST)
        for name in ("stone.mp3", "barbarians.mp3"):
            with self.subTest(name=name):
                again = os.path.join(self.tmp, "again-" + name)
                rules.make(by_name[name], make_sound.ROOT, again)
                with open(again, "rb") as a, open(os.path.join(self.out, name), "rb") as b:
                    self.assertEqual(a.read(), b.read())

    def test_sounds_differ_from_one_another(self):
        # Five nobles share no recording, and the two stones are not one sound.
        for a, b in [("noble-1-hurt.mp3", "noble-2-hurt.mp3"), ("noble-3-hurt.mp3", "noble-4-hurt.mp3"),
                     ("noble-4-hurt.mp3", "noble-5-hurt.mp3"), ("stone.mp3", "large-stone.mp3")]:
            with self.subTest(pair=(a, b)):
                xa, xb = self.decoded[a][0][0], self.decoded[b][0][0]
                n = min(len(xa), len(xb))
                corr = np.dot(xa[:n], xb[:n]) / (np.linalg.norm(xa[:n]) * np.linalg.norm(xb[:n]))
                self.assertLess(abs(corr), 0.5)


class RebuildTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="zorvath-rebuild-")
        self.out = os.path.join(self.tmp, "assets")
        with open(make_sound.MANIFEST, encoding="utf-8") as f:
            entries = [e for e in json.load(f) if e["name"] in ("click.mp3", "poof.mp3")]
        self.manifest = os.path.join(self.tmp, "sounds.json")
        self.write(entries)
        self.entries = entries

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def write(self, entries):
        with open(self.manifest, "w", encoding="utf-8") as f:
            json.dump(entries, f)

    def run_tool(self, *names):
        buffer = io.StringIO()
        with contextlib.redirect_stdout(buffer):
            status = make_sound.main(["--out", self.out, "--manifest", self.manifest, *names])
        return status, buffer.getvalue()

    def mtimes(self):
        return {n: os.stat(os.path.join(self.out, n)).st_mtime_ns for n in ("click.mp3", "poof.mp3")}

    def test_only_what_changed_is_made_again(self):
        self.assertEqual(self.run_tool("click.mp3", "poof.mp3"), (0, "make_sound: 2 of 2 made, 0 failed\n"))
        before = self.mtimes()
        self.assertEqual(self.run_tool("click.mp3", "poof.mp3")[1], "make_sound: 0 of 2 made, 0 failed\n")
        self.entries[1]["seed"] = 99
        self.write(self.entries)
        self.assertEqual(self.run_tool("click.mp3", "poof.mp3")[1], "make_sound: 1 of 2 made, 0 failed\n")
        after = self.mtimes()
        self.assertEqual(before["click.mp3"], after["click.mp3"])
        self.assertNotEqual(before["poof.mp3"], after["poof.mp3"])

    def test_a_deleted_output_is_made_again(self):
        self.run_tool("click.mp3")
        os.remove(os.path.join(self.out, "click.mp3"))
        self.assertEqual(self.run_tool("click.mp3")[1], "make_sound: 1 of 1 made, 0 failed\n")

    def test_unknown_names_are_refused(self):
        with contextlib.redirect_stderr(io.StringIO()) as err:
            status, _ = self.run_tool("click.mp3", "moo.mp3")
        self.assertEqual(status, 2)
        self.assertIn("moo.mp3", err.getvalue())
        self.assertFalse(os.path.exists(os.path.join(self.out, "click.mp3")))

    def test_deps_name_the_recipe_and_the_library(self):
        buffer = io.StringIO()
        with contextlib.redirect_stdout(buffer):
            make_sound.main(["--deps", "--manifest", self.manifest, "click.mp3"])
        listed = {os.path.relpath(p, make_sound.ROOT) for p in buffer.getvalue().split()}
        self.assertIn("tools/assets/sound/soundgen/recipes/impacts.py", listed)
        self.assertIn("tools/assets/sound/soundgen/dsp.py", listed)
        self.assertNotIn("tools/assets/sound/soundgen/score.py", listed)


if __name__ == "__main__":
    unittest.main()
