"""Animated sheets: the siege engine, the commander, the camp's barbarians, poof and blast; the strike mark."""
import json
import math
import random

import cairo

from . import barbarian, paint
from .paint import ART, art, blob, ellipse, polygon, solid, stroke_line
from .rules import rule

M = "sprites"


# --- frames -------------------------------------------------------------------

# Siege engine: arm angle (degrees back from upright) and how far the crew man pulls,
# by table position. Draw back (2-7), hold (8), throw (9-10), settle (11-12).
SIEGE_ARM = [0, -23, -38, -50, -55, -55, -55, -55, -42, 0, 8, 0]
SIEGE_CREW = [None, None, None, None, 30, 14, 2, 2, 18, None, None, None]
PIVOT = (185, 190)
ARM = 165


@art(M, "siege")
def siege_frame(cr, w, h, entry, ctx):
    k = entry["frame"] - 1
    a = math.radians(SIEGE_ARM[k])
    bucket = (PIVOT[0] + math.sin(a) * ARM, PIVOT[1] - math.cos(a) * ARM)
    if SIEGE_CREW[k] is not None:   # the crew man hauls the arm down by a rope
        left = SIEGE_CREW[k]
        hand = (left + 52, 200)
        stroke_line(cr, [hand, (PIVOT[0] + math.sin(a) * 70, PIVOT[1] - math.cos(a) * 70)], 3, paint.INK)
        lean = -18 if left < 20 else -8
        barbarian.draw(cr, left + 34, 278, 100, barbarian.Pose(arm_l=170, arm_r=20, lean=lean,
                                                                 mood="sad"), beard="black", tunic="green")
    # frame and wheels
    wood = paint.rgb_tone("9a6232")
    solid(cr, lambda c: polygon(c, [(PIVOT[0] - 8, PIVOT[1]), (PIVOT[0] + 8, PIVOT[1]),
                                    (230, 252), (120, 252)]), wood, (120, 190, 230, 252), 2.4)
    solid(cr, lambda c: paint.rounded_rect(c, 56, 236, 190, 18, 5), wood, (56, 236, 246, 254), 2.4)
    cr.save()
    cr.translate(*PIVOT)
    cr.rotate(a)
    solid(cr, lambda c: paint.rounded_rect(c, -7, -ARM + 8, 14, ARM + 14, 6), paint.WOOD,
          (-7, -ARM, 7, 20), 2.4)
    cr.restore()
    bx, by = bucket
    solid(cr, lambda c: (c.arc(bx, by, 20, 0, math.pi), c.close_path()), paint.STAVE,
          (bx - 20, by, bx + 20, by + 20), 2.4)
    if k < 9:   # loaded until the release
        blob(cr, bx, by - 2, 13, 11, paint.rgb_tone("9a8f84"), 2.4)
    blob(cr, PIVOT[0], PIVOT[1], 8, 8, paint.IRON, 2.2)
    for x in (92, 212):
        blob(cr, x, 260, 18, 18, wood, 2.6)
        for s in range(4):
            t = s * math.pi / 4
            stroke_line(cr, [(x - math.cos(t) * 15, 260 - math.sin(t) * 15),
                             (x + math.cos(t) * 15, 260 + math.sin(t) * 15)], 2.2, paint.INK)
        blob(cr, x, 260, 5, 5, paint.IRON, 2)


# Commander: the pointing arm's reach (the frame's width) by table position.
COMMANDER_REACH = [69, 69, 69, 75, 81, 83, 79, 77, 79, 83, 77, 69]


@art(M, "commander")
def commander_frame(cr, w, h, entry, ctx):
    k = entry["frame"] - 1
    reach = COMMANDER_REACH[k]
    raise_arm = (reach - 69) / 14.0          # 0 at rest, 1 pointing out at full length
    pose = barbarian.Pose(arm_l=230, arm_r=-70 + raise_arm * 110, mood="happy" if k % 2 else "sad")
    barbarian.draw(cr, 48, 142, 124, pose, beard="red", tunic="fur", weapon=None)


def _barbarian_style(stem):
    kind = stem.split("_")[0]
    return {"Viking1": ("red", "fur", None), "Viking2": ("blond", "blue", barbarian.axe),
            "Viking4": ("black", "green", barbarian.club)}[kind]


@art(M, "viking")
def viking_frame(cr, w, h, entry, ctx):
    """Play position p of 29: a cheer (Happy) or a sulk (Sad)."""
    t = (entry["frame"] - 1) / (entry["frames"] - 1)
    beard, tunic, weapon = _barbarian_style(entry["stem"])
    if entry["stem"].endswith("Happy"):
        hop = abs(math.sin(t * math.pi * 3))
        pose = barbarian.Pose(arm_l=110 + 40 * hop, arm_r=70 - 40 * hop, lift=hop * 34,
                              squash=1 - 0.06 * (1 - hop), mood="happy", tilt=8 * math.sin(t * 12))
    else:
        droop = min(1.0, t * 2)
        pose = barbarian.Pose(arm_l=250 - 10 * droop, arm_r=-70 + 10 * droop, mood="sad",
                              tilt=10 * droop + 6 * math.sin(t * 18) * droop, lean=4 * droop,
                              squash=1 - 0.06 * droop)
    barbarian.draw(cr, w / 2, h - 4, 230, pose, beard=beard, tunic=tunic, weapon=weapon)


@art(M, "barbarian")
def barbarian_still(cr, w, h, entry, ctx):
    beard, tunic, weapon = _barbarian_style(entry["stem"])
    barbarian.draw(cr, w / 2, h - 1, h * 0.97, barbarian.Pose(arm_l=210, arm_r=-40, mood="happy"),
                   beard=beard, tunic=tunic, weapon=weapon)


@art(M, "poof")
def poof_frame(cr, w, h, entry, ctx):
    t = (entry["frame"] - 1) / (entry["frames"] - 1)
    rng = random.Random(4)
    fade = 1 - t ** 1.5
    for k in range(7):
        a = k * math.tau / 7 + rng.uniform(-0.3, 0.3)
        d = w * (0.08 + 0.3 * t)
        r = w * (0.16 + 0.06 * rng.random()) * (1 - 0.5 * t) + w * 0.02
        cx, cy = w / 2 + math.cos(a) * d, h / 2 + math.sin(a) * d
        ellipse(cr, cx, cy, r, r)
        cr.set_source_rgba(*paint.CREAM[0], fade)
        cr.fill_preserve()
        cr.set_source_rgba(*paint.CREAM[2], fade)
        cr.set_line_width(1.2)
        cr.stroke()


@art(M, "strike")
def strike_mark(cr, w, h, entry, ctx):
    """Where a shot first strikes: a jagged flash, bright at the heart, that the game grows and fades."""
    cx, cy = w / 2, h / 2
    rng = random.Random(11)
    spikes = 9
    points = []
    for k in range(spikes * 2):
        a = k * math.pi / spikes + rng.uniform(-0.12, 0.12)
        r = (w / 2 - 2) * (rng.uniform(0.85, 1.0) if k % 2 == 0 else rng.uniform(0.38, 0.5))
        points.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    solid(cr, lambda c: polygon(c, points), paint.GOLD, (0, 0, w, h), 2.4)
    inner = [(cx + (x - cx) * 0.55, cy + (y - cy) * 0.55) for x, y in points]
    polygon(cr, inner)
    cr.set_source_rgb(*paint.CREAM[0])
    cr.fill()


@art(M, "blast")
def blast_frame(cr, w, h, entry, ctx):
    t = (entry["frame"] - 1) / (entry["frames"] - 1)
    cx, cy = w / 2, h / 2
    fire = max(0.0, 1 - t * 1.6)
    smoke = min(1.0, t * 1.5) * (1 - t ** 2)
    rng = random.Random(8)
    for k in range(8):
        a = k * math.tau / 8 + rng.uniform(-0.2, 0.2)
        d = w * (0.1 + 0.32 * t)
        r = w * 0.15 * (0.6 + t)
        ellipse(cr, cx + math.cos(a) * d, cy + math.sin(a) * d, r, r)
        cr.set_source_rgba(0.35, 0.32, 0.3, smoke * 0.9)
        cr.fill()
    if fire > 0:
        spikes = []
        for k in range(16):
            a = k * math.tau / 16
            r = w * (0.22 + 0.25 * (1 - fire)) * (1.0 if k % 2 else 0.6)
            spikes.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        cr.push_group()
        solid(cr, lambda c: polygon(c, spikes), paint.RED, (0, 0, w, h), 1.5)
        blob(cr, cx, cy, w * 0.16 * (0.5 + fire), w * 0.16 * (0.5 + fire), paint.GOLD, 0)
        cr.pop_group_to_source()
        cr.paint_with_alpha(min(1.0, fire * 1.5))


# --- sheet rules ---------------------------------------------------------------

def _frame_surface(source, size, params, ctx):
    w, h = size
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ART[source](cairo.Context(surface), w, h, params, ctx)
    surface.flush()
    return surface


def _alpha_box(surface):
    """The tight box (x, y, w, h) around the frame's visible pixels."""
    w, h = surface.get_width(), surface.get_height()
    data, stride = surface.get_data(), surface.get_stride()
    rows = [y for y in range(h) if any(data[y * stride + 3:y * stride + 4 * w:4])]
    cols = [x for x in range(w) if any(data[y * stride + 4 * x + 3] for y in rows)]
    if not rows:
        return 0, 0, 1, 1
    return cols[0], rows[0], cols[-1] - cols[0] + 1, rows[-1] - rows[0] + 1


def _lexical_names(stem, count):
    return sorted(f"{stem}_{n}.png" for n in range(1, count + 1))


def _packed_table(entry, ctx):
    """Frames of a barbarian sheet, trimmed, one per cell of a fixed grid: (table, surfaces)."""
    stem = entry["name"][:-4]
    fw, fh = entry["frame_size"]
    columns = entry["columns"]
    names = _lexical_names(stem, entry["frames"])
    frames, surfaces = [], []
    for p, name in enumerate(names, 1):
        surface = _frame_surface(entry["source"], (fw, fh),
                                 {"frame": p, "frames": len(names), "stem": stem}, ctx)
        bx, by, bw, bh = _alpha_box(surface)
        x = 2 + (p - 1) % columns * (fw + 2)
        y = 2 + (p - 1) // columns * (fh + 2)
        frames.append({"name": name, "textureRect": [x, y, bw, bh], "spriteColorRect": [bx, by, bw, bh],
                       "spriteTrimmed": True, "textureRotated": False})
        surfaces.append(surface)
    return {"sheet": entry["name"], "sourceSize": [fw, fh], "frames": frames}, surfaces


def _paste(sheet_cr, surface, texture_rect, colour_rect):
    tx, ty, tw, th = texture_rect
    cx, cy = colour_rect[:2]
    sheet_cr.save()
    sheet_cr.rectangle(tx, ty, tw, th)
    sheet_cr.clip()
    sheet_cr.set_source_surface(surface, tx - cx, ty - cy)
    sheet_cr.paint()
    sheet_cr.restore()


@rule("sheet", "sprites")
def sheet(entry, ctx):
    """A sheet packed to a level table's rectangles exactly, or packed here (barbarians)."""
    if "table" in entry:
        table = ctx.table(entry["table"])
        rects = [f["textureRect"] for f in table["frames"]]
        w = max(r[0] + r[2] for r in rects) + 2
        h = max(r[1] + r[3] for r in rects) + 2
        out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        cr = cairo.Context(out)
        for k, frame in enumerate(table["frames"], 1):
            surface = _frame_surface(entry["source"], table["sourceSize"], {"frame": k}, ctx)
            _paste(cr, surface, frame["textureRect"], frame["spriteColorRect"])
        return out
    table, surfaces = _packed_table(entry, ctx)
    out = paint.surface_for(entry)
    cr = cairo.Context(out)
    for frame, surface in zip(table["frames"], surfaces):
        _paste(cr, surface, frame["textureRect"], frame["spriteColorRect"])
    return out


@rule("frametable", "sprites")
def frametable(entry, ctx):
    table, _ = _packed_table(ctx.by_name[entry["base"]], ctx)
    lines = ",\n".join("  " + json.dumps(f) for f in table["frames"])
    return (f'{{"sheet": "{table["sheet"]}", "sourceSize": {json.dumps(table["sourceSize"])}, '
            f'"frames": [\n{lines}\n]}}\n').encode()


@rule("frame", "sprites")
def frame(entry, ctx):
    """One untrimmed frame of a tabled sheet as a picture of its own."""
    table = ctx.table(entry["table"])
    return _frame_surface(entry["source"], table["sourceSize"], {"frame": entry["frame"]}, ctx)


@rule("grid", "sprites")
def grid(entry, ctx):
    fw, fh = entry["frame_size"]
    n = entry["frames"]
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, fw * n, fh)
    cr = cairo.Context(out)
    for k in range(n):
        cr.set_source_surface(_frame_surface(entry["source"], (fw, fh), {"frame": k + 1, "frames": n}, ctx),
                              k * fw, 0)
        cr.paint()
    return out
