"""The barbarian figure, posed: shared by the siege crew, the commander and the cheering camp."""
import math

from . import paint
from .paint import blob, ellipse, polygon, solid, stroke_line

BEARDS = {"red": paint.rgb_tone("d9602a"), "blond": paint.rgb_tone("f0c04a"),
          "black": paint.rgb_tone("4a3424")}
TUNICS = {"fur": paint.rgb_tone("8a5a34"), "green": paint.rgb_tone("5f8a3a"),
          "blue": paint.rgb_tone("4a6aa8")}


class Pose:
    def __init__(self, arm_l=200, arm_r=-20, lift=0.0, tilt=0.0, mood="happy", lean=0.0, squash=1.0):
        self.arm_l, self.arm_r = arm_l, arm_r   # degrees from pointing right, counter-clockwise
        self.lift, self.tilt, self.mood, self.lean, self.squash = lift, tilt, mood, lean, squash


def draw(cr, cx, feet, height, pose, beard="red", tunic="fur", weapon=None):
    """A barbarian `height` tall standing with his feet on (cx, feet)."""
    s = height / 140.0
    cr.save()
    cr.translate(cx, feet - pose.lift * s)
    cr.scale(s, s * pose.squash)
    cr.rotate(math.radians(pose.lean))
    o = 2.4
    for side in (-1, 1):   # legs and boots
        solid(cr, lambda c, k=side: paint.rounded_rect(c, k * 13 - 7, -34, 14, 26, 5),
              paint.rgb_tone("6b4a2e"), (-20, -34, 20, -8), o)
        solid(cr, lambda c, k=side: paint.rounded_rect(c, k * 13 - 10, -13, 20, 13, 6),
              paint.rgb_tone("c9b59a"), (-23, -13, 23, 0), o)
    shoulders = {-1: (-24, -72), 1: (24, -72)}

    def arm(side, angle):
        a = math.radians(angle)
        x0, y0 = shoulders[side]
        x1, y1 = x0 + math.cos(a) * 30, y0 - math.sin(a) * 30
        stroke_line(cr, [(x0, y0), (x1, y1)], 15 + o * 2, paint.INK)
        stroke_line(cr, [(x0, y0), (x1, y1)], 15, paint.SKIN[1])
        if weapon and side == 1:
            weapon(cr, x1, y1, a)
        blob(cr, x1, y1, 8.5, 8.5, paint.SKIN, o)
    back = -1 if pose.arm_l > 90 else 1
    arm(-1, pose.arm_l) if back < 0 else None
    solid(cr, lambda c: ellipse(c, 0, -62, 32, 34), TUNICS[tunic], (-32, -96, 32, -28), o)
    cr.rectangle(-31, -52, 62, 9)
    cr.set_source_rgb(*paint.rgb("4a2e1a"))
    cr.fill()
    solid(cr, lambda c: paint.rounded_rect(c, -8, -54, 16, 13, 3), paint.GOLD, (-8, -54, 8, -41), o * 0.7)
    arm(1, pose.arm_r)
    if back > 0:
        arm(-1, pose.arm_l)
    _head(cr, pose, beard, o)
    cr.restore()


def _head(cr, pose, beard, o):
    cr.save()
    cr.translate(0, -104)
    cr.rotate(math.radians(pose.tilt))
    blob(cr, 0, 0, 21, 21, paint.SKIN, o)
    tone = BEARDS[beard]
    cr.move_to(-21, -2)
    cr.curve_to(-26, 34, 26, 34, 21, -2)
    cr.curve_to(12, 8, -12, 8, -21, -2)
    cr.close_path()
    cr.set_source(paint.lit(tone, -21, 0, 21, 30))
    cr.fill_preserve()
    paint.ink(cr, o)
    happy = pose.mood == "happy"
    # mouth in the beard: open cheer or a sulky line
    if happy:
        ellipse(cr, 0, 12, 7, 6)
        cr.set_source_rgb(*paint.rgb("5a1a14"))
        cr.fill_preserve()
        paint.ink(cr, o * 0.7)
    else:
        cr.new_sub_path()
        cr.arc(0, 17, 6, math.pi + 0.4, -0.4)
        paint.ink(cr, o)
    for side in (-1, 1):
        ellipse(cr, side * 8, -4, 3.2, 3.8 if happy else 2.4)
        cr.set_source_rgb(*paint.INK)
        cr.fill()
        brow_in = -11 if happy else -7
        stroke_line(cr, [(side * 3, brow_in), (side * 13, -10 if happy else -12)], 3, paint.INK)
    blob(cr, 0, 3, 4.5, 3.8, paint.SKIN, o * 0.7)
    # horned helmet
    for side in (-1, 1):
        solid(cr, lambda c, k=side: polygon(c, [(k * 16, -10), (k * 30, -22), (k * 32, -40),
                                                (k * 22, -26), (k * 12, -18)]),
              paint.CREAM, (-32, -40, 32, -10), o)
    solid(cr, lambda c: (c.move_to(-22, -6), c.curve_to(-22, -34, 22, -34, 22, -6), c.close_path()),
          paint.IRON, (-22, -30, 22, -6), o)
    cr.rectangle(-23, -9, 46, 6)
    cr.set_source(paint.lit(paint.GOLD, -23, -9, 23, -3))
    cr.fill_preserve()
    paint.ink(cr, o * 0.8)
    cr.restore()


def club(cr, x, y, a):
    ex, ey = x + math.cos(a + 0.9) * 38, y - math.sin(a + 0.9) * 38
    stroke_line(cr, [(x, y), (ex, ey)], 10, paint.INK)
    stroke_line(cr, [(x, y), (ex, ey)], 6, paint.WOOD[1])
    blob(cr, ex, ey, 9, 9, paint.WOOD, 2)


def axe(cr, x, y, a):
    ex, ey = x + math.cos(a + 0.9) * 40, y - math.sin(a + 0.9) * 40
    stroke_line(cr, [(x, y), (ex, ey)], 8, paint.INK)
    stroke_line(cr, [(x, y), (ex, ey)], 4.5, paint.WOOD[1])
    solid(cr, lambda c: (c.arc(ex, ey, 12, a + 0.9 - 1.2, a + 0.9 + 1.2), c.line_to(ex, ey), c.close_path()),
          paint.IRON, (ex - 12, ey - 12, ex + 12, ey + 12), 2)
