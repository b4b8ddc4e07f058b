"""Signal building blocks: noises, envelopes, spectral filters, modes, rooms.

Filters work in the frequency domain (whole-signal FFT, or short frames for
filters that move), so everything stays vectorised and no IIR loop runs in Python.
"""
import numpy as np

RATE = 44100


def samples(seconds):
    return max(1, int(round(seconds * RATE)))


def times(seconds):
    return np.arange(samples(seconds)) / RATE


def silence(seconds):
    return np.zeros(samples(seconds))


def white(seconds, rng):
    return rng.standard_normal(samples(seconds))


def coloured(seconds, rng, slope_db_per_octave):
    """Noise whose spectrum falls by the slope: -3 is pink, -6 is brown."""
    x = white(seconds, rng)
    freqs = np.fft.rfftfreq(len(x), 1 / RATE)
    gain = np.ones_like(freqs)
    gain[1:] = (freqs[1:] / 1000.0) ** (slope_db_per_octave / 6.0206)
    gain[0] = 0.0
    y = np.fft.irfft(np.fft.rfft(x) * gain, len(x))
    return y / (np.std(y) + 1e-12)


def band_gain(freqs, low, high, order=4):
    """A smooth band-pass response, unity between the corners and falling by
    6 dB per octave per order outside. A corner of None leaves that side open."""
    f = np.maximum(freqs, 1.0)
    gain = np.ones_like(f)
    if low is not None:
        gain /= 1.0 + (low / f) ** order
    if high is not None:
        gain /= 1.0 + (f / high) ** order
    return gain


def band(x, low=None, high=None, order=4):
    freqs = np.fft.rfftfreq(len(x), 1 / RATE)
    return np.fft.irfft(np.fft.rfft(x) * band_gain(freqs, low, high, order), len(x))


def moving_band(x, low_curve, high_curve, frame=1024):
    """Band-pass whose corners follow the given per-sample curves (None: open).
    Short Hann frames at 75% overlap, whose window sum is a flat 2."""
    n = len(x)
    hop = frame // 4
    padded = np.concatenate([np.zeros(frame), x, np.zeros(frame)])
    window = np.hanning(frame + 1)[:frame]
    freqs = np.fft.rfftfreq(frame, 1 / RATE)
    out = np.zeros_like(padded)
    for start in range(0, len(padded) - frame, hop):
        centre = min(max(start + frame // 2 - frame, 0), n - 1)
        low = None if low_curve is None else float(low_curve[centre])
        high = None if high_curve is None else float(high_curve[centre])
        spectrum = np.fft.rfft(padded[start:start + frame] * window)
        out[start:start + frame] += np.fft.irfft(spectrum * band_gain(freqs, low, high), frame)
    return out[frame:frame + n] / 2.0


def curve(seconds, points):
    """A per-sample curve through (time, value) breakpoints, held at the ends."""
    t = times(seconds)
    ts, vs = zip(*points)
    return np.interp(t, ts, vs)


def log_curve(seconds, points):
    """Like curve, but interpolates in log space: for frequencies."""
    ts, vs = zip(*points)
    return np.exp(curve(seconds, list(zip(ts, np.log(vs)))))


def decay(seconds, tau, attack=0.002):
    """A hit: a short linear rise, then exponential decay with time constant tau."""
    t = times(seconds)
    rise = np.clip(t / max(attack, 1e-6), 0.0, 1.0)
    return rise * np.exp(-np.maximum(t - attack, 0.0) / tau)


def modes(seconds, freqs, taus, amps, rng=None, detune=0.0):
    """Decaying sines: the ring of a struck body (wood, metal, stone)."""
    t = times(seconds)
    out = np.zeros_like(t)
    for f, tau, a in zip(freqs, taus, amps):
        if rng is not None and detune:
            f *= 1.0 + detune * rng.uniform(-1, 1)
        phase = 0.0 if rng is None else rng.uniform(0, 2 * np.pi)
        out += a * np.sin(2 * np.pi * f * t + phase) * np.exp(-t / tau)
    return out


def sweep(seconds, f_curve, rng=None):
    """A sine following a per-sample frequency curve."""
    phase = 0.0 if rng is None else rng.uniform(0, 2 * np.pi)
    return np.sin(phase + 2 * np.pi * np.cumsum(f_curve) / RATE)


def mix_at(buffer, x, at_seconds, gain=1.0):
    """Adds x into buffer starting at the given time, clipped to the buffer."""
    start = int(round(at_seconds * RATE))
    if start >= len(buffer):
        return buffer
    end = min(len(buffer), start + len(x))
    buffer[start:end] += gain * x[:end - start]
    return buffer


def grains(seconds, rng, count, spread, make_grain, start=0.0):
    """Scatters `count` grains over time with density falling off exponentially
    (time constant `spread`): the rattle of debris settling."""
    out = silence(seconds)
    for _ in range(count):
        at = start + rng.exponential(spread)
        if at < seconds:
            mix_at(out, make_grain(rng), at, rng.uniform(0.3, 1.0))
    return out


def room(x, rng, seconds=0.35, wet=0.15, brightness=3000.0):
    """A small room: the dry sound plus a decaying noise tail convolved in."""
    ir = band(white(seconds, rng), None, brightness) * np.exp(-times(seconds) / (seconds / 5))
    ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
    n = len(x) + len(ir) - 1
    size = 1 << (n - 1).bit_length()
    tail = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:len(x)]
    return x + wet * tail * (np.std(x) / (np.std(tail) + 1e-12))


def saturate(x, drive):
    """Scales x to a peak of 1 and rounds it through tanh: the peaks give a
    little and the body comes up, so a hit sounds louder at the same peak."""
    return np.tanh(drive * x / (np.max(np.abs(x)) + 1e-12))


def fade(x, fade_in=0.001, fade_out=0.01):
    """Ramps the ends so playback neither starts nor stops with a click."""
    y = x.copy()
    a = min(len(y), samples(fade_in))
    b = min(len(y), samples(fade_out))
    y[:a] *= np.linspace(0.0, 1.0, a)
    y[len(y) - b:] *= np.linspace(1.0, 0.0, b) ** 2
    return y


def trim_tail(x, floor_db=-60.0, keep=0.02):
    """Drops the inaudible end (below floor relative to the peak)."""
    peak = np.max(np.abs(x)) + 1e-12
    loud = np.nonzero(np.abs(x) > peak * 10 ** (floor_db / 20))[0]
    if len(loud) == 0:
        return x
    return x[:min(len(x), loud[-1] + samples(keep))]
