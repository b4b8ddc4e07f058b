"""Variants computed from a base picture: pressed, damaged, fragments, highlight."""
import math
import random

import cairo
from PIL import Image, ImageChops, ImageFilter

from . import paint
from .rules import make, rule


def _base(entry, ctx):
    return ctx.by_name[entry["base"]], make(ctx.by_name[entry["base"]], ctx)


def _blank_like(entry):
    return paint.surface_for(entry)


def _to_pil(surface):
    surface.flush()
    return Image.frombuffer("RGBA", (surface.get_width(), surface.get_height()),
                            bytes(surface.get_data()), "raw", "BGRa", surface.get_stride(), 1)


def _alpha_surface(image_l):
    """An A8 cairo surface from a PIL "L" image."""
    w, h = image_l.size
    surface = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    stride = surface.get_stride()
    rows = image_l.tobytes()
    buf = surface.get_data()
    for y in range(h):
        buf[y * stride:y * stride + w] = rows[y * w:(y + 1) * w]
    surface.mark_dirty()
    return surface


def _shrink(alpha, px):
    """Erodes the opaque area by px; the picture's border counts as transparent."""
    r = max(1, round(px))
    padded = Image.new("L", (alpha.width + 2 * r, alpha.height + 2 * r), 0)
    padded.paste(alpha, (r, r))
    eroded = padded.filter(ImageFilter.MinFilter(2 * r + 1))
    return eroded.crop((r, r, r + alpha.width, r + alpha.height))


def outline_edges(surface, width_px, colour=paint.INK):
    """Inks the rim of the picture's opaque area, so cut edges get the house outline."""
    alpha = _to_pil(surface).split()[3]
    ring = ImageChops.subtract(alpha, _shrink(alpha, width_px))
    cr = cairo.Context(surface)
    cr.set_source_rgb(*colour)
    cr.mask_surface(_alpha_surface(ring), 0, 0)
    surface.flush()


@rule("pressed", "variants")
def pressed(entry, ctx):
    """The base pushed in: a little smaller, a little lower, darker."""
    _, base = _base(entry, ctx)
    out = _blank_like(entry)
    w, h = out.get_width(), out.get_height()
    cr = cairo.Context(out)
    cr.translate(w / 2, h / 2 + h * 0.02)
    cr.scale(0.93, 0.93)
    cr.translate(-w / 2, -h / 2)
    cr.scale(w / base.get_width(), h / base.get_height())
    cr.set_source_surface(base, 0, 0)
    cr.paint()
    cr.set_operator(cairo.OPERATOR_ATOP)
    cr.set_source_rgba(0.1, 0.05, 0.0, 0.28)
    cr.paint()
    return out


def _crack(cr, rng, start, direction, length, width):
    """A jagged crack with a few side branches; returns nothing, draws in ink."""
    x, y = start
    points = [(x, y)]
    angle = direction
    step = length / 4
    branches = []
    for i in range(4):
        angle += rng.uniform(-0.7, 0.7)
        x += math.cos(angle) * step
        y += math.sin(angle) * step
        points.append((x, y))
        if i == 1:
            side = angle + rng.choice((-1, 1)) * rng.uniform(0.7, 1.1)
            branches.append([(x, y), (x + math.cos(side) * step, y + math.sin(side) * step)])
    for line, w in [(points, width)] + [(b, width * 0.6) for b in branches]:
        paint.stroke_line(cr, [(px + width * 0.6, py + width * 0.8) for px, py in line],
                          w * 0.8, (1, 1, 1), 0.4)
        paint.stroke_line(cr, line, w, paint.INK, 0.9)


def _edge_point(rng, w, h):
    side = rng.randrange(4)
    t = rng.uniform(0.2, 0.8)
    return [((t * w, 0), math.pi / 2), ((w, t * h), math.pi),
            ((t * w, h), -math.pi / 2), ((0, t * h), 0.0)][side]


@rule("damage", "variants")
def damage(entry, ctx):
    """Cracks (and for level 3 chipped corners) laid over the base, or bruises on a figure."""
    base_entry, base = _base(entry, ctx)
    level = entry.get("level", 1)
    out = _blank_like(entry)
    sx = out.get_width() / entry["size"][0]
    cr = cairo.Context(out)
    cr.scale(out.get_width() / base.get_width(), out.get_height() / base.get_height())
    cr.set_source_surface(base, 0, 0)
    cr.paint()
    cr = cairo.Context(out)
    cr.scale(sx, sx)
    w, h = entry["size"]
    rng = random.Random(entry["name"])
    cr.set_operator(cairo.OPERATOR_ATOP)
    if entry.get("style") == "bruise":
        _bruises(cr, rng, base_entry, level)
        return out
    unit = min(w, h)
    long_piece = w > 3 * h
    count = level + (2 if long_piece else 0)
    for k in range(count):
        if long_piece:   # across the short side, spread along the length
            x = w * (k + 0.5 + rng.uniform(-0.3, 0.3)) / count
            start, direction = ((x, 0), math.pi / 2) if k % 2 else ((x, h), -math.pi / 2)
            length = h * 0.9
        else:
            start, direction = _edge_point(rng, w, h)
            length = unit * rng.uniform(0.45, 0.7)
        _crack(cr, rng, start, direction + rng.uniform(-0.4, 0.4), length,
               max(0.9, unit * 0.028))
    cr.set_source_rgba(0.15, 0.08, 0.02, 0.08 * level)
    cr.paint()
    if level >= 3:
        cr.set_operator(cairo.OPERATOR_DEST_OUT)
        for cx, cy in ((0, 0), (w, 0), (w, h), (0, h)):
            if rng.random() < 0.7:
                r = unit * rng.uniform(0.12, 0.22)
                paint.polygon(cr, [(cx + rng.uniform(-r, r) * 0.3 + r * math.cos(a),
                                    cy + r * math.sin(a)) for a in
                                   [i * math.pi / 3 + rng.uniform(-0.3, 0.3) for i in range(6)]])
                cr.fill()
        out.flush()
        outline_edges(out, max(1.0, 1.2 * sx))
    return out


def _bruises(cr, rng, base_entry, level):
    """Bumps, a black eye and a plaster on the face the base entry names."""
    fx, fy, fr = base_entry.get("face", [base_entry["size"][0] / 2, 25, 10])
    cr.set_source_rgba(0.55, 0.2, 0.45, 0.55)
    paint.ellipse(cr, fx + fr * 0.38, fy - fr * 0.05, fr * 0.3, fr * 0.24)
    cr.fill()
    # a sticking plaster across the brow
    cr.save()
    cr.translate(fx - fr * 0.35, fy - fr * 0.55)
    cr.rotate(-0.5)
    paint.rounded_rect(cr, -fr * 0.42, -fr * 0.12, fr * 0.84, fr * 0.24, fr * 0.1)
    cr.set_source_rgb(*paint.CREAM[1])
    cr.fill_preserve()
    paint.ink(cr, fr * 0.05)
    cr.restore()
    if level >= 3:
        cr.set_source_rgba(0.2, 0.1, 0.05, 0.25)
        cr.paint()
        for i in range(3):
            a = i * 2.1 + 0.4
            _star(cr, fx + math.cos(a) * fr * 1.1, fy - fr * 1.05 + math.sin(a) * fr * 0.25,
                  fr * 0.22)
    cr.set_source_rgba(0.3, 0.15, 0.05, 0.12 * level)
    cr.paint()


def _star(cr, x, y, r):
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    cr.save()
    cr.set_operator(cairo.OPERATOR_OVER)
    paint.polygon(cr, points)
    cr.set_source_rgb(*paint.GOLD[1])
    cr.fill_preserve()
    paint.ink(cr, r * 0.18)
    cr.restore()


def _jagged_rect(w, h, left, right, rng):
    """A rectangle whose broken sides are splintered zigzags."""
    def zigzag(x, top_to_bottom, direction):
        pts = []
        n = 5
        for i in range(n + 1):
            y = h * i / n if top_to_bottom else h * (n - i) / n
            dx = (rng.uniform(0.15, 0.45) if i % 2 else 0) * h * direction
            pts.append((x + dx, y))
        return pts
    top = [(0, 0), (w, 0)]
    pts = [(0, 0)] if not left else []
    pts += [(w, 0)] if not right else zigzag(w - h * 0.25, True, 1)
    pts += [(w, h)] if not right else []
    pts += [(0, h)] if not left else zigzag(h * 0.25, False, -1)
    return pts if pts else top


@rule("fragment", "variants")
def fragment(entry, ctx):
    """The base piece seen through a fragment's outline, placed at the fragment's offset.

    The fragment's picture is centred at the piece's centre plus `offset`, so the
    three fragments of a piece line up with the intact picture.
    """
    base_entry, base = _base(entry, ctx)
    bw, bh = base_entry["size"]
    w, h = entry["size"]
    dx, dy = entry["offset"]
    out = _blank_like(entry)
    s = out.get_width() / w
    mask = cairo.ImageSurface(cairo.FORMAT_A8, out.get_width(), out.get_height())
    mcr = cairo.Context(mask)
    mcr.scale(s, s)
    mcr.translate(w / 2, h / 2)
    if "shape" in entry:
        for fixture in ctx.table("brokenpeice")["shapes"][entry["shape"]]:
            v = fixture["shape"]
            paint.polygon(mcr, list(zip(v[0::2], v[1::2])))
        mcr.set_line_width(1.2)
        mcr.set_line_join(cairo.LINE_JOIN_ROUND)
        mcr.stroke_preserve()
        mcr.fill()
    else:
        left, right = entry["jagged"]
        rng = random.Random(entry["name"])
        paint.polygon(mcr, [(x - w / 2, y - h / 2) for x, y in _jagged_rect(w, h, left, right, rng)])
        mcr.fill()
    mask.flush()
    cr = cairo.Context(out)
    cr.scale(s, s)
    # piece centre in fragment coordinates: (w/2 - dx, h/2 - dy)
    cr.translate(w / 2 - dx - bw / 2, h / 2 - dy - bh / 2)
    cr.scale(bw / base.get_width(), bh / base.get_height())
    cr.set_source_surface(base, 0, 0)
    cr.identity_matrix()
    cr.mask_surface(mask, 0, 0)
    out.flush()
    outline_edges(out, max(1.0, 1.1 * s))
    return out


@rule("highlight", "variants")
def highlight(entry, ctx):
    """A glowing band `width` units wide along the inside of the base's outline."""
    base_entry, base = _base(entry, ctx)
    out = _blank_like(entry)
    s = out.get_width() / entry["size"][0]
    scaled = cairo.ImageSurface(cairo.FORMAT_ARGB32, out.get_width(), out.get_height())
    cr = cairo.Context(scaled)
    bw, bh = base_entry["size"]
    w, h = entry["size"]
    cr.scale(s, s)
    cr.translate((w - bw) / 2, (h - bh) / 2)
    cr.scale(bw / base.get_width(), bh / base.get_height())
    cr.set_source_surface(base, 0, 0)
    cr.paint()
    alpha = _to_pil(scaled).split()[3]
    ring = ImageChops.subtract(alpha, _shrink(alpha, entry.get("width", 5) * s))
    cr = cairo.Context(out)
    cr.set_source_rgba(*paint.GOLD[0], 0.95)
    cr.mask_surface(_alpha_surface(ring), 0, 0)
    return out
