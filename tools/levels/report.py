#!/usr/bin/python3
"""The arithmetic of every shot of the shipped levels, for docs/levels.md, and its check.

    report.py --tool ZORVATH_LEVEL --root REPO write    rewrites the shot tables in docs/levels.md
    report.py --tool ZORVATH_LEVEL --root REPO check    fails when a shot misses or the doc is stale
    report.py --tool ZORVATH_LEVEL --root REPO aim LEVEL KIND X Y ANGLE
                                                        the impulse through (X, Y) at ANGLE degrees

Levels are read through the game's own reader (`zorvath-level check`), the projectiles' masses
from level/tables/armory.json.
"""
import argparse
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flight  # noqa: E402

LEVELS = 5
FIGURE_WIDTH = {"king": 52.5, "queen": 60, "noble": 60, "soldier": 60}
# A castle reaches this far beyond the outermost figures; a shot must come down inside it.
CASTLE_MARGIN = 150
BLOCK = re.compile(r"(<!-- shots:(Scene\d\d) -->\n)(.*?)(<!-- /shots -->)", re.S)


def stem(n):
    return f"Scene{n:02d}"


def load_level(tool, root, n):
    return read_level(tool, os.path.join(root, "assets", "levels", stem(n) + ".svg"))


def read_level(tool, path):
    """The level record of a level file, as the game reads it."""
    result = subprocess.run([tool, "check", path], capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"{path}: {result.stderr.strip()}")
    return json.loads(result.stdout)


def load_armory(root):
    with open(os.path.join(root, "level", "tables", "armory.json"), encoding="utf-8") as f:
        return json.load(f)


def grounds_of(level):
    return [[(p["x"], p["y"]) for p in g["points"]] for g in level["grounds"]]


def castle_area(level):
    figures = [(p["x"], FIGURE_WIDTH[kind]) for kind in FIGURE_WIDTH for p in level.get(kind) or []]
    left = min(x - w / 2 for x, w in figures) - CASTLE_MARGIN
    right = max(x + w / 2 for x, w in figures) + CASTLE_MARGIN
    return left, right


def camp_of(level):
    b = level["barbarian"][0]
    return b["x"], b["y"]


def shots_of(level, armory):
    camp, grounds = camp_of(level), grounds_of(level)
    return [flight.Shot(entry, camp, grounds, armory) for entry in level["armory"]]


def faults(level, shots):
    """What is wrong with the level's shots: one line per miss."""
    left, right = castle_area(level)
    restrict_x = camp_of(level)[0] + flight.RESTRICT_OFFSET
    found = []
    for i, shot in enumerate(shots, 1):
        land = shot.main.landing
        if land is None:
            found.append(f"shot {i} ({shot.kind}) never comes down inside the world")
        elif not left <= land[0] <= right:
            found.append(f"shot {i} ({shot.kind}) comes down at x {land[0]:.0f}, "
                         f"outside the castle area {left:.0f} to {right:.0f}")
        for k, copy in enumerate(shot.copies, 1):
            if copy.landing is None or not restrict_x <= copy.landing[0] <= flight.WORLD_W:
                found.append(f"shot {i} ({shot.kind}) copy {k} does not come down in the world")
    return found


def _where(path):
    if path.landing is None:
        return "leaves the world"
    return f"x {path.landing[0]:.0f}, y {path.landing[1]:.0f}"


def _range(path):
    return f"{path.landing[0] - path.start[0]:.0f}" if path.landing else "-"


def _time(path):
    return f"{path.seconds:.2f}" if path.seconds else "-"


def table(level, armory):
    """The markdown shot table of one level."""
    shots = shots_of(level, armory)
    camp = camp_of(level)
    sx, sy = flight.release_point(camp)
    left, right = castle_area(level)
    lines = [
        f"Camp at ({camp[0]:g}, {camp[1]:g}); every shot leaves the siege engine at ({sx:g}, {sy:g}). "
        f"Castle area: x {left:.0f} to {right:.0f}.",
        "",
        "| # | kind | split | mass kg | impulse (x, y) kg m/s | speed m/s | angle | apex y | "
        "flight s | range | comes down at |",
        "|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for i, shot in enumerate(shots, 1):
        p = shot.main
        lines.append(f"| {i} | {shot.kind} | {shot.split} | {shot.mass:.3f} | ({shot.ximp:g}, {shot.yimp:g}) | "
                     f"{p.speed_ms:.2f} | {p.angle_deg:.1f} | {p.apex_y:.0f} | {_time(p)} | {_range(p)} | "
                     f"{_where(p)} |")
        for k, copy in enumerate(shot.copies, 1):
            lines.append(f"| {i}.{k} | copy from ({copy.start[0]:.0f}, {copy.start[1]:.0f}) | | | | "
                         f"{copy.speed_ms:.2f} | {copy.angle_deg:.1f} | {copy.apex_y:.0f} | {_time(copy)} | "
                         f"{_range(copy)} | {_where(copy)} |")
    return "\n".join(lines) + "\n", faults(level, shots)


def rewrite(doc_text, tables):
    def fill(match):
        return match.group(1) + tables[match.group(2)] + match.group(4)
    return BLOCK.sub(fill, doc_text)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--tool", required=True, help="the zorvath-level program")
    p.add_argument("--root", required=True, help="repository root")
    p.add_argument("command", choices=["write", "check", "aim"])
    p.add_argument("args", nargs="*")
    a = p.parse_args()
    armory = load_armory(a.root)

    if a.command == "aim":
        n, kind, x, y, angle = a.args
        camp = camp_of(load_level(a.tool, a.root, int(n)))
        ximp, yimp = flight.aim(armory, kind, camp, (float(x), float(y)), float(angle))
        print(f'ximp="{ximp:.2f}" yimp="{yimp:.2f}"')
        return 0

    tables, problems = {}, []
    for n in range(1, LEVELS + 1):
        tables[stem(n)], found = table(load_level(a.tool, a.root, n), armory)
        problems += [f"{stem(n)}: {line}" for line in found]
    doc_path = os.path.join(a.root, "docs", "levels.md")
    with open(doc_path, encoding="utf-8") as f:
        doc = f.read()
    missing = [s for s in tables if f"<!-- shots:{s} -->" not in doc]
    problems += [f"docs/levels.md has no shot table for {s}" for s in missing]
    fresh = rewrite(doc, tables)
    if a.command == "write":
        with open(doc_path, "w", encoding="utf-8") as f:
            f.write(fresh)
    elif fresh != doc:
        problems.append("docs/levels.md is stale: run tools/levels/report.py write")
    for line in problems:
        print(line, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
