#!/usr/bin/python3
"""A picture of each level for looking at: backdrop, terrain, figures, the camp, the restrict
line and the flight of every shot, from the built assets.

    contact.py --tool ZORVATH_LEVEL --root REPO --assets BUILT_ASSETS --out DIR
"""
import argparse
import os
import sys

import cairo
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flight  # noqa: E402
import report  # noqa: E402

WORLD = (1650, 960)
FIGURES = {"king": ("Char_King_Norm.png", 52.5, 75), "queen": ("Char_Queen_Norm.png", 60, 75),
           "noble": ("Char_Noble_Norm.png", 60, 75), "soldier": ("Char_Guard_Norm.png", 60, 75)}
SHOT_COLOURS = [(0.85, 0.1, 0.1), (0.1, 0.3, 0.9), (0.9, 0.5, 0.0), (0.5, 0.1, 0.7), (0.0, 0.55, 0.3),
                (0.2, 0.2, 0.2)]


def _surface(path):
    image = Image.open(path).convert("RGBA")
    data = bytearray(image.tobytes("raw", "BGRa"))
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, *image.size)


def _place(cr, picture, x, y, w, h):
    """The picture's box with its top-left corner at (x, y)."""
    cr.save()
    cr.translate(x, y)
    cr.scale(w / picture.get_width(), h / picture.get_height())
    cr.set_source_surface(picture, 0, 0)
    cr.paint()
    cr.restore()


def _path(cr, path, colour, dash):
    cr.move_to(*path.points[0])
    for p in path.points[1:]:
        cr.line_to(*p)
    cr.set_source_rgba(*colour, 0.9)
    cr.set_line_width(2.5)
    cr.set_dash(dash)
    cr.stroke()
    cr.set_dash([])
    if path.landing:
        cr.arc(*path.landing, 7, 0, 6.3)
        cr.fill()


def sheet(level, assets, armory):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, *WORLD)
    cr = cairo.Context(surface)
    _place(cr, _surface(os.path.join(assets, "MireIsland_BG.jpg")), 0, 0, *WORLD)
    _place(cr, _surface(os.path.join(assets, level["stem"] + ".png")), 0, 0, *WORLD)
    bx, by = report.camp_of(level)
    _place(cr, _surface(os.path.join(assets, "ZorvathAnime0001.png")), bx - 125.5, by - 280, 251, 280)
    _place(cr, _surface(os.path.join(assets, "Viking2_01.png")), bx - 125.5 - 38 - 38, by - 100, 76, 100)
    cr.rectangle(bx + flight.RESTRICT_OFFSET - 2.5, 0, 5, WORLD[1])
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()
    for kind, (name, w, h) in FIGURES.items():
        picture = _surface(os.path.join(assets, name))
        for p in level.get(kind) or []:
            _place(cr, picture, p["x"] - w / 2, p["y"] - h, w, h)
    left, right = report.castle_area(level)
    cr.rectangle(left, 0, right - left, 12)
    cr.set_source_rgba(1, 0.85, 0.1, 0.8)
    cr.fill()
    for i, shot in enumerate(report.shots_of(level, armory)):
        colour = SHOT_COLOURS[i % len(SHOT_COLOURS)]
        _path(cr, shot.main, colour, [])
        for copy in shot.copies:
            _path(cr, copy, colour, [8, 6])
    return surface


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--tool", required=True)
    p.add_argument("--root", required=True)
    p.add_argument("--assets", required=True)
    p.add_argument("--out", required=True)
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    armory = report.load_armory(a.root)
    for n in range(1, report.LEVELS + 1):
        level = dict(report.load_level(a.tool, a.root, n), stem=report.stem(n))
        out = os.path.join(a.out, level["stem"] + ".png")
        sheet(level, a.assets, armory).write_to_png(out)
        print(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
