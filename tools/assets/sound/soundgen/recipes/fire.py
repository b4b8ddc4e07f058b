"""Smoke and fire: the poof, the bomb's fuse and its explosion."""
import numpy as np

from .. import dsp


def poof(p, rng):
    """A soft puff of smoke: a breathy burst whose brightness falls away."""
    seconds = 0.42
    env = dsp.decay(seconds, 0.085, 0.012)
    high = dsp.log_curve(seconds, [(0, 4200), (0.3, 450)])
    puff = dsp.moving_band(dsp.coloured(seconds, rng, -3), None, high) * env
    pop = dsp.sweep(seconds, dsp.log_curve(seconds, [(0, 240), (0.08, 90)]), rng)
    pop *= dsp.decay(seconds, 0.03, 0.004)
    return puff / (np.max(np.abs(puff)) + 1e-12) + 0.35 * pop


def fuse(p, rng):
    """A lit fuse: a restless hiss with sparks crackling through it. It burns
    through the flight and the wait after the first hit, dying away late so it
    seldom outlasts the blast."""
    seconds = p.get("seconds", 3.5)
    n = dsp.samples(seconds)
    flutter = dsp.band(rng.standard_normal(n), None, 25, order=2)
    flutter = 0.7 + 0.3 * flutter / (np.max(np.abs(flutter)) + 1e-12)
    hiss = dsp.band(dsp.white(seconds, rng), 2600, 11000) * flutter
    hiss /= np.max(np.abs(hiss)) + 1e-12
    sparks = dsp.silence(seconds)
    for at in np.cumsum(rng.exponential(1 / 45.0, int(seconds * 80))):
        if at < seconds:
            spark = dsp.band(dsp.white(0.006, rng), 2500, 9000) * dsp.decay(0.006, 0.0008, 0.0002)
            dsp.mix_at(sparks, spark, at, rng.uniform(0.2, 1.0) ** 2)
    sparks /= np.max(np.abs(sparks)) + 1e-12
    sputter = dsp.band(dsp.white(seconds, rng), 300, 1400) * (flutter - 0.6)
    out = 0.45 * hiss + 0.7 * sparks + 0.3 * sputter / (np.max(np.abs(sputter)) + 1e-12)
    return dsp.fade(out, 0.05, seconds / 4)


def explosion(p, rng):
    """A bomb going off: a crack, a broad blast that darkens as it rolls away,
    a deep thump beneath it and debris pattering down."""
    seconds = 2.4
    crack = dsp.band(dsp.white(seconds, rng), 500, None) * dsp.decay(seconds, 0.012, 0.0005)
    high = dsp.log_curve(seconds, [(0, 7000), (0.25, 1800), (1.5, 250)])
    blast = dsp.moving_band(dsp.coloured(seconds, rng, -4), None, high)
    blast *= dsp.decay(seconds, 0.4, 0.006)
    blast /= np.max(np.abs(blast)) + 1e-12
    thump = dsp.sweep(seconds, dsp.log_curve(seconds, [(0, 75), (0.4, 32)]), rng)
    thump *= dsp.decay(seconds, 0.28, 0.005)
    rumble = dsp.band(dsp.coloured(seconds, rng, -6), 25, 180) * dsp.decay(seconds, 0.9, 0.05)
    rumble /= np.max(np.abs(rumble)) + 1e-12
    debris = dsp.grains(seconds, rng, 30, 0.45,
                        lambda r: dsp.band(dsp.white(0.02, r), 1200, 6000) * dsp.decay(0.02, 0.002),
                        start=0.15)
    out = 0.8 * crack + blast + 0.9 * thump + 0.45 * rumble + 0.12 * debris
    return dsp.saturate(out, 1.8)
