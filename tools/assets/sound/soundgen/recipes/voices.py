"""Voices: cries of pain, the cow, the chicken and the jeering barbarians."""
import numpy as np

from .. import dsp
from ..voice import voice


def cry(p, rng):
    """One vocal gesture drawn from the entry: pitch, vowel and level
    breakpoints, the size of the head and the strain in the voice."""
    seconds = p["seconds"]
    x = voice(seconds, p["pitch"], p["vowels"], p["level"], rng,
              formant_scale=p.get("formants", 1.0), breath=p.get("breath", 0.05),
              rough=p.get("rough", 0.0), hiss=p.get("hiss"), tilt=p.get("tilt", 0.4),
              vibrato=tuple(p.get("vibrato", (5.5, 0.01))))
    return dsp.room(x, rng, wet=p.get("room", 0.08))


def chicken(p, rng):
    """Bok, bok, bok, ba-GAWK: short clucks and a strained squawk, from a
    tiny, bright vocal tract."""
    seconds = 1.05
    out = dsp.silence(seconds)
    clucks = [(0.0, 560), (0.16, 600), (0.31, 540)]
    for at, f in clucks:
        d = 0.085
        x = voice(d, [(0, f * 1.25), (0.02, f), (d, f * 0.8)], [(0, "u"), (0.03, "o"), (d, "u")],
                  [(0, 0), (0.008, 1), (0.05, 0.6), (d, 0)], rng, formant_scale=1.9,
                  breath=0.15, rough=0.3, vibrato=(0, 0))
        dsp.mix_at(out, x, at, 0.7)
    d = 0.45
    squawk = voice(d, [(0, 700), (0.05, 1050), (0.25, 980), (d, 760)],
                   [(0, "o"), (0.05, "a"), (0.3, "a"), (d, "uh")],
                   [(0, 0), (0.015, 1), (0.3, 0.8), (d, 0)], rng, formant_scale=2.0,
                   breath=0.2, rough=0.55, vibrato=(28, 0.03))
    dsp.mix_at(out, squawk, 0.5)
    return dsp.room(out, rng, wet=0.06)


def _laugh(rng, seconds, base, start, count, period, vowel, scale):
    """One barbarian's "ha-ha-ha": falling pitch, an aspirated onset per syllable."""
    pitch, level, hiss = [(0, base)], [(0, 0)], [(0, 0)]
    for i in range(count):
        at = start + i * period
        f = base * (1.35 - 0.08 * i)
        pitch += [(at, f), (at + period * 0.6, f * 0.85)]
        level += [(at, 0), (at + 0.03, 0), (at + 0.05, 1.0 - 0.06 * i), (at + period * 0.75, 0)]
        hiss += [(at, 0), (at + 0.01, 0.25), (at + 0.04, 0)]
    return voice(seconds, sorted(pitch), [(0, vowel), (seconds, vowel)], sorted(level), rng,
                 formant_scale=scale, breath=0.12, rough=0.25, hiss=sorted(hiss))


def _shout(rng, seconds, base, start, scale):
    """A "hey!" flung out: rising, bright, held a moment."""
    d = 0.42
    x = voice(d, [(0, base), (0.1, base * 1.5), (d, base * 1.2)],
              [(0, "e"), (0.15, "e"), (d, "i")], [(0, 0), (0.04, 1), (0.3, 0.8), (d, 0)], rng,
              formant_scale=scale, breath=0.1, rough=0.35,
              hiss=[(0, 0.3), (0.04, 0), (d, 0)])
    out = dsp.silence(seconds)
    return dsp.mix_at(out, x, start)


def crowd(p, rng):
    """The camp jeering at the fallen kingdom: a knot of barbarians laughing
    and shouting over one another."""
    seconds = p.get("seconds", 2.2)
    out = dsp.silence(seconds)
    for i in range(p.get("laughers", 5)):
        base = rng.uniform(95, 165)
        period = rng.uniform(0.13, 0.18)
        count = int(rng.integers(7, 11))
        start = rng.uniform(0.0, 0.3)
        vowel = ["a", "uh", "a", "o"][i % 4]
        out += rng.uniform(0.6, 1.0) * _laugh(rng, seconds, base, start, count, period, vowel,
                                              rng.uniform(0.9, 1.1))
    for _ in range(p.get("shouters", 2)):
        out += 0.9 * _shout(rng, seconds, rng.uniform(130, 190), rng.uniform(0.3, 1.4),
                            rng.uniform(0.95, 1.1))
    murmur = dsp.band(dsp.coloured(seconds, rng, -3), 200, 2500)
    murmur *= dsp.curve(seconds, [(0, 0), (0.2, 1), (seconds - 0.4, 1), (seconds, 0)])
    out = out / (np.max(np.abs(out)) + 1e-12) + 0.06 * murmur / (np.max(np.abs(murmur)) + 1e-12)
    return dsp.room(out, rng, seconds=0.6, wet=0.2)
