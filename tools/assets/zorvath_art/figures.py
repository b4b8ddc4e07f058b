"""The royal family and their guard: king, queen, noble, guard."""
import math

from . import paint
from .paint import art, blob, ellipse, polygon, solid, stroke_line

M = "figures"
O = 1.4


def _face(cr, cx, cy, r, beard=None, moustache=False):
    blob(cr, cx, cy, r, r * 0.98, paint.SKIN, O)
    for side in (-1, 1):
        ellipse(cr, cx + side * r * 0.36, cy - r * 0.05, r * 0.2, r * 0.26)
        cr.set_source_rgb(1, 1, 1)
        cr.fill_preserve()
        paint.ink(cr, O * 0.6)
        ellipse(cr, cx + side * r * 0.33 + r * 0.05, cy, r * 0.1, r * 0.13)
        cr.set_source_rgb(*paint.INK)
        cr.fill()
        ellipse(cr, cx + side * r * 0.55, cy + r * 0.35, r * 0.17, r * 0.11)
        cr.set_source_rgba(*paint.PINK[1], 0.5)
        cr.fill()
    if beard:
        cr.move_to(cx - r * 0.85, cy + r * 0.15)
        cr.curve_to(cx - r * 0.8, cy + r * 1.5, cx + r * 0.8, cy + r * 1.5, cx + r * 0.85, cy + r * 0.15)
        cr.curve_to(cx + r * 0.4, cy + r * 0.55, cx - r * 0.4, cy + r * 0.55, cx - r * 0.85, cy + r * 0.15)
        cr.close_path()
        cr.set_source(paint.lit(beard, cx - r, cy, cx + r, cy + r * 1.5))
        cr.fill_preserve()
        paint.ink(cr, O)
    cr.new_sub_path()
    cr.arc(cx, cy + r * 0.38, r * 0.3, 0.2, math.pi - 0.2)
    paint.ink(cr, O * 0.7)
    if moustache:
        for side in (-1, 1):
            cr.move_to(cx, cy + r * 0.3)
            cr.curve_to(cx + side * r * 0.3, cy + r * 0.15, cx + side * r * 0.6, cy + r * 0.3,
                        cx + side * r * 0.7, cy + r * 0.15)
            paint.ink(cr, O * 1.2, paint.rgb("6b3b1c"))


def _robe(cr, cx, top, bottom, half_top, half_bottom, tone, trim=None):
    def path(c):
        c.move_to(cx - half_top, top)
        c.line_to(cx + half_top, top)
        c.curve_to(cx + half_top * 1.2, top + 10, cx + half_bottom, bottom - 8, cx + half_bottom, bottom)
        c.line_to(cx - half_bottom, bottom)
        c.curve_to(cx - half_bottom, bottom - 8, cx - half_top * 1.2, top + 10, cx - half_top, top)
        c.close_path()
    solid(cr, path, tone, (cx - half_bottom, top, cx + half_bottom, bottom), O)
    if trim:
        cr.rectangle(cx - half_bottom, bottom - 5, half_bottom * 2, 5)
        cr.set_source_rgb(*trim)
        cr.fill()


def _feet(cr, cx, y, spread):
    for side in (-1, 1):
        blob(cr, cx + side * spread, y - 2.6, 5, 2.8, paint.rgb_tone("5a3a22"), O)


def _crown(cr, cx, y, width, height):
    points = [(cx - width / 2, y + height)]
    for k in range(5):
        x = cx - width / 2 + width * k / 4
        points += [(x, y if k % 2 == 0 else y + height * 0.45)]
    points += [(cx + width / 2, y + height)]
    solid(cr, lambda c: polygon(c, points), paint.GOLD, (cx - width / 2, y, cx + width / 2, y + height), O)
    for k in (0, 2, 4):
        blob(cr, cx - width / 2 + width * k / 4, y, 1.6, 1.6, paint.RED, O * 0.6)


def _cap(cr, cx, top):
    """The noble's feathered cap, its feather's tip at `top`."""
    cr.move_to(cx + 6, top + 13)
    cr.curve_to(cx + 14, top, cx + 24, top + 2, cx + 26, top + 4)
    cr.curve_to(cx + 20, top + 8, cx + 14, top + 12, cx + 8, top + 15)
    cr.set_source(paint.lit(paint.GOLD, cx, top, cx + 26, top + 15))
    cr.fill_preserve()
    paint.ink(cr, O)
    solid(cr, lambda c: ellipse(c, cx, top + 13.5, 15, 6), paint.ROYAL, (cx - 15, top + 8, cx + 15, top + 19), O)


def _helmet(cr, cx, top):
    """The guard's helmet with its nose guard and plume knob; `top` is 4.3 above the knob."""
    def helmet(c):
        c.move_to(cx - 14, top + 22)
        c.curve_to(cx - 14, top + 4, cx + 14, top + 4, cx + 14, top + 22)
        c.line_to(cx + 11, top + 19)
        c.curve_to(cx + 6, top + 16, cx - 6, top + 16, cx - 11, top + 19)
        c.close_path()
    solid(cr, helmet, paint.IRON, (cx - 14, top + 6, cx + 14, top + 22), O)
    solid(cr, lambda c: polygon(c, [(cx - 1.5, top + 16), (cx + 1.5, top + 16), (cx + 1.2, top + 26),
                                    (cx - 1.2, top + 26)]), paint.IRON, (cx - 2, top + 16, cx + 2, top + 26), O * 0.7)
    blob(cr, cx, top + 6.5, 2.2, 2.2, paint.RED, O * 0.7)


@art(M, "king")
def king(cr, w, h, entry, ctx):
    cx = w / 2
    _feet(cr, cx, h, 8)
    _robe(cr, cx, 36, h - 2, 9, w / 2 - 2, paint.RED, trim=(1, 1, 1))
    # ermine collar and gold chain
    blob(cr, cx, 38, 12, 4.5, paint.tone_of((1, 1, 1)), O)
    for x in (-6, 0, 6):
        ellipse(cr, cx + x, 38.5, 0.8, 1.4)
        cr.set_source_rgb(*paint.INK)
        cr.fill()
    blob(cr, cx, 50, 3.2, 3.2, paint.GOLD, O)
    _face(cr, cx, 24, 13, beard=paint.tone_of((0.96, 0.96, 0.98)))
    _crown(cr, cx, 3, 22, 10)


@art(M, "queen")
def queen(cr, w, h, entry, ctx):
    cx = w / 2
    _feet(cr, cx, h, 8)
    # long hair behind
    blob(cr, cx, 30, 16, 17, paint.GOLD, O)
    _robe(cr, cx, 37, h - 2, 8, w / 2 - 2, paint.PINK, trim=paint.GOLD[1])
    blob(cr, cx, 40, 9, 3.5, paint.GOLD, O)
    _face(cr, cx, 24, 12.5)
    # fringe
    cr.move_to(cx - 12, 20)
    cr.curve_to(cx - 8, 8, cx + 8, 8, cx + 12, 20)
    cr.curve_to(cx + 4, 14, cx - 4, 14, cx - 12, 20)
    cr.set_source(paint.lit(paint.GOLD, cx - 12, 10, cx + 12, 20))
    cr.fill_preserve()
    paint.ink(cr, O)
    _crown(cr, cx, 4, 15, 7)


@art(M, "noble")
def noble(cr, w, h, entry, ctx):
    cx = w / 2
    _feet(cr, cx, h, 9)
    _robe(cr, cx, 37, h - 6, 10, w / 2 - 8, paint.GREEN, trim=paint.GOLD[1])
    for side in (-1, 1):   # hose
        cr.rectangle(cx + side * 7 - 3, h - 8, 6, 6)
        cr.set_source_rgb(*paint.ROYAL[1])
        cr.fill_preserve()
        paint.ink(cr, O * 0.8)
    _face(cr, cx, 25, 12.5, moustache=True)
    _cap(cr, cx, 0)


@art(M, "guard")
def guard(cr, w, h, entry, ctx):
    cx = w / 2 - 3
    # spear behind
    stroke_line(cr, [(w - 7, 6), (w - 7, h - 3)], 3.2, paint.INK)
    stroke_line(cr, [(w - 7, 6), (w - 7, h - 3)], 1.6, paint.WOOD[1])
    solid(cr, lambda c: polygon(c, [(w - 7, 0.8), (w - 3.5, 9), (w - 10.5, 9)]), paint.IRON,
          (w - 11, 0, w - 3, 9), O)
    _feet(cr, cx, h, 8)
    _robe(cr, cx, 37, h - 3, 10, 17, paint.IRON)
    solid(cr, lambda c: polygon(c, [(cx - 9, 38), (cx + 9, 38), (cx + 8, h - 8), (cx - 8, h - 8)]),
          paint.ROYAL, (cx - 9, 38, cx + 9, h - 8), O)
    stroke_line(cr, [(cx, 44), (cx, h - 14)], 2, paint.GOLD[1])
    stroke_line(cr, [(cx - 5, 50), (cx + 5, 50)], 2, paint.GOLD[1])
    _face(cr, cx, 25, 12.5, moustache=True)
    _helmet(cr, cx, 0)


@art(M, "fallen")
def fallen(cr, w, h, entry, ctx):
    """What a fallen figure leaves where it fell: its crown, cap or helmet, tipped over on a little shadow."""
    cx = w / 2
    ellipse(cr, cx, h - 3.5, w / 2 - 2, 3)
    cr.set_source_rgba(*paint.INK, 0.35)
    cr.fill()
    cr.save()
    cr.translate(cx, h - 4)
    cr.rotate(math.radians(entry.get("tilt", -20)))
    who = entry["who"]
    if who in ("king", "queen"):
        width = 22 if who == "king" else 17
        _crown(cr, 0, -width * 0.5, width, width * 0.45)
    elif who == "noble":
        _cap(cr, 0, -19)
    else:
        _helmet(cr, 0, -22)
    cr.restore()
