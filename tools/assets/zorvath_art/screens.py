"""Full pictures: backdrops, panels, titles, pop-ups, help pages, credits, the grid."""
import math
import random

from . import paint
from .paint import art, blob, draw_art, ellipse, polygon, rounded_rect, solid, stroke_line, text, text_lines

M = "screens"


def _sky(cr, w, h):
    cr.rectangle(0, 0, w, h)
    cr.set_source(paint.gradient(0, 0, 0, h, [(0, paint.SKY[1]), (0.6, paint.SKY[0]), (1, (1, 0.95, 0.85))]))
    cr.fill()
    rng = random.Random(2)
    for _ in range(5):
        x, y, s = rng.uniform(0, w), rng.uniform(h * 0.05, h * 0.35), rng.uniform(0.6, 1.2) * w / 20
        for dx, dy, r in ((0, 0, 1), (0.9, 0.2, 0.8), (-0.9, 0.25, 0.7), (0.3, -0.4, 0.75)):
            ellipse(cr, x + dx * s, y + dy * s, r * s, r * s * 0.8)
        cr.set_source_rgba(1, 1, 1, 0.9)
        cr.fill()


def _hills(cr, w, h, y, tone, amp, seed):
    rng = random.Random(seed)
    cr.move_to(0, h)
    cr.line_to(0, y)
    x = 0
    while x < w:
        step = rng.uniform(0.15, 0.3) * w
        cr.curve_to(x + step * 0.3, y - amp * rng.uniform(0.5, 1), x + step * 0.7, y - amp * rng.uniform(0.5, 1),
                    x + step, y + rng.uniform(-amp, amp) * 0.3)
        x += step
    cr.line_to(w, h)
    cr.close_path()
    cr.set_source(paint.lit(tone, 0, y - amp, w, h))
    cr.fill_preserve()
    paint.ink(cr, 3)


def _castle(cr, x, base, s):
    """A little castle of the game's own pieces."""
    cr.save()
    cr.translate(x, base)
    cr.scale(s, s)
    for dx in (-70, 70):
        cr.save()
        cr.translate(dx - 45, -240)
        draw_art("pieces:spire", cr, 90, 120, {}, None)
        cr.restore()
        for k in range(2):
            cr.save()
            cr.translate(dx - 30, -120 + k * 60)
            draw_art("pieces:stone", cr, 60, 60, {}, None)
            cr.restore()
    cr.save()
    cr.translate(-90, -60)
    draw_art("pieces:arch", cr, 180, 60, {}, None)
    cr.restore()
    cr.save()
    cr.translate(-112, -135)
    draw_art("pieces:plank", cr, 225, 15, {}, None)
    cr.restore()
    cr.restore()


@art(M, "levels_bg")
def levels_bg(cr, w, h, entry, ctx):
    _sky(cr, w, h)
    _hills(cr, w, h, h * 0.55, paint.rgb_tone("8fb8a8"), h * 0.1, 1)
    _hills(cr, w, h, h * 0.7, paint.GREEN, h * 0.08, 2)
    # the mire: a glint of water in front
    ellipse(cr, w * 0.5, h * 0.95, w * 0.6, h * 0.1)
    cr.set_source(paint.lit(paint.SKY, 0, h * 0.85, w, h))
    cr.fill_preserve()
    paint.ink(cr, 3)
    _castle(cr, w * 0.83, h * 0.72, 0.8)


@art(M, "board")
def board(cr, w, h, entry, ctx):
    """A parchment board in a wooden frame, for panels and windows."""
    o = 4
    solid(cr, lambda c: rounded_rect(c, o, o, w - 2 * o, h - 2 * o, 36), paint.WOOD, (0, 0, w, h), o, rim=8)
    inset = 22

    def grain(c):
        rng = random.Random(1)
        for _ in range(60):
            ellipse(c, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(10, 40), rng.uniform(4, 12))
            c.set_source_rgba(*paint.CREAM[2], 0.12)
            c.fill()
    solid(cr, lambda c: rounded_rect(c, inset, inset, w - 2 * inset, h - 2 * inset, 24), paint.CREAM,
          (inset, inset, w - inset, h - inset), 3, rim=5, texture=grain)
    for x in (inset / 2 + 2, w - inset / 2 - 2):
        for y in (inset / 2 + 2, h - inset / 2 - 2):
            blob(cr, x, y, 7, 7, paint.IRON, 2)
    lines = entry.get("lines")
    if entry.get("title"):
        text(cr, entry["title"], w / 2, inset + 50, 48, fill=paint.GOLD[1], max_width=w - 120)
    if lines:
        text_lines(cr, lines, w / 2, inset + 110, 26, fill=paint.LABEL_BROWN, outline=None, shadow=False,
                   max_width=w - 100)


@art(M, "words")
def words(cr, w, h, entry, ctx):
    """A line of words in the game font, bright with the ink outline."""
    fill = getattr(paint, entry.get("tone", "GOLD"))
    pattern = paint.gradient(0, 0, 0, h, [(0, fill[0]), (1, fill[1])])
    text(cr, entry["text"], w / 2, h / 2, h * entry.get("text_size", 0.72), fill=pattern,
         max_width=w * 0.96, outline_width=h * 0.1)


@art(M, "ribbon")
def ribbon(cr, w, h, entry, ctx):
    """A banner ribbon with words: pop-ups and the reasons of a fall."""
    tone = getattr(paint, entry.get("tone", "RED"))
    for side in (-1, 1):
        x = w / 2 + side * (w / 2 - 40)
        pts = [(x, h * 0.3), (x + side * 38, h * 0.3), (x + side * 22, h * 0.6), (x + side * 38, h * 0.9),
               (x, h * 0.9)]
        solid(cr, lambda c, p=pts: polygon(c, p), (tone[1], tone[2], tone[2]), (0, 0, w, h), 3)
    solid(cr, lambda c: rounded_rect(c, 40, h * 0.12, w - 80, h * 0.66, 14), tone, (0, h * 0.1, w, h * 0.8), 3.5,
          rim=5)
    text(cr, entry["text"], w / 2, h * 0.45, h * entry.get("text_size", 0.3), fill=(1, 1, 1), max_width=w - 130)


@art(M, "grid")
def grid(cr, w, h, entry, ctx):
    """The 15-unit building grid, bolder every fourth line; the game lays it at a quarter alpha."""
    for k in range(0, int(w) + 1, 15):
        stroke_line(cr, [(k, 0), (k, h)], 1.6 if k % 60 == 0 else 0.8, (1, 1, 1))
    for k in range(0, int(h) + 1, 15):
        stroke_line(cr, [(0, k), (w, k)], 1.6 if k % 60 == 0 else 0.8, (1, 1, 1))


@art(M, "rolldown")
def rolldown(cr, w, h, entry, ctx):
    """The camp's war banner, unrolled over the camp when the attack is over."""
    stroke_line(cr, [(w / 2, 6), (w / 2, h - 4)], 9, paint.INK)
    stroke_line(cr, [(w / 2, 6), (w / 2, h - 4)], 5, paint.WOOD[1])
    solid(cr, lambda c: rounded_rect(c, 14, 14, w - 28, 14, 7), paint.WOOD, (14, 14, w - 14, 28), 2.5)
    pts = [(24, 24), (w - 24, 24), (w - 24, h * 0.72), (w / 2, h * 0.86), (24, h * 0.72)]
    solid(cr, lambda c: polygon(c, pts), paint.RED, (24, 24, w - 24, h * 0.86), 3, rim=6)
    # the horned helmet of the horde
    cx, cy = w / 2, h * 0.42
    for side in (-1, 1):
        solid(cr, lambda c, k=side: polygon(c, [(cx + k * 30, cy), (cx + k * 62, cy - 26), (cx + k * 66, cy - 66),
                                                (cx + k * 46, cy - 34), (cx + k * 22, cy - 20)]),
              paint.CREAM, (cx - 66, cy - 66, cx + 66, cy), 3)
    solid(cr, lambda c: (c.move_to(cx - 44, cy + 14), c.curve_to(cx - 44, cy - 50, cx + 44, cy - 50, cx + 44, cy + 14),
                         c.close_path()), paint.IRON, (cx - 44, cy - 40, cx + 44, cy + 14), 3)
    cr.rectangle(cx - 46, cy + 8, 92, 12)
    cr.set_source(paint.lit(paint.GOLD, cx - 46, cy + 8, cx + 46, cy + 20))
    cr.fill_preserve()
    paint.ink(cr, 2.5)


@art(M, "help")
def help_page(cr, w, h, entry, ctx):
    """A page of the help slideshow: a title, a picture of the idea, a few lines."""
    levels_bg(cr, w, h, entry, ctx)
    cr.rectangle(0, 0, w, h)
    cr.set_source_rgba(0, 0, 0, 0.25)
    cr.fill()
    cr.save()
    cr.translate(60, 40)
    board(cr, 720, 560, {"title": entry["title"]}, ctx)
    cr.restore()
    text_lines(cr, entry["lines"], 420, 420, 24, fill=paint.LABEL_BROWN, outline=None, shadow=False,
               max_width=640)
    cr.save()
    cr.translate(420, 260)
    HELP_PICTURES[entry["picture"]](cr, ctx)
    cr.restore()
    text(cr, f"{entry['page']} / 7", 420, 570, 20, fill=paint.CREAM[0])


def _at(cr, source, size, x, y, angle=0.0, scale=1.0):
    cr.save()
    cr.translate(x, y)
    cr.rotate(angle)
    cr.scale(scale, scale)
    cr.translate(-size[0] / 2, -size[1] / 2)
    draw_art(source, cr, size[0], size[1], {}, None)
    cr.restore()


def _grid_patch(cr, w, h):
    for k in range(-int(w / 2), int(w / 2) + 1, 30):
        stroke_line(cr, [(k, -h / 2), (k, h / 2)], 1, paint.ROYAL[1], 0.35)
    for k in range(-int(h / 2), int(h / 2) + 1, 30):
        stroke_line(cr, [(-w / 2, k), (w / 2, k)], 1, paint.ROYAL[1], 0.35)


def _hand(cr, x, y):
    blob(cr, x, y, 12, 12, paint.SKIN, 2.5)
    stroke_line(cr, [(x, y), (x + 10, y + 30)], 14, paint.INK)
    stroke_line(cr, [(x, y), (x + 10, y + 30)], 9, paint.SKIN[1])


def _pic_build(cr, ctx):
    _grid_patch(cr, 420, 200)
    _at(cr, "pieces:stone", (60, 60), -90, 40, scale=1.3)
    _at(cr, "pieces:stone", (60, 60), 90, 40, scale=1.3)
    _at(cr, "pieces:plank", (225, 15), 0, -10, scale=1.3)
    _hand(cr, 40, -40)


def _pic_tools(cr, ctx):
    for k, symbol in enumerate(("wood", "column", "mudbrick", "stone", "barrel")):
        cr.save()
        cr.translate(-230 + k * 95, -40)
        draw_art("icons:tool", cr, 80, 80, {"symbol": symbol}, None)
        cr.restore()
    cr.save()
    cr.translate(-105, 60)
    draw_art("icons:size", cr, 210, 30, {"material": "wood", "length": 225}, None)
    cr.restore()


def _pic_budget(cr, ctx):
    cr.save()
    cr.translate(-130, -60)
    draw_art("icons:tool", cr, 90, 90, {"symbol": "stone"}, None)
    cr.restore()
    text(cr, "  3", 0, -15, 48, fill=(223 / 255, 234 / 255, 120 / 255))
    cr.save()
    cr.translate(-150, 50)
    draw_art("screens:ribbon", cr, 300, 70, {"text": "Not enough stone blocks!", "tone": "RED"}, None)
    cr.restore()


def _pic_move(cr, ctx):
    _at(cr, "pieces:arch", (180, 60), -40, 0, angle=0.3, scale=1.2)
    cr.arc(-40, 0, 120, 0, math.tau)
    cr.set_source_rgba(0, 0.78, 0.78, 0.6)
    cr.set_line_width(4)
    cr.stroke()
    blob(cr, 80, 0, 22, 22, paint.tone_of((0.04, 0.08, 0.31)), 3)
    _hand(cr, 86, 8)


def _pic_erase(cr, ctx):
    cr.save()
    cr.translate(-200, -45)
    draw_art("icons:tool", cr, 90, 90, {"symbol": "delete"}, None)
    cr.translate(260, 0)
    draw_art("icons:tool", cr, 90, 90, {"symbol": "undo"}, None)
    cr.restore()
    _at(cr, "pieces:barrel", (60, 60), -20, 0, scale=1.2)
    _cross_mark(cr, -20, 0)


def _cross_mark(cr, x, y):
    for a, b in (((-22, -22), (22, 22)), ((22, -22), (-22, 22))):
        stroke_line(cr, [(x + a[0], y + a[1]), (x + b[0], y + b[1])], 12, paint.INK)
        stroke_line(cr, [(x + a[0], y + a[1]), (x + b[0], y + b[1])], 7, paint.RED[1])


def _pic_attack(cr, ctx):
    cr.save()
    cr.translate(-260, -120)
    cr.scale(0.7, 0.7)
    draw_art("sprites:siege", cr, 251, 280, {"frame": 1}, None)
    cr.restore()
    for k, (source, x) in enumerate((("projectiles:rock", -40), ("projectiles:cow", 40),
                                     ("projectiles:bomb", 120), ("projectiles:mace", 200))):
        cr.save()
        cr.translate(x - 40, -70 + k * 10)
        cr.scale(1.5, 1.5)
        draw_art(source, cr, 52, 52, {"shape": "Object_03"}, ctx)
        cr.restore()
    cr.save()
    cr.translate(-80, -10)
    draw_art("icons:tool", cr, 86, 86, {"symbol": "play"}, None)
    cr.restore()


def _pic_win(cr, ctx):
    for k, who in enumerate(("king", "queen", "noble", "guard")):
        cr.save()
        cr.translate(-190 + k * 95, -80)
        cr.scale(1.3, 1.3)
        draw_art(f"figures:{who}", cr, 60 if who != "king" else 52.5, 75, {}, None)
        cr.restore()
    cr.save()
    cr.translate(150, -75)
    draw_art("icons:coins", cr, 96, 84, {"count": 3}, None)
    cr.restore()


HELP_PICTURES = {"build": _pic_build, "tools": _pic_tools, "budget": _pic_budget, "move": _pic_move,
                 "erase": _pic_erase, "attack": _pic_attack, "win": _pic_win}


@art(M, "promo")
def promo(cr, w, h, entry, ctx):
    levels_bg(cr, w, h, entry, ctx)
    cr.rectangle(0, 0, w, h)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()
    cr.save()
    cr.translate(120, 90)
    board(cr, 720, 460, {"title": "The full Zorvath", "lines": entry["lines"]}, ctx)
    cr.restore()
    # The store button the last line speaks of, inside the area whose touch opens the store.
    bw, bh = 400, 80
    cr.save()
    cr.translate(w / 2 - bw / 2, 465 - bh / 2)
    draw_art("icons:worded", cr, bw, bh, {"text": entry["button"], "tone": "GREEN"}, ctx)
    cr.restore()
