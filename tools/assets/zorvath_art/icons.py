"""Toolbar icons, round buttons, level buttons, coins and worded buttons."""
import math

from . import paint
from .paint import art, blob, draw_art, ellipse, polygon, rounded_rect, solid, stroke_line

M = "icons"


def _plate(cr, w, h, tone=paint.CREAM, round_=False):
    o = max(2.0, w * 0.035)
    if round_:
        solid(cr, lambda c: ellipse(c, w / 2, h / 2, w / 2 - o, h / 2 - o), tone, (0, 0, w, h), o,
              rim=w * 0.05)
    else:
        solid(cr, lambda c: rounded_rect(c, o, o, w - 2 * o, h - 2 * o, w * 0.2), tone,
              (0, 0, w, h), o, rim=w * 0.05)
    return o


def _piece(cr, w, h, source, size, fit=0.72, angle=0.0):
    pw, ph = size
    s = min(w * fit / pw, h * fit / ph) if not angle else min(w, h) * fit / math.hypot(pw, ph)
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.rotate(angle)
    cr.scale(s, s)
    cr.translate(-pw / 2, -ph / 2)
    draw_art(source, cr, pw, ph, {}, None)
    cr.restore()


PIECES = {
    "wood": ("pieces:plank", (105, 15), -0.6),
    "column": ("pieces:column", (105, 15), -0.6),
    "mudbrick": ("pieces:mudbrick", (90, 30), 0),
    "stone": ("pieces:stone", (60, 60), 0),
    "barrel": ("pieces:barrel", (60, 60), 0),
    "arch": ("pieces:arch", (180, 60), 0),
    "spire": ("pieces:spire", (90, 120), 0),
}


@art(M, "tool")
def tool(cr, w, h, entry, ctx):
    """A toolbar tile with a piece or a symbol on it."""
    _plate(cr, w, h, paint.CREAM)
    kind = entry["symbol"]
    if kind in PIECES:
        source, size, angle = PIECES[kind]
        _piece(cr, w, h, source, size, 0.95 if angle else 0.7, angle)
    else:
        SYMBOLS[kind](cr, w, h)


@art(M, "round")
def round_button(cr, w, h, entry, ctx):
    _plate(cr, w, h, getattr(paint, entry.get("tone", "GOLD")), round_=True)
    SYMBOLS[entry["symbol"]](cr, w, h)


def _ink_shape(cr, path, tone, width):
    cr.new_path()
    path(cr)
    cr.set_source_rgb(*paint.INK)
    cr.set_line_width(width * 2.2)
    cr.set_line_join(1)
    cr.set_line_cap(1)
    cr.stroke_preserve()
    cr.set_source_rgb(*tone)
    cr.set_line_width(width)
    cr.stroke()


def _cross(cr, w, h, tone=paint.RED[1]):
    d = w * 0.2
    _ink_shape(cr, lambda c: (c.move_to(w / 2 - d, h / 2 - d), c.line_to(w / 2 + d, h / 2 + d),
                              c.move_to(w / 2 + d, h / 2 - d), c.line_to(w / 2 - d, h / 2 + d)),
               tone, w * 0.09)


def _magnifier(sign):
    def draw(cr, w, h):
        cx, cy, r = w * 0.44, h * 0.42, w * 0.2
        stroke_line(cr, [(cx + r * 0.8, cy + r * 0.8), (w * 0.78, h * 0.78)], w * 0.14)
        stroke_line(cr, [(cx + r * 0.9, cy + r * 0.9), (w * 0.76, h * 0.76)], w * 0.07, paint.WOOD[1])
        blob(cr, cx, cy, r, r, paint.SKY, w * 0.04)
        d = r * 0.55
        _ink_shape(cr, lambda c: (c.move_to(cx - d, cy), c.line_to(cx + d, cy)), (1, 1, 1), w * 0.05)
        if sign > 0:
            _ink_shape(cr, lambda c: (c.move_to(cx, cy - d), c.line_to(cx, cy + d)), (1, 1, 1), w * 0.05)
    return draw


def _arrow_arc(cr, w, h, start, end, head_at_end=True, tone=paint.ROYAL[1]):
    cx, cy, r = w / 2, h / 2, w * 0.24
    _ink_shape(cr, lambda c: c.arc(cx, cy, r, start, end), tone, w * 0.09)
    a = end if head_at_end else start
    tip = (cx + math.cos(a) * r, cy + math.sin(a) * r)
    d = 1 if head_at_end else -1
    tangent = (-math.sin(a) * d, math.cos(a) * d)
    normal = (math.cos(a), math.sin(a))
    s = w * 0.13
    pts = [(tip[0] + tangent[0] * s, tip[1] + tangent[1] * s),
           (tip[0] + normal[0] * s, tip[1] + normal[1] * s),
           (tip[0] - normal[0] * s, tip[1] - normal[1] * s)]
    solid(cr, lambda c: polygon(c, pts), paint.tone_of(tone), (0, 0, w, h), w * 0.03)


def _undo(cr, w, h):
    _arrow_arc(cr, w, h, -math.pi * 0.9, math.pi * 0.6, head_at_end=False)


def _reset(cr, w, h):
    _arrow_arc(cr, w, h, -math.pi * 0.35, math.pi * 1.35, tone=paint.RED[1])


def _play(cr, w, h):
    pts = [(w * 0.36, h * 0.26), (w * 0.74, h * 0.5), (w * 0.36, h * 0.74)]
    solid(cr, lambda c: polygon(c, pts), paint.GREEN, (0, 0, w, h), w * 0.04)


def _stop(cr, w, h):
    solid(cr, lambda c: rounded_rect(c, w * 0.3, h * 0.3, w * 0.4, h * 0.4, w * 0.05), paint.RED,
          (0, 0, w, h), w * 0.04)


def _speed(times):
    """Fast-forward arrows, one more for each doubling, over the speed in the game font."""
    def draw(cr, w, h):
        arrows = {1: 1, 2: 2, 4: 3}[times]
        tip_w, top, bottom = w * 0.2, h * 0.2, h * 0.52
        left = w / 2 - tip_w * (1 + (arrows - 1) / 2) / 2
        for i in range(arrows):
            x = left + i * tip_w / 2
            pts = [(x, top), (x + tip_w, (top + bottom) / 2), (x, bottom)]
            solid(cr, lambda c, pts=pts: polygon(c, pts), paint.GOLD, (0, 0, w, h), w * 0.03)
        paint.text(cr, f"{times}x", w / 2, h * 0.7, h * 0.3, fill=(1, 1, 1))
    return draw


def _levels(cr, w, h):
    for i in range(3):
        for j in range(3):
            solid(cr, lambda c, i=i, j=j: rounded_rect(c, w * (0.25 + 0.18 * i), h * (0.25 + 0.18 * j),
                                                       w * 0.14, h * 0.14, w * 0.03),
                  paint.ROYAL, (0, 0, w, h), w * 0.025)


def _grid(cr, w, h):
    for k in range(5):
        t = 0.22 + 0.14 * k
        stroke_line(cr, [(w * t, h * 0.2), (w * t, h * 0.8)], w * 0.035, paint.ROYAL[2])
        stroke_line(cr, [(w * 0.2, h * t), (w * 0.8, h * t)], w * 0.035, paint.ROYAL[2])


def _speaker(cr, w, h, on):
    pts = [(w * 0.24, h * 0.4), (w * 0.36, h * 0.4), (w * 0.52, h * 0.26), (w * 0.52, h * 0.74),
           (w * 0.36, h * 0.6), (w * 0.24, h * 0.6)]
    solid(cr, lambda c: polygon(c, pts), paint.IRON, (0, 0, w, h), w * 0.035)
    if on:
        for r in (0.12, 0.22):
            _ink_shape(cr, lambda c, r=r: c.arc(w * 0.52, h / 2, w * r, -0.8, 0.8), (1, 1, 1), w * 0.05)
    else:
        d = w * 0.09
        cx, cy = w * 0.7, h / 2
        _ink_shape(cr, lambda c: (c.move_to(cx - d, cy - d), c.line_to(cx + d, cy + d),
                                  c.move_to(cx + d, cy - d), c.line_to(cx - d, cy + d)),
                   paint.RED[1], w * 0.06)


def _glyph(char, tone=(1, 1, 1)):
    def draw(cr, w, h):
        paint.text(cr, char, w / 2, h / 2, h * 0.5, fill=tone, shadow=False)
    return draw


def _check(cr, w, h):
    _ink_shape(cr, lambda c: (c.move_to(w * 0.3, h * 0.52), c.line_to(w * 0.45, h * 0.67),
                              c.line_to(w * 0.72, h * 0.34)), (1, 1, 1), w * 0.1)


def _next(cr, w, h):
    pts = [(w * 0.28, h * 0.4), (w * 0.5, h * 0.4), (w * 0.5, h * 0.26), (w * 0.76, h * 0.5),
           (w * 0.5, h * 0.74), (w * 0.5, h * 0.6), (w * 0.28, h * 0.6)]
    solid(cr, lambda c: polygon(c, pts), paint.tone_of((1, 1, 1)), (0, 0, w, h), w * 0.04)


def _eraser(cr, w, h):
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.rotate(-0.6)
    solid(cr, lambda c: rounded_rect(c, -w * 0.3, -h * 0.14, w * 0.6, h * 0.28, w * 0.05), paint.PINK,
          (-w * 0.3, -h * 0.14, w * 0.3, h * 0.14), w * 0.035)
    solid(cr, lambda c: rounded_rect(c, -w * 0.3, -h * 0.14, w * 0.22, h * 0.28, w * 0.05), paint.ROYAL,
          (-w * 0.3, -h * 0.14, 0, h * 0.14), w * 0.035)
    cr.restore()
    _cross(cr, w * 0.5, h * 0.5)


def _gear(cr, w, h):
    cx, cy = w / 2, h / 2
    outer, inner, teeth = w * 0.27, w * 0.2, 8
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        r = outer if k % 4 in (1, 2) else inner
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    solid(cr, lambda c: polygon(c, pts), paint.IRON, (cx - outer, cy - outer, cx + outer, cy + outer), w * 0.035)
    blob(cr, cx, cy, w * 0.08, w * 0.08, paint.ROYAL, w * 0.03)


def _spyglass(cr, w, h):
    """The scout's spyglass, raised towards the camp on the left."""
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.rotate(-0.45)
    for x, length, r, tone in ((-w * 0.02, w * 0.3, h * 0.13, paint.GOLD), (w * 0.22, w * 0.2, h * 0.1, paint.WOOD),
                               (-w * 0.26, w * 0.14, h * 0.17, paint.GOLD)):
        solid(cr, lambda c, x=x, length=length, r=r: rounded_rect(c, x - length / 2, -r, length, 2 * r, r * 0.3),
              tone, (x - length / 2, -r, x + length / 2, r), w * 0.035)
    blob(cr, -w * 0.33, 0, w * 0.04, h * 0.14, paint.SKY, w * 0.025)
    cr.restore()


def _sheet(cr, x, y, w, h, tone):
    solid(cr, lambda c: rounded_rect(c, x, y, w, h, w * 0.08), tone, (x, y, x + w, y + h), w * 0.06)


def _castle_mark(cr, cx, cy, s):
    """A small keep of three merlons: the castle the code carries."""
    pts = [(cx - s, cy + s), (cx - s, cy - s * 0.6), (cx - s * 0.6, cy - s * 0.6), (cx - s * 0.6, cy - s),
           (cx - s * 0.2, cy - s), (cx - s * 0.2, cy - s * 0.6), (cx + s * 0.2, cy - s * 0.6),
           (cx + s * 0.2, cy - s), (cx + s * 0.6, cy - s), (cx + s * 0.6, cy - s * 0.6), (cx + s, cy - s * 0.6),
           (cx + s, cy + s)]
    solid(cr, lambda c: polygon(c, pts), paint.STONE, (cx - s, cy - s, cx + s, cy + s), s * 0.12)


def _copy(cr, w, h):
    """Two sheets, the front one with the castle on it."""
    _sheet(cr, w * 0.2, h * 0.16, w * 0.4, h * 0.48, paint.CREAM)
    _sheet(cr, w * 0.38, h * 0.3, w * 0.42, h * 0.5, paint.SKY)
    _castle_mark(cr, w * 0.59, h * 0.56, w * 0.12)


def _paste(cr, w, h):
    """A clipboard with its clip, the castle on its sheet."""
    _sheet(cr, w * 0.22, h * 0.2, w * 0.56, h * 0.62, paint.WOOD)
    _sheet(cr, w * 0.3, h * 0.3, w * 0.4, h * 0.44, paint.CREAM)
    solid(cr, lambda c: rounded_rect(c, w * 0.38, h * 0.13, w * 0.24, h * 0.12, w * 0.03), paint.IRON,
          (w * 0.38, h * 0.13, w * 0.62, h * 0.25), w * 0.03)
    _castle_mark(cr, w * 0.5, h * 0.55, w * 0.11)



def _slow(cr, w, h):
    """One fast-forward arrow, hollowed to a quarter, over the slow speed."""
    tip_w, top, bottom = w * 0.26, h * 0.2, h * 0.52
    x = w / 2 - tip_w / 2
    pts = [(x, top), (x + tip_w, (top + bottom) / 2), (x, bottom)]
    solid(cr, lambda c: polygon(c, pts), paint.SKY, (0, 0, w, h), w * 0.03)
    paint.text(cr, "1/4x", w / 2, h * 0.7, h * 0.26, fill=(1, 1, 1))


SYMBOLS = {
    "delete": _eraser, "zoomin": _magnifier(1), "zoomout": _magnifier(-1), "undo": _undo,
    "reset": _reset, "play": _play, "stop": _stop, "levels": _levels, "grid": _grid,
    "close": lambda cr, w, h: _cross(cr, w, h, (1, 1, 1)),
    "audio_on": lambda cr, w, h: _speaker(cr, w, h, True),
    "audio_off": lambda cr, w, h: _speaker(cr, w, h, False),
    "help": _glyph("?"), "info": _glyph("i"), "check": _check, "next": _next, "options": _gear,
    "speed1": _speed(1), "speed2": _speed(2), "speed4": _speed(4), "scout": _spyglass,
    "copy": _copy, "paste": _paste,
    "slow": _slow,
}


@art(M, "level")
def level_button(cr, w, h, entry, ctx):
    """A shield-shaped plaque for a level; the game writes the number and score on it."""
    state = entry["state"]
    tone = paint.STONE if state == "locked" else paint.WOOD
    o = _plate(cr, w, h, tone)
    rounded_rect(cr, w * 0.12, h * 0.14, w * 0.76, h * 0.5, h * 0.12)
    cr.set_source_rgba(*paint.INK, 0.25)
    cr.fill()
    for x in (w * 0.08, w * 0.92):
        for y in (h * 0.14, h * 0.86):
            blob(cr, x, y, o * 1.3, o * 1.3, paint.IRON, o * 0.5)
    if state == "score":
        solid(cr, lambda c: rounded_rect(c, w * 0.2, h * 0.7, w * 0.6, h * 0.22, h * 0.08), paint.CREAM,
              (0, h * 0.7, w, h * 0.92), o * 0.8)
    elif state == "locked":
        cx, cy = w / 2, h * 0.48
        _ink_shape(cr, lambda c: c.arc(cx, cy - h * 0.1, w * 0.09, math.pi, 0), paint.IRON[1], w * 0.035)
        solid(cr, lambda c: rounded_rect(c, cx - w * 0.14, cy - h * 0.1, w * 0.28, h * 0.3, w * 0.03),
              paint.GOLD, (cx - w * 0.14, cy - h * 0.1, cx + w * 0.14, cy + h * 0.2), o)
        blob(cr, cx, cy + h * 0.03, w * 0.025, w * 0.025, paint.tone_of(paint.INK), 0.5)


@art(M, "coins")
def coins(cr, w, h, entry, ctx):
    n = entry["count"]
    r = h * 0.3
    places = {1: [(0.5, 0.5)], 2: [(0.36, 0.55), (0.64, 0.45)],
              3: [(0.28, 0.6), (0.72, 0.6), (0.5, 0.4)]}[n]
    for fx, fy in places:
        cx, cy = w * fx, h * fy
        blob(cr, cx, cy, r, r, paint.GOLD, max(1.5, h * 0.04))
        ellipse(cr, cx, cy, r * 0.65, r * 0.65)
        cr.set_source_rgba(*paint.GOLD[2], 0.8)
        cr.set_line_width(h * 0.025)
        cr.stroke()
        paint.text(cr, "Z", cx, cy, r * 0.9, fill=paint.GOLD[0], shadow=False)


@art(M, "size")
def size_button(cr, w, h, entry, ctx):
    """A size choice: a parchment strip holding the piece at its relative length."""
    solid(cr, lambda c: rounded_rect(c, 1, 1, w - 2, h - 2, h * 0.4), paint.CREAM, (0, 0, w, h), 1.5)
    length = entry["length"]
    pw = (w - 24) * length / 225
    source = "pieces:plank" if entry["material"] == "wood" else "pieces:column"
    cr.save()
    cr.translate((w - pw) / 2, h * 0.25)
    draw_art(source, cr, pw, h * 0.5, {}, None)
    cr.restore()


@art(M, "worded")
def worded(cr, w, h, entry, ctx):
    """A wide button with its caption in the game font."""
    tone = getattr(paint, entry.get("tone", "GOLD"))
    o = max(2.0, h * 0.05)
    solid(cr, lambda c: rounded_rect(c, o, o, w - 2 * o, h - 2 * o, h * 0.35), tone, (0, 0, w, h), o,
          rim=h * 0.07)
    paint.text(cr, entry["text"], w / 2, h * 0.5, h * entry.get("text_size", 0.42),
               fill=entry.get("fill", (1, 1, 1)), max_width=w * 0.86)


@art(M, "callout")
def callout(cr, w, h, entry, ctx):
    """The speech-bubble behind the size buttons, its tail towards the toolbar."""
    def path(c):
        rounded_rect(c, 2, 2, w - 4, h - 18, 16)
        polygon(c, [(w - 62, h - 17), (w - 40, h - 2), (w - 36, h - 17)])
    cr.push_group()
    solid(cr, path, paint.CREAM, (0, 0, w, h), 0)
    cr.pop_group_to_source()
    cr.paint()
    cr.new_path()
    cr.move_to(18, 2)
    cr.line_to(w - 18, 2)
    cr.arc(w - 18, 18, 16, -math.pi / 2, 0)
    cr.line_to(w - 2, h - 33)
    cr.arc(w - 18, h - 33, 16, 0, math.pi / 2)
    cr.line_to(w - 36, h - 17)
    cr.line_to(w - 40, h - 2)
    cr.line_to(w - 62, h - 17)
    cr.line_to(18, h - 17)
    cr.arc(18, h - 33, 16, math.pi / 2, math.pi)
    cr.line_to(2, 18)
    cr.arc(18, 18, 16, math.pi, 3 * math.pi / 2)
    cr.close_path()
    paint.ink(cr, 2.5)


@art(M, "panel")
def panel(cr, w, h, entry, ctx):
    """The alert panel: a cream sheet in a wooden frame, under a wooden band that carries the title."""
    o = 3.0
    band = entry.get("band", 80)
    frame = 14
    solid(cr, lambda c: rounded_rect(c, o, o, w - 2 * o, h - 2 * o, 30), paint.WOOD, (0, 0, w, h), o, rim=6)
    solid(cr, lambda c: rounded_rect(c, frame, band, w - 2 * frame, h - band - frame, 18), paint.CREAM,
          (0, band, w, h), 2.5, rim=4)
