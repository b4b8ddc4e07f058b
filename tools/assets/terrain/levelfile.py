"""Reads the ground polygons of a level file, by the same pair rule as the game's reader.

A pair is "x,y" followed by a space; a pair with no space behind it is not read. Each polygon
comes back closed: its last point is a copy of its first.
"""
import re
import xml.etree.ElementTree as ET

_PAIR = re.compile(r"(-?\d[^,]*),(-?\d[^ ]*) ")


def _points(text):
    pts = [(float(x), float(y)) for x, y in _PAIR.findall(text)]
    return pts + pts[:1]


def grounds(path):
    root = ET.parse(path).getroot()
    polygons = []
    for group in root:
        if group.get("id") == "ground":
            polygons = [_points(child.get("points", "")) for child in group]
    return [p for p in polygons if len(p) > 3]
