#!/usr/bin/python3
"""Contact sheets of the built pictures, one PNG per manifest group, for looking at.

    contact.py --root REPO --assets BUILT_ASSETS --out DIR [--zoom Z]
"""
import argparse
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zorvath_art import manifest  # noqa: E402

CELL_LABEL = 14


def _picture(path):
    if path.endswith(".jpg"):
        from PIL import Image
        image = Image.open(path).convert("RGBA")
        data = bytearray(image.tobytes("raw", "BGRA"))
        return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, *image.size)
    return cairo.ImageSurface.create_from_png(path)


def sheet(entries, assets, out_path, zoom, max_cell):
    cells = []
    for e in entries:
        path = os.path.join(assets, e["name"])
        if not os.path.exists(path):
            continue
        w, h = e["size"]
        fit = min(zoom, max_cell / w, max_cell / h)
        cells.append((e["name"], _picture(path), w * fit, h * fit))
    if not cells:
        return False
    width = 1600
    x = y = 0
    row_h = 0
    placed = []
    for name, pic, w, h in cells:
        cw = max(w, 120) + 12
        if x + cw > width:
            x, y = 0, y + row_h
            row_h = 0
        placed.append((name, pic, x, y, w, h))
        x += cw
        row_h = max(row_h, h + CELL_LABEL + 16)
    height = int(y + row_h + 4)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    cr = cairo.Context(surface)
    for ty in range(0, height, 16):
        for tx in range(0, width, 16):
            v = 0.78 if (tx + ty) // 16 % 2 else 0.86
            cr.set_source_rgb(v, v * 1.02, v * 1.05)
            cr.rectangle(tx, ty, 16, 16)
            cr.fill()
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(10)
    for name, pic, x, y, w, h in placed:
        cr.save()
        cr.translate(x + 6, y + 4)
        cr.scale(w / pic.get_width(), h / pic.get_height())
        cr.set_source_surface(pic, 0, 0)
        cr.get_source().set_filter(cairo.FILTER_GOOD)
        cr.paint()
        cr.restore()
        cr.set_source_rgb(0.1, 0.1, 0.1)
        cr.move_to(x + 6, y + h + 4 + CELL_LABEL)
        cr.show_text(name)
    surface.write_to_png(out_path)
    return True


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--root", required=True)
    p.add_argument("--assets", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--zoom", type=float, default=1.5)
    p.add_argument("--max-cell", type=float, default=380)
    p.add_argument("groups", nargs="*")
    args = p.parse_args()
    entries, _ = manifest.load(args.root)
    os.makedirs(args.out, exist_ok=True)
    groups = sorted({e["group"] for e in entries})
    for group in args.groups or groups:
        pictures = [e for e in entries if e["group"] == group and e["kind"] == "picture"]
        path = os.path.join(args.out, group + ".png")
        if sheet(pictures, args.assets, path, args.zoom, args.max_cell):
            print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
