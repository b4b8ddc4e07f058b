"""A level's terrain picture, drawn from the level file's own ground polygons.

Earth fills exactly the union of the polygons and nothing else, so the picture and the ground
the pieces land on agree; above the ground the picture stays transparent. Grass runs along the
top surfaces, rock strata follow the surface down, cliffs and ravine walls show bare rock. The
light stands at the top left, as on every other picture of the game.
"""
import math
import os
import random

from zorvath_art import paint
from zorvath_art.paint import art, ellipse, gradient, rgb

from . import levelfile

M = "terrain"
TOPSOIL = (rgb("c98a52"), rgb("9c6233"), rgb("5e3519"))
STRATA = [rgb("b98a5c"), rgb("8f7a68"), rgb("a8744a"), rgb("7b6d63"), rgb("94623a")]
GRASS = (rgb("b6ea6e"), rgb("6cbf3f"), rgb("3f8a2a"))
PEBBLE = (rgb("d9d3c7"), rgb("a39c90"), rgb("6d665d"))
OUTLINE = 3.0
GRASS_DEPTH = 11.0
STEEP = 1.3            # steeper than this (dy/dx) is a cliff: rock, no grass
LIGHT = (-0.6, -0.8)   # towards the light, y down: top left


def _inside(x, y, poly):
    inside = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def _in_ground(polys, x, y):
    return any(_inside(x, y, p) for p in polys)


def _on_border(a, b, w, h):
    return (a[0] <= 0 and b[0] <= 0) or (a[0] >= w and b[0] >= w) or (a[1] >= h and b[1] >= h)


def _outer_edges(polys, w, h):
    """Edges on the ground's outline (not between two polygons nor along the picture's border),
    each with its outward normal."""
    edges = []
    for poly in polys:
        for (x0, y0), (x1, y1) in zip(poly, poly[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            if length == 0 or _on_border((x0, y0), (x1, y1), w, h):
                continue
            nx, ny = (y1 - y0) / length, -(x1 - x0) / length
            mx, my = (x0 + x1) / 2, (y0 + y1) / 2
            if _in_ground(polys, mx + nx * 2, my + ny * 2):
                nx, ny = -nx, -ny
            if _in_ground(polys, mx + nx * 2, my + ny * 2) or not _in_ground(polys, mx - nx * 2, my - ny * 2):
                continue
            edges.append(((x0, y0), (x1, y1), (nx, ny)))
    return edges


def _top_edges(edges):
    """Outline edges that face the sky and are gentle enough to hold grass."""
    return [e for e in edges if e[2][1] < 0 and abs(e[2][0]) < abs(e[2][1]) * STEEP]


def _surface(polys, w):
    """The ground's top y for each whole x (None where no ground lies below)."""
    tops = []
    for x in range(int(w) + 1):
        best = None
        for poly in polys:
            for (x0, y0), (x1, y1) in zip(poly, poly[1:]):
                if x0 != x1 and min(x0, x1) <= x <= max(x0, x1):
                    y = y0 + (x - x0) * (y1 - y0) / (x1 - x0)
                    best = y if best is None else min(best, y)
        tops.append(best)
    return tops


def _union_path(cr, polys):
    cr.new_path()
    for poly in polys:
        paint.polygon(cr, poly[:-1])


def _strata(cr, tops, w, h, rng):
    """Bands of rock under the topsoil that follow the surface, wavy, darker with depth."""
    depth = 46.0
    band = 0
    while depth < h:
        thick = rng.uniform(26, 48)
        phase, wave = rng.uniform(0, 6.3), rng.uniform(3, 9)
        upper, lower = [], []
        for x in range(0, int(w) + 8, 8):
            top = tops[min(x, len(tops) - 1)]
            if top is None:
                continue
            ripple = math.sin(x / 70 + phase) * wave
            upper.append((x, top + depth + ripple))
            lower.append((x, top + depth + thick + ripple * 0.7))
        if upper:
            colour = STRATA[band % len(STRATA)]
            shade = max(0.55, 1 - depth / (h * 1.4))
            cr.new_path()
            paint.polygon(cr, upper + lower[::-1])
            cr.set_source_rgba(*(c * shade for c in colour), 0.85)
            cr.fill()
            cr.move_to(*upper[0])
            for p in upper[1:]:
                cr.line_to(*p)
            cr.set_source_rgba(*paint.INK, 0.28)
            cr.set_line_width(1.6)
            cr.stroke()
            for _ in range(int(w / 120)):
                x0 = rng.uniform(0, w)
                top = tops[min(int(x0), len(tops) - 1)]
                if top is not None:
                    y0 = top + depth + thick * rng.uniform(0.3, 0.7)
                    cr.move_to(x0, y0)
                    cr.line_to(x0 + rng.uniform(12, 30), y0 + rng.uniform(-2, 2))
                    cr.set_source_rgba(*paint.INK, 0.18)
                    cr.set_line_width(1.2)
                    cr.stroke()
        depth += thick
        band += 1


def _pebbles(cr, tops, w, rng):
    for _ in range(int(w / 14)):
        x = rng.uniform(0, w)
        top = tops[min(int(x), len(tops) - 1)]
        if top is None:
            continue
        y = top + rng.uniform(26, 420)
        rx = rng.uniform(3, 9)
        ellipse(cr, x, y, rx, rx * rng.uniform(0.55, 0.8))
        cr.set_source(paint.lit(PEBBLE, x - rx, y - rx, x + rx, y + rx))
        cr.fill_preserve()
        cr.set_source_rgba(*paint.INK, 0.6)
        cr.set_line_width(1)
        cr.stroke()


def _cliffs(cr, edges):
    """Bare rock along the steep outline edges, lit on the faces that look to the light."""
    for (x0, y0), (x1, y1), (nx, ny) in edges:
        if abs(nx) < abs(ny) * STEEP:
            continue
        facing = max(0.0, nx * LIGHT[0] + ny * LIGHT[1])
        tone = tuple(c * (0.75 + 0.35 * facing) for c in STRATA[1])
        depth = 22
        cr.new_path()
        paint.polygon(cr, [(x0, y0), (x1, y1), (x1 - nx * depth, y1 - ny * depth), (x0 - nx * depth, y0 - ny * depth)])
        cr.set_source_rgba(*tone, 0.9)
        cr.fill()
        steps = max(1, int(math.hypot(x1 - x0, y1 - y0) / 18))
        for k in range(1, steps):
            t = k / steps
            px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            cr.move_to(px, py)
            cr.line_to(px - nx * depth * 0.8, py - ny * depth * 0.8 + 3)
        cr.set_source_rgba(*paint.INK, 0.3)
        cr.set_line_width(1.3)
        cr.stroke()


def _grass(cr, edges, rng):
    """A green band just under each top edge, scalloped below, lighter where it faces the light."""
    for (x0, y0), (x1, y1), (nx, ny) in edges:
        facing = max(0.0, nx * LIGHT[0] + ny * LIGHT[1])
        light, base, dark = GRASS
        mix = lambda a, b, t: tuple(p + (q - p) * t for p, q in zip(a, b))
        colour = mix(dark, light, 0.35 + 0.65 * facing)
        length = math.hypot(x1 - x0, y1 - y0)
        cr.new_path()
        paint.polygon(cr, [(x0 + nx * 2, y0 + ny * 2), (x1 + nx * 2, y1 + ny * 2),
                           (x1 - nx * GRASS_DEPTH, y1 - ny * GRASS_DEPTH),
                           (x0 - nx * GRASS_DEPTH, y0 - ny * GRASS_DEPTH)])
        cr.set_source_rgb(*colour)
        cr.fill()
        # the scalloped lower edge: little tongues of grass hanging into the earth
        n = max(1, int(length / 13))
        for k in range(n + 1):
            t = k / n
            px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            r = rng.uniform(4.5, 7.5)
            ellipse(cr, px - nx * GRASS_DEPTH, py - ny * GRASS_DEPTH, r, r * 0.8)
            cr.set_source_rgb(*colour)
            cr.fill()
        # a bright rim right under the outline
        cr.move_to(x0 - nx * 3.5, y0 - ny * 3.5)
        cr.line_to(x1 - nx * 3.5, y1 - ny * 3.5)
        cr.set_source_rgba(*light, 0.9)
        cr.set_line_width(2.2)
        cr.stroke()
        # darker blades in the band
        for _ in range(int(length / 9)):
            t = rng.random()
            px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            depth = rng.uniform(4, GRASS_DEPTH + 3)
            cr.move_to(px - nx * depth, py - ny * depth)
            cr.line_to(px - nx * (depth - 5) + rng.uniform(-2, 2), py - ny * (depth - 5))
            cr.set_source_rgba(*dark, 0.8)
            cr.set_line_width(1.2)
            cr.stroke()


def draw(cr, w, h, polys, seed):
    rng = random.Random(seed)
    edges = _outer_edges(polys, w, h)
    tops = _surface(polys, w)
    top_y = min(y for y in tops if y is not None)

    cr.save()
    _union_path(cr, polys)
    cr.clip()
    cr.set_source(gradient(0, top_y, 0, h, [(0, TOPSOIL[0]), (0.15, TOPSOIL[1]), (1, TOPSOIL[2])]))
    cr.paint()
    _strata(cr, tops, w, h, rng)
    _pebbles(cr, tops, w, rng)
    _cliffs(cr, edges)
    _grass(cr, _top_edges(edges), rng)
    # the light from the top left: a soft glow over the left, shade to the right
    cr.set_source(gradient(0, 0, w, h * 0.3, [(0, (1, 0.95, 0.8, 0.14)), (0.6, (1, 1, 1, 0)), (1, (0, 0, 0, 0.16))]))
    cr.paint()
    cr.restore()

    cr.new_path()
    for (x0, y0), (x1, y1), _ in edges:
        cr.move_to(x0, y0)
        cr.line_to(x1, y1)
    paint.ink(cr, OUTLINE)


@art(M, "ground")
def ground(cr, w, h, entry, ctx):
    level_file, = entry["reads"]
    path = os.path.join(ctx.root, "assets", level_file)
    draw(cr, w, h, levelfile.grounds(path), entry["name"])

