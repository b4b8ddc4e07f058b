"""Bells: the toll that tells the kingdom it has lost one of its own."""
import numpy as np

from .. import dsp

# A church bell's partials against its strike note: hum, prime, minor third, fifth, nominal and above.
_PARTIALS = [0.5, 1.0, 1.19, 1.5, 2.0, 2.52, 2.99, 4.07]
_LEVELS = [0.55, 0.8, 0.6, 0.3, 0.7, 0.3, 0.22, 0.12]


def toll(p, rng):
    """One stroke of a low bell far off: a dull clang, then the hum and the minor third ringing on, the
    higher partials dying first."""
    seconds = p.get("seconds", 2.4)
    strike = p.get("pitch", 196.0)
    freqs = [strike * k for k in _PARTIALS]
    taus = [seconds * 0.45 / k ** 0.7 for k in _PARTIALS]
    ring = dsp.modes(seconds, freqs, taus, _LEVELS, rng, detune=0.004)
    ring /= np.max(np.abs(ring)) + 1e-12
    clang = dsp.band(dsp.white(seconds, rng), 600, 4000) * dsp.decay(seconds, 0.012, 0.0008)
    out = ring * dsp.decay(seconds, seconds, 0.004) + 0.25 * clang
    return dsp.fade(dsp.room(out, rng, seconds=0.8, wet=0.25, brightness=2500.0), 0.002, 0.4)
