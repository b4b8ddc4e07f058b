"""Loads the asset manifest: one JSON array of entries per group file."""
import glob
import json
import os

KINDS = {"picture", "sound", "music", "font", "data"}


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
    return entries, by_name
