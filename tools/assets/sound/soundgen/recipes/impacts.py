"""Hits and breaks: the click, the ground thud, stone, brick, wood, barrel, mace."""
import numpy as np

from .. import dsp


def _noise_hit(rng, seconds, low, high, tau, attack=0.0005):
    return dsp.band(dsp.white(seconds, rng), low, high) * dsp.decay(seconds, tau, attack)


def _thud(rng, seconds, f_start, f_end, tau):
    """A heavy body landing: a sine that sags in pitch, plus low rumble."""
    pitch = dsp.log_curve(seconds, [(0, f_start), (min(0.15, seconds), f_end)])
    body = dsp.sweep(seconds, pitch, rng) * dsp.decay(seconds, tau, 0.003)
    rumble = dsp.band(dsp.coloured(seconds, rng, -6), 30, 350) * dsp.decay(seconds, tau * 0.7, 0.002)
    return body + 0.5 * rumble / (np.max(np.abs(rumble)) + 1e-12)


def _clack(rng, low, high, scale=1.0):
    """One small hard fragment striking: a tick of noise and a bright ring."""
    seconds = 0.04
    f = rng.uniform(low, high)
    ring = dsp.modes(seconds, [f, f * 1.7], [0.008 * scale, 0.005 * scale], [1.0, 0.5], rng)
    return ring + 0.8 * _noise_hit(rng, seconds, low, None, 0.002)


def _crack(rng, seconds, low=800, brightness=1.0):
    """The snap of a rigid body giving way: a burst of micro-fractures."""
    out = dsp.silence(seconds)
    for _ in range(rng.integers(5, 10)):
        hit = _noise_hit(rng, 0.02, low, 9000 * brightness, rng.uniform(0.001, 0.004))
        dsp.mix_at(out, hit, rng.exponential(0.006), rng.uniform(0.4, 1.0))
    return out


def click(p, rng):
    """A short wooden tick for buttons."""
    seconds = 0.07
    ring = dsp.modes(seconds, [1850, 2950, 4300], [0.010, 0.007, 0.004], [1.0, 0.6, 0.3], rng)
    return ring + 1.2 * _noise_hit(rng, seconds, 1500, 9000, 0.0015)


def ground(p, rng):
    """Something heavy landing on earth: a soft thud with a scatter of dirt."""
    seconds = 0.5
    out = _thud(rng, seconds, 120, 48, 0.07)
    # The thump of packed earth sits in the low mids, where small speakers still play.
    out += 0.8 * dsp.modes(seconds, [230, 410, 640], [0.035, 0.025, 0.015], [1.0, 0.6, 0.3], rng)
    out += 0.9 * _noise_hit(rng, seconds, 250, 2000, 0.025, 0.002)
    dirt = dsp.grains(seconds, rng, 10, 0.06, lambda r: _noise_hit(r, 0.02, 1200, 5000, 0.003),
                      start=0.02)
    return dsp.saturate(out + 0.3 * dirt, 2.0)


def stone(p, rng):
    """A stone piece cracking apart; `size` > 1 makes it bigger and deeper."""
    size = p.get("size", 1.0)
    seconds = 0.7 * size ** 0.6
    fall = size ** -0.6
    out = 0.9 * _crack(rng, seconds, 700 * fall)
    body = dsp.modes(seconds, np.array([430, 990, 1680, 2450]) * fall,
                     np.array([0.05, 0.035, 0.025, 0.015]) * size ** 0.5,
                     [0.8, 0.6, 0.4, 0.25], rng, detune=0.05)
    out += body
    out += 0.9 * size ** 0.3 * _thud(rng, seconds, 160 * fall, 55 * fall, 0.08 * size ** 0.5)
    rubble = dsp.grains(seconds, rng, int(28 * size), 0.12 * size ** 0.7,
                        lambda r: _clack(r, 1300 * fall, 4200 * fall), start=0.03)
    out += 0.45 * rubble
    return dsp.saturate(dsp.room(out, rng, wet=0.12), 2.0)


def brick(p, rng):
    """Dried mud giving way: a dull crunch that crumbles into dust."""
    seconds = 0.65
    out = _thud(rng, seconds, 140, 60, 0.06)
    out += 0.8 * _noise_hit(rng, seconds, 250, 2500, 0.018, 0.001)
    crumble = dsp.grains(seconds, rng, 40, 0.12,
                         lambda r: _noise_hit(r, 0.03, 500, 2200, r.uniform(0.002, 0.006)),
                         start=0.02)
    out += 0.5 * crumble
    dust = dsp.band(dsp.coloured(seconds, rng, -3), 1800, 7000) * dsp.decay(seconds, 0.15, 0.02)
    return dsp.saturate(dsp.room(out + 0.08 * dust, rng, wet=0.1), 2.0)


def _wood_knock(rng, scale=1.0):
    seconds = 0.08
    f = rng.uniform(450, 1100) / scale
    return (dsp.modes(seconds, [f, f * 2.3, f * 3.9], [0.025, 0.012, 0.006], [1.0, 0.5, 0.25], rng)
            + 0.5 * _noise_hit(rng, seconds, 800, 6000, 0.002))


def wood(p, rng):
    """A plank snapping: a sharp crack, a ring of the wood, splinters, a second give."""
    seconds = 0.55
    out = 1.4 * _crack(rng, seconds, 1200)
    out += dsp.modes(seconds, [330, 760, 1240, 1980], [0.05, 0.03, 0.02, 0.012],
                     [0.6, 0.5, 0.35, 0.2], rng, detune=0.04)
    splinters = dsp.grains(seconds, rng, 14, 0.05,
                           lambda r: _noise_hit(r, 0.01, 2000, 8000, 0.0012), start=0.005)
    out += 0.6 * splinters
    second = 0.6 * _crack(rng, seconds, 1500) + 0.4 * dsp.modes(
        seconds, [520, 1350], [0.03, 0.015], [0.6, 0.3], rng)
    dsp.mix_at(out, second, rng.uniform(0.08, 0.12))
    return dsp.saturate(dsp.room(out, rng, wet=0.1), 3.0)


def barrel(p, rng):
    """A barrel bursting: the hollow boom of its belly, cracking staves
    clattering down, and a rattle of its iron hoops."""
    seconds = 0.95
    belly = dsp.modes(seconds, [135, 225, 380], [0.12, 0.09, 0.06], [1.0, 0.6, 0.35], rng)
    belly *= dsp.decay(seconds, 0.5, 0.004)
    out = belly + 0.8 * _noise_hit(rng, seconds, 150, 1200, 0.03, 0.001)
    out += 1.0 * _crack(rng, seconds, 1000)
    staves = dsp.grains(seconds, rng, 12, 0.22, _wood_knock, start=0.04)
    out += 0.5 * staves
    hoops = dsp.modes(seconds, [1230, 2870, 4410], [0.18, 0.12, 0.08], [1.0, 0.7, 0.4], rng)
    dsp.mix_at(out, 0.12 * hoops, 0.05)
    return dsp.saturate(dsp.room(out, rng, wet=0.12), 2.0)


def mace(p, rng):
    """A spiked iron ball biting into a wall: a heavy thunk, a clank of iron
    that the wall damps at once, and a gritty crunch of the spikes going in."""
    seconds = 0.6
    out = _thud(rng, seconds, 190, 70, 0.05)
    iron = dsp.modes(seconds, [610, 1470, 2380, 3630, 5070], [0.09, 0.07, 0.05, 0.035, 0.025],
                     [1.0, 0.8, 0.6, 0.4, 0.25], rng, detune=0.02)
    out += 0.6 * iron
    out += 0.7 * _crack(rng, seconds, 900, 0.7)
    grit = dsp.grains(seconds, rng, 10, 0.04,
                      lambda r: _noise_hit(r, 0.015, 900, 4000, 0.002), start=0.01)
    out += 0.35 * grit
    settle = 0.3 * dsp.modes(seconds, [640, 1520], [0.02, 0.012], [1.0, 0.5], rng)
    dsp.mix_at(out, settle, 0.075)
    return dsp.saturate(dsp.room(out, rng, wet=0.1), 2.0)
