"""Writes a rule's result under the entry's name: PNG, JPEG or raw bytes."""
import os

import cairo
from PIL import Image


def _to_image(surface):
    surface.flush()
    size = (surface.get_width(), surface.get_height())
    return Image.frombuffer("RGBA", size, bytes(surface.get_data()), "raw", "BGRa",
                            surface.get_stride(), 1)


def write(result, entry, out):
    path = os.path.join(out, entry["name"])
    tmp = path + ".part"
    if isinstance(result, bytes):
        with open(tmp, "wb") as f:
            f.write(result)
    elif entry["name"].endswith(".jpg"):
        image = _to_image(result)
        flat = Image.new("RGB", image.size, (0, 0, 0))
        flat.paste(image, mask=image.split()[3])
        flat.save(tmp, "JPEG", quality=90)
    else:
        assert isinstance(result, cairo.ImageSurface)
        result.write_to_png(tmp)
    os.replace(tmp, path)
