"""The region backdrop of Mire Island: sky, distant hills and the marsh, behind every level.

In build mode the camera shows the middle of the picture, a little below its centre, so the hills
meet the marsh there; the sky and the far marsh edges are seen when the attack zooms out.
"""
import math
import random

from zorvath_art import paint
from zorvath_art.paint import art, ellipse, gradient, rgb

M = "terrain"
FAR_HILLS = (rgb("c3dde0"), rgb("9cc4c8"), rgb("74a0a8"))
NEAR_HILLS = (rgb("a5d58a"), rgb("78b563"), rgb("4d8a48"))
WATER = (rgb("9be0e6"), rgb("5fb8c6"), rgb("2f7f95"))
REED = (rgb("d9c36a"), rgb("a78d3c"), rgb("6c5a22"))
LILY = (rgb("9ee07a"), rgb("5aa847"), rgb("2f6e2a"))


def _clouds(cr, w, h, rng):
    for _ in range(7):
        x, y = rng.uniform(0, w), rng.uniform(h * 0.05, h * 0.32)
        s = rng.uniform(0.7, 1.3) * w / 26
        puffs = [(0, 0, 1.0), (0.95, 0.25, 0.75), (-0.95, 0.3, 0.7), (0.35, -0.45, 0.8), (-0.4, -0.3, 0.65)]
        cr.new_path()
        for dx, dy, r in puffs:
            ellipse(cr, x + dx * s, y + dy * s, r * s, r * s * 0.82)
        cr.set_source(gradient(0, y - s, 0, y + s, [(0, (1, 1, 1)), (1, rgb("d6ecfb"))]))
        cr.fill_preserve()
        cr.set_source_rgba(*paint.INK, 0.35)
        cr.set_line_width(2)
        cr.stroke()
        for dx, dy, r in puffs:      # the outline between the puffs must not show
            ellipse(cr, x + dx * s, y + dy * s, r * s - 1.5, r * s * 0.82 - 1.5)
        cr.set_source(gradient(0, y - s, 0, y + s, [(0, (1, 1, 1)), (1, rgb("d6ecfb"))]))
        cr.fill()


def _ridge(cr, w, h, base, amp, tone, seed, outline):
    rng = random.Random(seed)
    cr.new_path()
    cr.move_to(0, h)
    cr.line_to(0, base)
    x = 0.0
    while x < w:
        step = rng.uniform(0.12, 0.24) * w
        peak = base - amp * rng.uniform(0.45, 1.0)
        cr.curve_to(x + step * 0.25, peak, x + step * 0.75, peak, x + step, base + rng.uniform(-0.3, 0.3) * amp)
        x += step
    cr.line_to(w, h)
    cr.close_path()
    cr.set_source(paint.lit(tone, 0, base - amp, w, h))
    cr.fill_preserve()
    cr.set_source_rgba(*paint.INK, outline)
    cr.set_line_width(2.5)
    cr.stroke()


def _trees(cr, w, base, rng, count, size, tone):
    for _ in range(count):
        x = rng.uniform(0, w)
        y = base + rng.uniform(-10, 25)
        s = size * rng.uniform(0.7, 1.2)
        cr.rectangle(x - s * 0.08, y - s * 0.3, s * 0.16, s * 0.35)
        cr.set_source_rgb(*rgb("6b4a2a"))
        cr.fill()
        cr.new_path()
        ellipse(cr, x, y - s * 0.6, s * 0.38, s * 0.45)
        cr.set_source(paint.lit(tone, x - s * 0.4, y - s, x + s * 0.4, y - s * 0.2))
        cr.fill_preserve()
        cr.set_source_rgba(*paint.INK, 0.5)
        cr.set_line_width(1.5)
        cr.stroke()


def _marsh(cr, w, h, top, rng):
    cr.new_path()
    cr.move_to(0, top)
    for k in range(13):
        x = w * (k + 1) / 12
        cr.curve_to(x - w / 36, top + rng.uniform(-12, 6), x - w / 72, top + rng.uniform(-6, 12), x, top)
    cr.line_to(w, h)
    cr.line_to(0, h)
    cr.close_path()
    cr.set_source(gradient(0, top, 0, h, [(0, WATER[0]), (0.35, WATER[1]), (1, WATER[2])]))
    cr.fill_preserve()
    cr.set_source_rgba(*paint.INK, 0.5)
    cr.set_line_width(2.5)
    cr.stroke()
    for _ in range(40):        # glints on the water
        x, y = rng.uniform(0, w), rng.uniform(top + 15, h)
        length = rng.uniform(18, 60) * (0.6 + (y - top) / (h - top))
        cr.move_to(x, y)
        cr.line_to(x + length, y)
        cr.set_source_rgba(1, 1, 1, 0.45)
        cr.set_line_width(2)
        cr.stroke()
    for _ in range(18):        # lily pads
        x, y = rng.uniform(0, w), rng.uniform(top + 30, h - 10)
        r = rng.uniform(10, 20) * (0.6 + (y - top) / (h - top))
        cr.new_path()
        cr.move_to(x, y)
        cr.arc(x, y, r, 0.4, 2 * math.pi - 0.1)
        cr.close_path()
        cr.save()
        cr.translate(x, y)
        cr.scale(1, 0.45)
        cr.translate(-x, -y)
        cr.set_source(paint.lit(LILY, x - r, y - r, x + r, y + r))
        cr.fill_preserve()
        cr.restore()
        cr.set_source_rgba(*paint.INK, 0.6)
        cr.set_line_width(1.3)
        cr.stroke()
    for _ in range(26):        # reed clumps along the shore and out in the water
        x = rng.uniform(0, w)
        y = top + rng.choice([rng.uniform(0, 25), rng.uniform(40, h - top - 20)])
        for k in range(rng.randint(3, 6)):
            lean = rng.uniform(-10, 10)
            tall = rng.uniform(30, 60)
            cr.move_to(x + k * 5, y)
            cr.curve_to(x + k * 5, y - tall * 0.5, x + k * 5 + lean * 0.5, y - tall * 0.8, x + k * 5 + lean, y - tall)
            cr.set_source_rgb(*REED[2])
            cr.set_line_width(2.2)
            cr.stroke()
            if k % 2 == 0:
                ellipse(cr, x + k * 5 + lean, y - tall - 5, 3.2, 8)
                cr.set_source(paint.lit(paint.STAVE, x, y - tall - 13, x + 6, y - tall + 3))
                cr.fill_preserve()
                cr.set_source_rgba(*paint.INK, 0.7)
                cr.set_line_width(1)
                cr.stroke()


@art(M, "backdrop")
def backdrop(cr, w, h, entry, ctx):
    rng = random.Random(entry["name"])
    cr.rectangle(0, 0, w, h)
    cr.set_source(gradient(0, 0, 0, h * 0.7, [(0, paint.SKY[1]), (0.7, paint.SKY[0]), (1, rgb("fdf1d6"))]))
    cr.fill()
    # the sun, at the top left where every picture takes its light from
    for r, a in ((150, 0.12), (100, 0.2), (62, 1.0)):
        ellipse(cr, w * 0.12, h * 0.13, r, r)
        cr.set_source_rgba(1, 0.93, 0.6, a)
        cr.fill()
    _clouds(cr, w, h, rng)
    _ridge(cr, w, h, h * 0.5, h * 0.16, FAR_HILLS, 5, 0.35)
    _ridge(cr, w, h, h * 0.62, h * 0.12, NEAR_HILLS, 8, 0.8)
    _trees(cr, w, h * 0.66, rng, 22, 46, paint.GREEN)
    _marsh(cr, w, h, h * 0.72, rng)
