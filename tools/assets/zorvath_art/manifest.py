"""Loads the asset manifest: one JSON array of entries per group file."""
import glob
import json
import os

KINDS = {"picture", "sound", "music", "font", "data"}
# Groups drawn in content units, whose pictures a window of scale 2 shows twice as large in pixels.
HIDPI_GROUPS = {"ui", "screens"}
# Pixels per unit of a twin: one pixel an output pixel at scale 2.
HIDPI_SCALE = 2


class ManifestError(Exception):
    pass


def load(root):
    """Returns (entries in file order, entries by name); each entry gains "group"."""
    entries = []
    by_name = {}
    folder = os.path.join(root, "assets", "manifest")
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        group = os.path.splitext(os.path.basename(path))[0]
        try:
            with open(path, encoding="utf-8") as f:
                items = json.load(f)
        except (OSError, ValueError) as err:
            raise ManifestError(f"{path}: {err}") from err
        if not isinstance(items, list):
            raise ManifestError(f"{path}: expected a JSON array of entries")
        for item in items:
            name = item.get("name")
            if not name or item.get("kind") not in KINDS or not item.get("rule"):
                raise ManifestError(f"{path}: entry needs name, kind and rule: {item}")
            if name in by_name:
                raise ManifestError(f"{path}: {name} is listed twice")
            if item["kind"] == "picture" and len(item.get("size", [])) != 2:
                raise ManifestError(f"{path}: picture {name} needs a size [w, h]")
            entry = dict(item, group=group)
            entries.append(entry)
            by_name[name] = entry
    for twin in [t for t in map(_hidpi_twin, entries) if t]:
        entries.append(twin)
        by_name[twin["name"]] = twin
    for twin in (e for e in entries if "twin_of" in e and "base" in e):
        twin["base"] = twin_name(twin["base"]) if twin_name(twin["base"]) in by_name else twin["base"]
    return entries, by_name


def twin_name(name):
    """The name of a picture's larger twin: "Icon_Play.png" -> "Icon_Play@2x.png"."""
    stem, dot, extension = name.rpartition(".")
    return f"{stem}@2x{dot}{extension}"


def _hidpi_twin(entry):
    """The entry drawn at HIDPI_SCALE, for a picture of the content that is drawn at less; else None."""
    if entry["kind"] != "picture" or entry["group"] not in HIDPI_GROUPS or not entry.get("hidpi", True):
        return None
    if entry.get("scale", 1) >= HIDPI_SCALE:
        return None
    return dict(entry, name=twin_name(entry["name"]), scale=HIDPI_SCALE, twin_of=entry["name"])
