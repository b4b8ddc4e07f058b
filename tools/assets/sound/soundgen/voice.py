"""A small voice: a harmonic source shaped by a cascade of formant resonators.

Harmonics are summed directly (additive), so pitch and vowel may glide freely
without any filter state. The same voice serves people, the cow and the crowd.
"""
import numpy as np

from . import dsp

# Formant frequencies (Hz) of an adult male vocal tract, and how open the mouth
# is (corner of the low-pass that damps a closed, humming mouth).
VOWELS = {
    "a": ((730, 1090, 2440), 9000),
    "o": ((570, 840, 2410), 9000),
    "u": ((300, 870, 2240), 5000),
    "e": ((530, 1840, 2480), 9000),
    "i": ((270, 2290, 3010), 9000),
    "uh": ((640, 1190, 2390), 9000),
    "m": ((250, 1100, 2300), 500),
}
BANDWIDTHS = (90, 110, 170)
UPPER_FORMANTS = ((3300, 250), (3750, 300))


class VoiceError(ValueError):
    pass


def _vowel_tracks(seconds, points, formant_scale):
    for _, v in points:
        if v not in VOWELS:
            raise VoiceError(f"unknown vowel {v!r}; known: {', '.join(sorted(VOWELS))}")
    tracks = [dsp.log_curve(seconds, [(t, VOWELS[v][0][i] * formant_scale) for t, v in points])
              for i in range(3)]
    closed = dsp.log_curve(seconds, [(t, VOWELS[v][1]) for t, v in points])
    return tracks, closed


def _resonance(f, centre, width):
    """Magnitude of a two-pole resonator, unity at 0 Hz."""
    r = f / centre
    return 1.0 / np.sqrt((1.0 - r * r) ** 2 + (f * width / (centre * centre)) ** 2)


def voice(seconds, pitch, vowels, level, rng, formant_scale=1.0, breath=0.05,
          rough=0.0, vibrato=(5.5, 0.01), jitter=0.01, hiss=None, tilt=0.4):
    """pitch, vowels and level are (time, value) breakpoints; formant_scale
    shortens (>1, a smaller head) or lengthens (<1) the vocal tract; rough
    adds a growl of subharmonics; hiss (time, level) points add fricative noise.
    tilt is how fast the source's harmonics fall (amplitude ~ k^-tilt): a
    pressed, shouting voice falls slowly, a soft one fast."""
    n = dsp.samples(seconds)
    t = dsp.times(seconds)
    wobble = dsp.band(rng.standard_normal(n), None, 8.0, order=2)
    wobble /= np.std(wobble) + 1e-12
    rate, depth = vibrato
    f0 = dsp.log_curve(seconds, pitch) * (1 + depth * np.sin(2 * np.pi * rate * t)
                                          + jitter * wobble)
    phase = 2 * np.pi * np.cumsum(f0) / dsp.RATE
    (f1, f2, f3), closed = _vowel_tracks(seconds, vowels, formant_scale)

    # Harmonic amplitudes change slowly: work them out on a coarse grid.
    step = 64
    coarse = slice(0, n, step)
    top = int(7500 / np.min(f0)) + 1
    k = np.arange(1, top + 1)[:, None]
    fk = k * f0[coarse][None, :]
    shape = (_resonance(fk, f1[coarse], BANDWIDTHS[0]) * _resonance(fk, f2[coarse], BANDWIDTHS[1])
             * _resonance(fk, f3[coarse], BANDWIDTHS[2]))
    for centre, width in UPPER_FORMANTS:
        shape *= _resonance(fk, centre * formant_scale, width)
    shape /= 1.0 + (fk / closed[coarse][None, :]) ** 4
    shape *= (fk < 8000) / k ** tilt
    out = np.zeros(n)
    idx = np.arange(n) / step
    for i in range(top):
        amp = np.interp(idx, np.arange(shape.shape[1]), shape[i])
        out += amp * np.sin((i + 1) * phase)
    if rough:
        out *= 1.0 + rough * np.sin(phase / 2)
    out /= np.max(np.abs(out)) + 1e-12

    noise = dsp.band(rng.standard_normal(n), 600 * formant_scale, 5000 * formant_scale)
    noise /= np.max(np.abs(noise)) + 1e-12
    out += breath * noise * (0.6 + 0.4 * np.abs(np.sin(phase)))
    if hiss:
        fricative = dsp.band(rng.standard_normal(n), 2500, 7000)
        out += fricative / (np.max(np.abs(fricative)) + 1e-12) * dsp.curve(seconds, hiss)
    return out * dsp.curve(seconds, level)
