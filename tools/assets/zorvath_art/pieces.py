"""Building pieces: plank, column, mud brick, stone block, barrel, arch, spire."""
import math
import random

from . import paint
from .paint import art, polygon, rounded_rect, solid, stroke_line

M = "pieces"
O = 1.3   # outline width in world units


def _speckles(cr, rng, w, h, n, colour, alpha, size):
    for _ in range(n):
        cr.set_source_rgba(*colour, alpha)
        paint.ellipse(cr, rng.uniform(0, w), rng.uniform(0, h), size * rng.uniform(0.5, 1),
                      size * rng.uniform(0.4, 0.8))
        cr.fill()


@art(M, "plank")
def plank(cr, w, h, entry, ctx):
    rng = random.Random(7)
    i = O / 2

    def grain(c):
        for k in range(4):
            y = h * (0.22 + 0.19 * k)
            pts = [(x, y + math.sin(x / 17 + k) * 1.0) for x in range(0, int(w) + 6, 6)]
            stroke_line(c, pts, 0.7, paint.WOOD[2], 0.45)
        for x in (w * 0.31, w * 0.72):
            paint.ellipse(c, x, h * 0.5, 4.5, 2.2)
            c.set_source_rgba(*paint.WOOD[2], 0.8)
            c.set_line_width(0.8)
            c.stroke()
        for x in (6.5, w - 6.5):
            paint.blob(c, x, h / 2, 1.9, 1.9, paint.IRON, 0.6)
        _speckles(c, rng, w, h, 14, paint.WOOD[2], 0.25, 1.2)

    solid(cr, lambda c: rounded_rect(c, i, i, w - 2 * i, h - 2 * i, 3.5), paint.WOOD,
          (0, 0, w, h), O, rim=1.6, texture=grain)


@art(M, "column")
def column(cr, w, h, entry, ctx):
    rng = random.Random(11)
    i = O / 2
    joints = 5

    def blocks(c):
        seg = w / joints
        for k in range(joints):
            shade = rng.uniform(-0.05, 0.05)
            c.set_source_rgba(*(min(1, v + shade) for v in paint.STONE[1]), 0.5)
            c.rectangle(k * seg, 0, seg, h)
            c.fill()
            if k:
                stroke_line(c, [(k * seg, 0), (k * seg, h)], 1.0, paint.STONE[2], 0.9)
                stroke_line(c, [(k * seg + 1, 0), (k * seg + 1, h)], 0.6, paint.STONE[0], 0.7)
        _speckles(c, rng, w, h, 30, paint.STONE[2], 0.35, 0.9)

    solid(cr, lambda c: rounded_rect(c, i, i, w - 2 * i, h - 2 * i, 2.5), paint.STONE,
          (0, 0, w, h), O, rim=1.8, texture=blocks)


@art(M, "mudbrick")
def mudbrick(cr, w, h, entry, ctx):
    rng = random.Random(5)
    i = O / 2

    def straw(c):
        for _ in range(22):
            x, y = rng.uniform(3, w - 3), rng.uniform(4, h - 4)
            a = rng.uniform(-0.5, 0.5)
            stroke_line(c, [(x, y), (x + math.cos(a) * 5, y + math.sin(a) * 5)], 0.7,
                        paint.GOLD[0], 0.7)
        _speckles(c, rng, w, h, 26, paint.MUD[2], 0.45, 1.1)
        # the brick's moulded face
        rounded_rect(c, 5, 4.5, w - 10, h - 9, 3)
        c.set_source_rgba(*paint.MUD[0], 0.25)
        c.fill_preserve()
        c.set_source_rgba(*paint.MUD[2], 0.6)
        c.set_line_width(0.9)
        c.stroke()

    solid(cr, lambda c: rounded_rect(c, i, i, w - 2 * i, h - 2 * i, 4), paint.MUD,
          (0, 0, w, h), O, rim=2.0, texture=straw)


@art(M, "stone")
def stone(cr, w, h, entry, ctx):
    rng = random.Random(3)
    i = O / 2

    def face(c):
        # rough-hewn facets, each catching the light a little differently
        facets = [[(0, 0), (34, 0), (27, 24), (0, 20)], [(34, 0), (60, 0), (60, 27), (27, 24)],
                  [(0, 20), (27, 24), (22, 60), (0, 60)], [(27, 24), (60, 27), (60, 60), (22, 60)]]
        for k, facet in enumerate(facets):
            polygon(c, facet)
            c.set_source_rgba(*(paint.STONE[0] if k in (0, 1) else paint.STONE[2]),
                              (0.35, 0.15, 0.1, 0.3)[k])
            c.fill_preserve()
            c.set_source_rgba(*paint.STONE[2], 0.7)
            c.set_line_width(0.9)
            c.stroke()
        for x0, y0, x1, y1 in ((8, 8, 16, 7), (40, 9, 50, 11), (9, 40, 12, 50), (38, 45, 48, 42)):
            stroke_line(c, [(x0, y0), (x1, y1)], 0.7, paint.STONE[2], 0.7)
        _speckles(c, rng, w, h, 24, paint.STONE[2], 0.35, 1.0)
        _speckles(c, rng, w, h, 10, paint.STONE[0], 0.6, 0.8)

    solid(cr, lambda c: rounded_rect(c, i, i, w - 2 * i, h - 2 * i, 5), paint.STONE,
          (0, 0, w, h), O, rim=2.2, texture=face)


def _barrel_path(c):
    # the barrel's outline in piece coordinates around (30, 30)
    c.move_to(30 - 23, 0.7)
    c.line_to(30 + 24, 0.7)
    c.curve_to(30 + 30.5, 14, 30 + 30.5, 46, 30 + 24, 59.3)
    c.line_to(30 - 23, 59.3)
    c.curve_to(30 - 30.5, 46, 30 - 30.5, 14, 30 - 23, 0.7)
    c.close_path()


@art(M, "barrel")
def barrel(cr, w, h, entry, ctx):
    def staves(c):
        for k in range(1, 6):
            x = 30 + (k - 3) * 9.5
            bulge = (k - 3) * 1.6
            c.move_to(x * 0.95 + 1.5, 1)
            c.curve_to(x + bulge, 20, x + bulge, 40, x * 0.95 + 1.5, 59)
            c.set_source_rgba(*paint.STAVE[2], 0.85)
            c.set_line_width(0.9)
            c.stroke()
        for y in (11, 49):
            c.rectangle(0, y - 3.2, w, 6.4)
            c.set_source(paint.lit(paint.IRON, 0, y - 3.2, w, y + 3.2))
            c.fill()
            stroke_line(c, [(0, y - 3.2), (w, y - 3.2)], 0.8, paint.INK)
            stroke_line(c, [(0, y + 3.2), (w, y + 3.2)], 0.8, paint.INK)
            for x in (12, 30, 48):
                paint.ellipse(c, x, y, 0.9, 0.9)
                c.set_source_rgb(*paint.IRON[0])
                c.fill()
        # a glint along the lit side
        c.move_to(14, 6)
        c.curve_to(9, 20, 9, 40, 14, 54)
        c.set_source_rgba(1, 1, 1, 0.3)
        c.set_line_width(3)
        c.stroke()

    solid(cr, _barrel_path, paint.STAVE, (0, 0, w, h), O, rim=1.5, texture=staves)


def _arch_path(c):
    i = O / 2
    c.move_to(i, i)
    c.line_to(180 - i, i)
    c.line_to(180 - i, 60 - i)
    c.line_to(144, 60 - i)
    # the opening: a round arch from the right foot over to the left foot
    c.curve_to(144, 18, 118, 24, 90, 24)
    c.curve_to(62, 24, 36, 18, 36, 60 - i)
    c.line_to(i, 60 - i)
    c.close_path()


@art(M, "arch")
def arch(cr, w, h, entry, ctx):
    rng = random.Random(9)

    def voussoirs(c):
        for k in range(9):
            t = math.pi * (k + 1) / 10
            ix, iy = 90 - 56 * math.cos(t), 60 - 37 * math.sin(t)
            ox, oy = 90 - 92 * math.cos(t), 60 - 66 * math.sin(t)
            stroke_line(c, [(ix, iy), (ox, oy)], 1.0, paint.STONE[2], 0.9)
        # keystone
        polygon(c, [(84, 23), (96, 23), (99, 1), (81, 1)])
        c.set_source_rgba(*paint.STONE[0], 0.6)
        c.fill_preserve()
        c.set_source_rgba(*paint.STONE[2], 0.9)
        c.set_line_width(1.0)
        c.stroke()
        for x in (18, 162):
            stroke_line(c, [(2, 30), (34, 30)] if x < 90 else [(146, 30), (178, 30)], 1.0,
                        paint.STONE[2], 0.9)
        _speckles(c, rng, w, h, 50, paint.STONE[2], 0.35, 1.0)

    solid(cr, _arch_path, paint.STONE, (0, 0, w, h), O, rim=2.4, texture=voussoirs)


@art(M, "spire")
def spire(cr, w, h, entry, ctx):
    rng = random.Random(13)
    i = O / 2
    cx = 45

    def wall(c):
        c.rectangle(i, 89, w - 2 * i, 31 - i)

    def wall_texture(c):
        for y in (99, 110):
            stroke_line(c, [(0, y), (w, y)], 0.9, paint.STONE[2], 0.8)
        for row, y0 in enumerate((89, 99, 110)):
            for x in range(8 + row % 2 * 11, 90, 22):
                stroke_line(c, [(x, y0), (x, y0 + 11)], 0.9, paint.STONE[2], 0.8)
        rounded_rect(c, cx - 4, 98, 8, 16, 4)
        c.set_source_rgb(*paint.INK)
        c.fill()
        _speckles(c, rng, w, 120, 18, paint.STONE[2], 0.3, 0.9)

    solid(cr, wall, paint.STONE, (0, 89, w, 120), O, rim=1.8, texture=wall_texture)

    def roof(c):
        c.move_to(i, 90)
        c.line_to(12, 73)
        c.curve_to(26, 55, 38, 20, cx, 1.5)
        c.curve_to(52, 20, 64, 55, 79, 74)
        c.line_to(w - i, 89)
        c.close_path()

    def tiles(c):
        for row in range(9):
            y = 84 - row * 9
            half = 40 * (y - 2) / 86 + 2
            n = max(2, int(half / 4.5))
            for k in range(-n, n + 1):
                x = cx + k * half / n
                c.new_sub_path()
                c.arc(x, y, half / n * 0.55 + 0.8, 0, math.pi)
                c.set_source_rgba(*paint.SLATE[2], 0.55)
                c.set_line_width(0.8)
                c.stroke()

    solid(cr, roof, paint.SLATE, (0, 0, w, 90), O, rim=1.8, texture=tiles)
