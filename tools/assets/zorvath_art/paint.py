"""Drawing helpers shared by every picture: palette, outlines, shading, text."""
import io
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


def render_svg(source, entry, ctx):
    """Draws the generator `source` as SVG at the entry's size: the document's bytes."""
    if source not in ART:
        raise ValueError(f"unknown art source {source!r}")
    w, h = entry["size"]
    out = io.BytesIO()
    surface = cairo.SVGSurface(out, w, h)
    ART[source](cairo.Context(surface), w, h, entry, ctx)
    surface.finish()
    return out.getvalue()


# One palette for pieces, figures, buttons and screens.
def rgb(hex_colour):
    hex_colour = hex_colour.lstrip("#")
    return tuple(int(hex_colour[i:i + 2], 16) / 255 for i in (0, 2, 4))


INK = rgb("2b1a10")          # the dark outline of everything
WOOD = (rgb("f2c072"), rgb("d09548"), rgb("8a5624"))      # light, base, dark
STONE = (rgb("d4d8dc"), rgb("9ea5ad"), rgb("636b76"))
MUD = (rgb("e98a5c"), rgb("c25f3a"), rgb("843822"))
STAVE = (rgb("c98a4e"), rgb("9a5a2c"), rgb("5e3318"))
IRON = (rgb("b8bec6"), rgb("6e7580"), rgb("3c414a"))
SLATE = (rgb("7f9ad8"), rgb("4c68b0"), rgb("2c3d72"))
GOLD = (rgb("ffe47a"), rgb("f5b82e"), rgb("b77a12"))
RED = (rgb("ff7a5c"), rgb("d8362a"), rgb("8a1a16"))
ROYAL = (rgb("8f8cff"), rgb("5a4fd6"), rgb("2f2680"))
GREEN = (rgb("a8e06a"), rgb("5fae3a"), rgb("2f6e22"))
PINK = (rgb("ffb3d0"), rgb("e8669a"), rgb("9e2f5e"))
SKIN = (rgb("ffd9b8"), rgb("f3b58a"), rgb("c07c52"))
CREAM = (rgb("fff3d2"), rgb("f3dca3"), rgb("c9a76a"))
SKY = (rgb("8fd3ff"), rgb("4fa8ea"), rgb("2a6cb8"))
WHITE = (1.0, 1.0, 1.0)
LABEL_YELLOW = (254 / 255, 245 / 255, 105 / 255)
LABEL_BROWN = (87 / 255, 34 / 255, 0.0)


def polygon(cr, points):
    cr.move_to(*points[0])
    for p in points[1:]:
        cr.line_to(*p)
    cr.close_path()


def rounded_rect(cr, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def ellipse(cr, cx, cy, rx, ry):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def gradient(x0, y0, x1, y1, stops):
    pattern = cairo.LinearGradient(x0, y0, x1, y1)
    for offset, colour in stops:
        pattern.add_color_stop_rgba(offset, *colour, 1) if len(colour) == 3 else \
            pattern.add_color_stop_rgba(offset, *colour)
    return pattern


def lit(tone, x0, y0, x1, y1):
    """Soft shading of a (light, base, dark) tone, lit from the top left."""
    light, base, dark = tone
    # mostly top to bottom, leaning left to right: the light stands top left
    span = y1 - y0
    return gradient(x0, y0, x0 + span * 0.45, y1, [(0, light), (0.45, base), (1, dark)])


def solid(cr, path, tone, box, outline=1.5, rim=None, texture=None):
    """Fills `path` with the tone's shading, a bevel rim, texture and the ink outline.

    `box` is (x0, y0, x1, y1) of the shape, used for the light's gradient.
    """
    x0, y0, x1, y1 = box
    rim = rim if rim is not None else max(1.0, min(x1 - x0, y1 - y0) * 0.08)
    cr.save()
    cr.new_path()
    path(cr)
    cr.set_source(lit(tone, x0, y0, x1, y1))
    cr.fill_preserve()
    cr.clip()
    if texture:
        cr.save()
        texture(cr)
        cr.restore()
    for shift, colour, alpha in ((rim, tone[0], 0.75), (-rim, tone[2], 0.6)):
        cr.push_group()
        cr.set_source_rgb(*colour)
        cr.paint()
        cr.set_operator(cairo.OPERATOR_CLEAR)
        cr.translate(shift, shift)
        cr.new_path()
        path(cr)
        cr.fill()
        cr.pop_group_to_source()
        cr.paint_with_alpha(alpha)
    cr.restore()
    cr.new_path()
    path(cr)
    ink(cr, outline)


def ink(cr, width, colour=INK):
    cr.set_source_rgb(*colour)
    cr.set_line_width(width)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke()


def stroke_line(cr, points, width, colour=INK, alpha=1.0):
    cr.move_to(*points[0])
    for p in points[1:]:
        cr.line_to(*p)
    cr.set_source_rgba(*colour, alpha)
    cr.set_line_width(width)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()


def blob(cr, cx, cy, rx, ry, tone, outline=1.5):
    solid(cr, lambda c: ellipse(c, cx, cy, rx, ry), tone,
          (cx - rx, cy - ry, cx + rx, cy + ry), outline)


FONT_FAMILY = "Comfortaa"   # installed by fonts-comfortaa; copied into the game as GROBOLD.ttf
_font_checked = False


def _check_font():
    global _font_checked
    if _font_checked:
        return
    import subprocess
    found = subprocess.run(["fc-match", "-f", "%{file}", f"{FONT_FAMILY}:bold"],
                           capture_output=True, text=True).stdout
    if "Comfortaa-Bold" not in found:
        raise RuntimeError("the game font is not installed: apt-get install fonts-comfortaa")
    _font_checked = True


def text(cr, words, cx, cy, size, fill=LABEL_YELLOW, outline=INK, max_width=None,
         outline_width=None, shadow=True):
    """Game-font words centred on (cx, cy), with the ink outline and a drop shadow."""
    _check_font()
    cr.save()
    cr.select_font_face(FONT_FAMILY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size)
    ext = cr.text_extents(words)
    if max_width and ext.width > max_width:
        size *= max_width / ext.width
        cr.set_font_size(size)
        ext = cr.text_extents(words)
    x = cx - ext.width / 2 - ext.x_bearing
    y = cy - ext.height / 2 - ext.y_bearing
    width = outline_width if outline_width is not None else size * 0.16
    if shadow:
        cr.new_path()
        cr.move_to(x + size * 0.06, y + size * 0.09)
        cr.text_path(words)
        cr.set_source_rgba(0, 0, 0, 0.35)
        cr.set_line_width(width)
        cr.stroke_preserve()
        cr.fill()
    cr.new_path()
    cr.move_to(x, y)
    cr.text_path(words)
    if outline:
        ink(cr, width, outline)
        cr.move_to(x, y)
        cr.text_path(words)
    if isinstance(fill, cairo.Pattern):
        cr.set_source(fill)
    else:
        cr.set_source_rgb(*fill)
    cr.fill()
    cr.restore()
    return size


def text_lines(cr, lines, cx, top, size, gap=1.35, **kw):
    for i, line in enumerate(lines):
        text(cr, line, cx, top + size * gap * i + size / 2, size, **kw)


def draw_art(source, cr, w, h, entry, ctx):
    """Draws another generator into the current transform at (0, 0, w, h)."""
    ART[source](cr, w, h, entry, ctx)


def tone_of(colour):
    """A (light, base, dark) tone around one colour."""
    light = tuple(min(1.0, c * 0.6 + 0.4) for c in colour)
    dark = tuple(c * 0.6 for c in colour)
    return light, tuple(colour), dark


def rgb_tone(hex_colour):
    return tone_of(rgb(hex_colour))
