"""The siege engine: winding back its arm, and letting it fly."""
import numpy as np

from .. import dsp


def _pulse_train(seconds, pitch, rng, irregular):
    """Impulses at a wandering rate: the stick-slip of wood rubbing on rope."""
    out = dsp.silence(seconds)
    rate = dsp.log_curve(seconds, pitch)
    wander = dsp.band(rng.standard_normal(len(rate)), None, 30)
    phase = np.cumsum(rate * (1 + irregular * wander / (np.std(wander) + 1e-12)))
    ticks = np.nonzero(np.diff(np.floor(phase / dsp.RATE)) > 0)[0]
    out[ticks] = rng.uniform(0.5, 1.0, len(ticks))
    return out


def _resonate(x, freqs, taus, rng):
    body = dsp.modes(0.06, freqs, taus, [1.0] * len(freqs), rng)
    size = 1 << (len(x) + len(body)).bit_length()
    return np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(body, size), size)[:len(x)]


def stretch(p, rng):
    """Winding back: a ratchet clicking in a steady rhythm over a groaning
    creak of timber and rope that tightens as the arm goes down."""
    seconds = p.get("seconds", 0.85)
    creak = _pulse_train(seconds, [(0, 22), (seconds, 60)], rng, 0.6)
    creak = _resonate(creak, [380, 930, 1750, 2600], [0.012, 0.008, 0.005, 0.003], rng)
    creak *= dsp.curve(seconds, [(0, 0), (0.08, 0.6), (seconds * 0.75, 1.0), (seconds, 0)])
    creak /= np.max(np.abs(creak)) + 1e-12
    ratchet = dsp.silence(seconds)
    for at in np.arange(0.02, seconds - 0.12, 0.105):
        tick = dsp.modes(0.05, [1450, 2600, 3900], [0.009, 0.006, 0.003], [1.0, 0.6, 0.3], rng)
        tick += 0.6 * dsp.band(dsp.white(0.05, rng), 1500, 8000) * dsp.decay(0.05, 0.0015)
        dsp.mix_at(ratchet, tick, at, rng.uniform(0.75, 1.0))
    ratchet /= np.max(np.abs(ratchet)) + 1e-12
    return dsp.room(0.75 * creak + 0.6 * ratchet, rng, wet=0.12)


def release(p, rng):
    """Letting fly: the arm whooshes up and slams into its crossbar with a
    deep wooden thunk, and the rope twangs."""
    seconds = 0.9
    low = dsp.log_curve(seconds, [(0, 250), (0.13, 900), (0.3, 400)])
    whoosh = dsp.moving_band(dsp.coloured(seconds, rng, -3), low, low * 3.5)
    whoosh *= dsp.curve(seconds, [(0, 0), (0.11, 1.0), (0.16, 0.4), (0.4, 0)])
    whoosh /= np.max(np.abs(whoosh)) + 1e-12
    hit = 0.12
    thunk = dsp.modes(seconds, [105, 185, 310, 540, 900], [0.16, 0.12, 0.08, 0.05, 0.03],
                      [1.0, 0.8, 0.6, 0.4, 0.25], rng, detune=0.03)
    thunk += 0.8 * dsp.band(dsp.white(seconds, rng), 300, 5000) * dsp.decay(seconds, 0.006, 0.0005)
    twang_pitch = dsp.log_curve(seconds, [(0, 118), (0.3, 104)])
    phase = np.cumsum(twang_pitch) / dsp.RATE
    twang = sum(np.sin(2 * np.pi * k * phase) / k * np.exp(-dsp.times(seconds) / (0.3 / k ** 0.5))
                for k in range(1, 8))
    out = 0.55 * whoosh
    dsp.mix_at(out, thunk / (np.max(np.abs(thunk)) + 1e-12), hit)
    dsp.mix_at(out, 0.3 * twang / (np.max(np.abs(twang)) + 1e-12), hit + 0.005)
    return dsp.room(out, rng, wet=0.15)
