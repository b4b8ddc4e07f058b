"""Filters, finishing and the voice, checked on their spectra."""
import unittest

import numpy as np

from soundgen import dsp, encode, voice


def level_db(x):
    return 20 * np.log10(np.sqrt(np.mean(x ** 2)) + 1e-12)


def tone(freq, seconds=0.5):
    return np.sin(2 * np.pi * freq * dsp.times(seconds))


class FilterTest(unittest.TestCase):
    def test_band_passes_inside_and_cuts_outside(self):
        for freq, low, high, passes in [(2000, 1000, 4000, True), (100, 1000, 4000, False),
                                        (12000, 1000, 4000, False), (60, None, 300, True),
                                        (3000, 500, None, True), (100, 500, None, False)]:
            with self.subTest(freq=freq, low=low, high=high):
                change = level_db(dsp.band(tone(freq), low, high)) - level_db(tone(freq))
                if passes:
                    self.assertGreater(change, -1.5)
                else:
                    self.assertLess(change, -25)

    def test_moving_band_wide_open_keeps_the_signal(self):
        x = dsp.band(dsp.white(0.3, np.random.default_rng(1)), None, 3000)
        y = dsp.moving_band(x, None, np.full(len(x), 20000.0))
        inner = slice(2048, len(x) - 2048)
        self.assertLess(np.max(np.abs(y[inner] - x[inner])), 0.08 * np.max(np.abs(x)))

    def test_moving_band_follows_its_corner(self):
        seconds = 1.0
        x = tone(3000, seconds)
        high = dsp.curve(seconds, [(0, 8000), (0.5, 8000), (0.5001, 600), (1, 600)])
        y = dsp.moving_band(x, None, high)
        early, late = y[dsp.samples(0.1):dsp.samples(0.4)], y[dsp.samples(0.6):dsp.samples(0.9)]
        self.assertGreater(level_db(early) - level_db(late), 25)


class FinishTest(unittest.TestCase):
    def test_level_dc_and_edges(self):
        x = 0.3 * tone(440) + 0.2
        y = encode.finish(x, peak_db=-3.0)
        self.assertAlmostEqual(20 * np.log10(np.max(np.abs(y))), -3.0, places=3)
        self.assertLess(abs(np.mean(y)), 1e-3)
        self.assertEqual(y[0, 0], 0.0)
        self.assertEqual(y[0, -1], 0.0)

    def test_silent_tail_is_trimmed(self):
        x = np.concatenate([tone(440, 0.2), dsp.silence(1.0)])
        y = encode.finish(x)
        self.assertLess(y.shape[1], dsp.samples(0.25))

    def test_stereo_channels_keep_their_balance(self):
        x = np.stack([tone(440), 0.5 * tone(440)])
        y = encode.finish(x)
        self.assertAlmostEqual(np.max(np.abs(y[1])) / np.max(np.abs(y[0])), 0.5, places=2)

    def test_silence_is_an_error(self):
        with self.assertRaises(encode.EncodeError):
            encode.finish(dsp.silence(0.1))


class VoiceTest(unittest.TestCase):
    def sing(self, pitch, vowel, **kw):
        return voice.voice(0.6, [(0, pitch), (0.6, pitch)], [(0, vowel), (0.6, vowel)],
                           [(0, 1), (0.6, 1)], np.random.default_rng(2), breath=0.0,
                           jitter=0.0, vibrato=(0, 0), **kw)

    def spectrum(self, x):
        return np.fft.rfftfreq(len(x), 1 / dsp.RATE), np.abs(np.fft.rfft(x * np.hanning(len(x))))

    def test_the_voice_sings_the_pitch_asked(self):
        for pitch in (110, 180, 420):
            with self.subTest(pitch=pitch):
                x = self.sing(pitch, "a")
                lags = np.arange(dsp.RATE // 600, dsp.RATE // 80)
                corr = [np.dot(x[:-lag], x[lag:]) for lag in lags]
                found = dsp.RATE / lags[int(np.argmax(corr))]
                self.assertAlmostEqual(found / pitch, 1.0, delta=0.03)

    def test_vowels_put_their_energy_where_their_formants_are(self):
        def high_share(vowel):
            f, s = self.spectrum(self.sing(130, vowel))
            return np.sum(s[f > 1800] ** 2) / np.sum(s ** 2)
        self.assertGreater(high_share("i"), 5 * high_share("u"))
        self.assertGreater(high_share("a"), high_share("m"))

    def test_a_smaller_head_raises_the_formants(self):
        def centroid(scale):
            f, s = self.spectrum(self.sing(150, "a", formant_scale=scale))
            return np.sum(f * s ** 2) / np.sum(s ** 2)
        self.assertGreater(centroid(1.6), 1.3 * centroid(1.0))

    def test_unknown_vowel(self):
        with self.assertRaises(voice.VoiceError):
            self.sing(150, "y")


if __name__ == "__main__":
    unittest.main()
