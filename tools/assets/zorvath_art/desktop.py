"""The game's icon on the desktop: menus, launchers and the window's title bar."""
from . import paint
from .paint import art, blob, draw_art, ellipse, rounded_rect, solid, stroke_line

M = "desktop"


def _at(cr, source, size, x, y, scale):
    cr.save()
    cr.translate(x, y)
    cr.scale(scale, scale)
    cr.translate(-size[0] / 2, -size[1] / 2)
    draw_art(source, cr, size[0], size[1], {}, None)
    cr.restore()


@art(M, "icon")
def icon(cr, w, h, entry, ctx):
    """A stone tower on a hill with a rock flying at it; drawn on a 100-unit square, few and bold shapes so
    that it still reads at 16 pixels."""
    cr.scale(w / 100, h / 100)

    def plate(c):
        rounded_rect(c, 4, 4, 92, 92, 20)

    cr.save()
    plate(cr)
    cr.set_source(paint.gradient(0, 4, 0, 96, [(0, paint.rgb("8fd3ff")), (1, paint.rgb("e8f7ff"))]))
    cr.fill()
    plate(cr)
    cr.clip()
    solid(cr, lambda c: ellipse(c, 50, 104, 78, 28), paint.GREEN, (-28, 76, 128, 132), 3)
    _at(cr, "pieces:stone", (60, 60), 62, 68, 0.38)
    _at(cr, "pieces:stone", (60, 60), 62, 45.2, 0.38)
    _at(cr, "pieces:spire", (90, 120), 62, 18.6, 0.27)
    for dy, length in ((-7, 22), (0, 28), (7, 22)):
        stroke_line(cr, [(6, 36 + dy - length * 0.35), (6 + length, 36 + dy)], 3.5, paint.rgb("ffffff"), 0.8)
    blob(cr, 30, 40, 11, 10, paint.STONE, 3)
    cr.restore()
    plate(cr)
    paint.ink(cr, 4)
