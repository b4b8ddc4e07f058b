"""Drawing helpers shared by every picture: palette, outlines, shading, text."""
import math

import cairo

# Generator id ("module:id") -> drawing function(cr, w, h, entry, ctx).
ART = {}


def art(module, name):
    def register(fn):
        ART[f"{module}:{name}"] = fn
        return fn
    return register


def pixel_size(entry):
    scale = entry.get("scale", 1)
    w, h = entry["size"]
    return max(1, round(w * scale)), max(1, round(h * scale))


def surface_for(entry):
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, *pixel_size(entry))


def render(source, entry, ctx):
    """Draws the generator `source` at the entry's size and scale."""
    if source not in ART:
        raise ValueError(f"unknown art source {source!r}")
    surface = surface_for(entry)
    cr = cairo.Context(surface)
    pw, ph = pixel_size(entry)
    w, h = entry["size"]
    cr.scale(pw / w, ph / h)
    ART[source](cr, w, h, entry, ctx)
    surface.flush()
    return surface
