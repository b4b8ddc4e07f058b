"""What the siege engine throws: rocks, cow, chicken, mace, bomb.

Each is drawn over its body's outline from the armory table (at the table's
0.3 scale), so what the player sees is what collides.
"""
import math

from . import paint
from .paint import art, blob, ellipse, polygon, solid, stroke_line

M = "projectiles"
O = 1.2
ARMORY_SCALE = 0.3
ROCK = paint.rgb_tone("9a8f84")


def _outline(ctx, shape):
    points = []
    for fixture in ctx.table("armory")["shapes"][shape]:
        v = fixture["shape"]
        points += [(x * ARMORY_SCALE, y * ARMORY_SCALE) for x, y in zip(v[0::2], v[1::2])]
    return points


def _hull(points):
    pts = sorted(set(points))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def _box(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def _smooth(cr, points):
    """A closed curve through the midpoints of a polygon: a pebble, not a polygon."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2,
             (points[i][1] + points[(i + 1) % n][1]) / 2) for i in range(n)]
    cr.move_to(*mids[-1])
    for i in range(n):
        x, y = points[i]
        mx, my = mids[i]
        cr.curve_to(x, y, x, y, mx, my)
    cr.close_path()


def _rock(cr, w, h, entry, ctx):
    cr.translate(w / 2, h / 2)
    hull = _hull(_outline(ctx, entry["shape"]))
    box = _box(hull)

    def marks(c):
        x0, y0, x1, y1 = box
        for fx, fy, r in ((0.35, 0.35, 0.12), (0.65, 0.6, 0.09), (0.4, 0.72, 0.07)):
            ellipse(c, x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy, (x1 - x0) * r, (y1 - y0) * r * 0.7)
            c.set_source_rgba(*ROCK[2], 0.5)
            c.fill()
    solid(cr, lambda c: _smooth(c, hull), ROCK, box, O, texture=marks)


art(M, "rock")(_rock)


@art(M, "cow")
def cow(cr, w, h, entry, ctx):
    cr.translate(w / 2, h / 2)
    x0, y0, x1, y1 = _box(_outline(ctx, "Object_Cow"))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    white = paint.tone_of((0.97, 0.97, 0.95))
    for lx, ly in ((-13, 17), (-5, 21), (7, 21), (14, 16)):
        solid(cr, lambda c, lx=lx, ly=ly: paint.rounded_rect(c, cx + lx - 3, cy + ly - 6, 6, 10, 2.5),
              white, (cx + lx - 3, cy + ly - 6, cx + lx + 3, cy + ly + 4), O)
        paint.rounded_rect(cr, cx + lx - 3, cy + ly + 1.5, 6, 3, 1.2)
        cr.set_source_rgb(*paint.INK)
        cr.fill()

    def spots(c):
        for sx, sy, r in ((-8, 4, 6), (9, 10, 5), (4, -3, 3.5)):
            ellipse(c, cx + sx, cy + sy, r, r * 0.8)
            c.set_source_rgb(*paint.INK)
            c.fill()
    solid(cr, lambda c: ellipse(c, cx, cy + 6, 18, 14), white, (cx - 18, cy - 8, cx + 18, cy + 20), O,
          texture=spots)
    # head
    for side in (-1, 1):
        solid(cr, lambda c, s=side: polygon(c, [(cx + s * 7, cy - 17), (cx + s * 14, cy - 24),
                                                (cx + s * 10, cy - 14)]),
              paint.CREAM, (cx - 14, cy - 24, cx + 14, cy - 14), O * 0.8)
        blob(cr, cx + side * 12, cy - 12, 4, 2.4, white, O * 0.8)
    blob(cr, cx, cy - 10, 10, 9, white, O)
    blob(cr, cx, cy - 4, 7.5, 4.8, paint.PINK, O)
    for side in (-1, 1):
        ellipse(cr, cx + side * 2.5, cy - 4, 1, 1.3)
        cr.set_source_rgb(*paint.INK)
        cr.fill()
        blob(cr, cx + side * 4, cy - 13, 2.4, 2.8, paint.tone_of((1, 1, 1)), O * 0.6)
        ellipse(cr, cx + side * 4 + 0.5, cy - 12.5, 1.1, 1.4)
        cr.set_source_rgb(*paint.INK)
        cr.fill()


@art(M, "chicken")
def chicken(cr, w, h, entry, ctx):
    cr.translate(w / 2, h / 2)
    x0, y0, x1, y1 = _box(_outline(ctx, "Object_Chicken"))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    for side in (-1, 1):
        stroke_line(cr, [(cx + side * 3, cy + 14), (cx + side * 4, cy + 22),
                         (cx + side * 7, cy + 23)], 1.6, paint.GOLD[2])
    white = paint.tone_of((0.98, 0.97, 0.93))
    solid(cr, lambda c: ellipse(c, cx, cy + 5, 12, 11), white, (cx - 12, cy - 6, cx + 12, cy + 16), O)
    # wing and tail
    solid(cr, lambda c: ellipse(c, cx + 2, cy + 6, 7, 5), white, (cx - 5, cy + 1, cx + 9, cy + 11), O)
    solid(cr, lambda c: polygon(c, [(cx - 10, cy + 2), (cx - 15, cy - 6), (cx - 12, cy + 8)]), white,
          (cx - 15, cy - 6, cx - 10, cy + 8), O)
    blob(cr, cx + 3, cy - 10, 7.5, 7.5, white, O)
    solid(cr, lambda c: polygon(c, [(cx + 10, cy - 11), (cx + 15, cy - 9), (cx + 10, cy - 7)]),
          paint.GOLD, (cx + 10, cy - 11, cx + 15, cy - 7), O * 0.8)
    for k in range(3):
        blob(cr, cx + k * 2.6, cy - 18 + abs(k - 1) * 0.8, 1.8, 2.3, paint.RED, O * 0.6)
    blob(cr, cx + 10, cy - 5, 1.4, 2.2, paint.RED, O * 0.5)
    ellipse(cr, cx + 6, cy - 11, 1.2, 1.5)
    cr.set_source_rgb(*paint.INK)
    cr.fill()


@art(M, "mace")
def mace(cr, w, h, entry, ctx):
    cr.translate(w / 2, h / 2)
    x0, y0, x1, y1 = _box(_outline(ctx, "Object_01"))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = min(x1 - x0, y1 - y0) * 0.3
    for k in range(10):
        a = k * math.pi / 5 + 0.2
        tip = (cx + math.cos(a) * r * 1.75, cy + math.sin(a) * r * 1.75)
        base = [(cx + math.cos(a + d) * r * 0.9, cy + math.sin(a + d) * r * 0.9) for d in (-0.28, 0.28)]
        solid(cr, lambda c, t=tip, b=base: polygon(c, [b[0], t, b[1]]), paint.IRON,
              (cx - 2 * r, cy - 2 * r, cx + 2 * r, cy + 2 * r), O * 0.8)
    blob(cr, cx, cy, r, r, paint.IRON, O)
    ellipse(cr, cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.2)
    cr.set_source_rgba(1, 1, 1, 0.6)
    cr.fill()


@art(M, "bomb")
def bomb(cr, w, h, entry, ctx):
    cr.translate(w / 2, h / 2)
    x0, y0, x1, y1 = _box(_outline(ctx, "Object_Bomb"))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2 + 1
    r = min(x1 - x0, y1 - y0) * 0.48
    solid(cr, lambda c: paint.rounded_rect(c, cx + r * 0.35, cy - r * 1.05, r * 0.5, r * 0.4, 1),
          paint.IRON, (cx, cy - r, cx + r, cy - r * 0.6), O)
    cr.move_to(cx + r * 0.6, cy - r * 1.05)
    cr.curve_to(cx + r * 0.7, cy - r * 1.5, cx + r * 1.1, cy - r * 1.3, cx + r * 1.05, cy - r * 1.6)
    paint.ink(cr, 2.2)
    cr.move_to(cx + r * 0.6, cy - r * 1.05)
    cr.curve_to(cx + r * 0.7, cy - r * 1.5, cx + r * 1.1, cy - r * 1.3, cx + r * 1.05, cy - r * 1.6)
    paint.ink(cr, 1.0, paint.CREAM[1])
    blob(cr, cx + r * 1.05, cy - r * 1.6, 3, 3, paint.GOLD, O * 0.6)
    blob(cr, cx, cy, r, r, paint.tone_of((0.25, 0.26, 0.32)), O)
    ellipse(cr, cx - r * 0.4, cy - r * 0.4, r * 0.28, r * 0.18)
    cr.set_source_rgba(1, 1, 1, 0.55)
    cr.fill()
