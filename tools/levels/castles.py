"""Castles as the editor builds them, for the survey: castle files read and written, and pieces put where the
editor lets a player put them and where they rest, on the ground or on other pieces.

Every piece is an upright rectangle here (a plank or a column flat or on end, a block as its bounding box);
the game's own placement check (`zorvath-level attack` reports its `problems`) has the last word.
"""
import json
import math
import os

import flight
import report

GRID = 15
# lineType, record key, width, height (0: a plank's length), what stands on it stays
KINDS = {
    "wood": (0, 0, 15, True),
    "column": (1, 0, 15, True),
    "brick": (2, 90, 30, True),
    "stone": (3, 60, 60, True),
    "barrel": (4, 60, 60, False),  # round: nothing rests on it
    "arch": (5, 180, 60, True),
    "spire": (6, 90, 120, False),  # pointed
}
BUDGET_KEYS = {"wood": "nWood", "column": "nColumns", "brick": "nMudBricks", "stone": "nStoneBlocks",
               "barrel": "nBarrels", "arch": "nArchs", "spire": "nSpires"}
PLANK_LENGTHS = (105, 165, 225)
FIGURE_HEIGHT = 75
# A careful builder keeps this far clear of a figure's sides, so that nothing stands over its head.
CAREFUL_CLEARANCE = 0


def is_plank(kind):
    return KINDS[kind][1] == 0


class Piece:
    """One piece: its kind, its centre, its rotation (0 or 90) and, for a plank or a column, its length."""

    def __init__(self, kind, x, y, rotation=0, length=0):
        self.kind, self.x, self.y, self.rotation, self.length = kind, x, y, rotation, length

    def size(self):
        _, width, height, _ = KINDS[self.kind]
        if is_plank(self.kind):
            width = self.length
        return (height, width) if self.rotation % 180 == 90 else (width, height)

    def box(self):
        w, h = self.size()
        return self.x - w / 2, self.y - h / 2, self.x + w / 2, self.y + h / 2

    def moved(self, dx, dy):
        return Piece(self.kind, self.x + dx, self.y + dy, self.rotation, self.length)

    def name(self):
        turned = " on end" if self.rotation % 180 == 90 else ""
        length = f" {self.length:g}" if is_plank(self.kind) else ""
        return f"{self.kind}{length}{turned} at ({self.x:g}, {self.y:g})"


def variants(kind):
    """Every shape the editor offers of a kind: a block as it is, a plank or a column in each length, flat and
    on end."""
    if not is_plank(kind):
        return [(kind, 0, 0)]
    return [(kind, rotation, length) for length in PLANK_LENGTHS for rotation in (0, 90)]


def number(value):
    return f"{value:.14g}"


def read_castle(path):
    """The pieces of a castle file (the level record as the store keeps it)."""
    with open(path, encoding="utf-8") as f:
        record = json.load(f)
    by_type = {row[0]: kind for kind, row in KINDS.items()}
    pieces = []
    for text in record.get("track", "").split("#"):
        if "$" not in text:
            continue
        head = text.split("^", 1)[0]
        at, fields = head.split("$", 1)
        _, _, rotation, line_type, length = fields.split(":")
        x, y = at.split(",")
        pieces.append(Piece(by_type[int(line_type)], float(x), float(y), float(rotation), float(length)))
    for text in record.get("blocks", "").split("@"):
        if "$" not in text:
            continue
        head = text.split("^", 1)[0]
        at, fields = head.split("$", 1)
        _, _, rotation, line_type = fields.split(":")
        x, y = at.split(",")
        pieces.append(Piece(by_type[int(line_type)], float(x), float(y), float(rotation)))
    return pieces


def castle_record(level, pieces):
    """The castle file's record for the pieces on the level: ids in building order, the counters the budget
    leaves."""
    track, blocks = "", "@"
    for i, p in enumerate(pieces, 1):
        line_type = KINDS[p.kind][0]
        head = f"{number(p.x)},{number(p.y)}${i}:1:{number(p.rotation)}:{line_type}"
        if is_plank(p.kind):
            track += f"{head}:{number(p.length)}^:#"
        else:
            blocks += f"{head}^@"
    record = {"track": track, "blocks": blocks, "undoids": ""}
    for kind in KINDS:
        budget = level[BUDGET_KEYS[kind]]
        record[f"material:{kind}"] = budget - sum(p.kind == kind for p in pieces) if budget > 0 else budget
    return record


def write_castle(path, level, pieces):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(castle_record(level, pieces), f, indent=1)
        f.write("\n")


def budget(level):
    return {kind: max(0, level[BUDGET_KEYS[kind]]) for kind in KINDS}


def left_over(level, pieces):
    have = budget(level)
    for p in pieces:
        have[p.kind] -= 1
    return have


def figures(level):
    """Every figure's box: (name, left, top, right, bottom)."""
    found = []
    for name, w in report.FIGURE_WIDTH.items():
        for p in level.get(name) or []:
            found.append((name, p["x"] - w / 2, p["y"] - FIGURE_HEIGHT, p["x"] + w / 2, p["y"]))
    return found


def _ground_top(polygon, x):
    """The highest y of the polygon's outline at x, or None where the polygon does not reach."""
    best = None
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if min(x1, x2) <= x <= max(x1, x2):
            if x1 == x2:
                y = min(y1, y2)
            else:
                y = y1 + (y2 - y1) * (x - x1) / (x2 - x1)
            best = y if best is None else min(best, y)
    return best


class Site:
    """The level's ground and figures, and the pieces built so far: where the next one may go."""

    def __init__(self, level, pieces=()):
        self.grounds = [[(p["x"], p["y"]) for p in g["points"]] for g in level["grounds"]]
        self.figures = figures(level)
        self.restrict_x = report.camp_of(level)[0] + flight.RESTRICT_OFFSET
        self.pieces = list(pieces)

    def ground_top(self, x):
        tops = [t for t in (_ground_top(g, x) for g in self.grounds) if t is not None]
        return min(tops) if tops else math.inf

    def surface(self, left, right):
        """What a piece over [left, right] comes to rest on: the highest top under it, and whether that top
        holds its centre between its touching supports. None where it would rest on a figure, a round or
        pointed piece, or nothing."""
        samples = [left + (right - left) * i / 24 for i in range(25)]
        ground = [(x, self.ground_top(x)) for x in samples]
        tops = [(y, "ground", x, x) for x, y in ground]
        for p in self.pieces:
            l, t, r, _ = p.box()
            if l < right and r > left:
                tops.append((t, p.kind, max(l, left), min(r, right)))
        for _, l, t, r, _ in self.figures:
            if l < right and r > left:
                tops.append((t, "figure", max(l, left), min(r, right)))
        top = min(t[0] for t in tops)
        if math.isinf(top):
            return None
        touching = [t for t in tops if t[0] - top < 0.5]
        if any(t[1] == "figure" or (t[1] != "ground" and not KINDS[t[1]][3]) for t in touching):
            return None
        centre = (left + right) / 2
        lo, hi = min(t[2] for t in touching), max(t[3] for t in touching)
        return top if lo - GRID / 2 <= centre <= hi + GRID / 2 else None

    def place(self, kind, rotation, length, x):
        """The piece of that shape centred at x, on the editor's grid, resting where it comes down; None where
        the editor would refuse it or it would not rest."""
        probe = Piece(kind, x, 0, rotation, length)
        w, h = probe.size()
        left, right = x - w / 2, x + w / 2
        if left < self.restrict_x:
            return None
        top = self.surface(left, right)
        if top is None:
            return None
        # Blocks are centred on grid points; planks and columns lie half a step off them.
        offset = GRID / 2 if is_plank(kind) else 0
        y = math.floor((top - h / 2 - offset) / GRID) * GRID + offset
        if top - (y + h / 2) >= GRID:
            return None
        piece = Piece(kind, x, y, rotation, length)
        return piece if self.fair(piece) else None

    def fair(self, piece):
        """Clear of the ground, the figures and every other piece."""
        l, t, r, b = piece.box()
        eps = 1e-6
        for other in self.pieces:
            ol, ot, orr, ob = other.box()
            if l < orr - eps and r > ol + eps and t < ob - eps and b > ot + eps:
                return False
        for _, fl, ft, fr, fb in self.figures:
            if l < fr - eps and r > fl + eps and t < fb - eps and b > ft + eps:
                return False
        samples = [l + (r - l) * i / 24 for i in range(25)]
        return all(self.ground_top(x) >= b - eps for x in samples)

    def over_figure(self, piece, clearance):
        l, _, r, _ = piece.box()
        return any(l < fr + clearance and r > fl - clearance for _, fl, _, fr, _ in self.figures)


def grid_xs(kind, rotation, length, area, step=GRID):
    """Centres every `step` (a whole number of grid steps) along the area where a piece of that shape fits."""
    w, _ = Piece(kind, 0, 0, rotation, length).size()
    x = math.ceil((area[0] + w / 2) / step) * step
    xs = []
    while x + w / 2 <= area[1]:
        xs.append(x)
        x += step
    return xs


def random_castle(level, area, rnd, careful, attempts=60):
    """A castle of a random number of random pieces put where the editor allows and they rest, within the
    budget; a careful one keeps every piece off the figures' heads."""
    have = budget(level)
    count = rnd.randint(1, sum(have.values()))
    site = Site(level)
    for _ in range(count):
        piece = random_piece(site, have, area, rnd, careful, attempts)
        if piece is None:
            break
        site.pieces.append(piece)
        have[piece.kind] -= 1
    return site.pieces


def random_piece(site, have, area, rnd, careful, attempts=60, clearance=CAREFUL_CLEARANCE):
    kinds = [k for k, n in have.items() if n > 0]
    if not kinds:
        return None
    for _ in range(attempts):
        kind, rotation, length = rnd.choice(variants(rnd.choice(kinds)))
        xs = grid_xs(kind, rotation, length, area)
        if not xs:
            continue
        piece = site.place(kind, rotation, length, rnd.choice(xs))
        if piece is None or (careful and site.over_figure(piece, clearance)):
            continue
        return piece
    return None


def with_extra_piece(level, pieces, area, rnd, clearance):
    """The castle and one more piece of a kind the budget still offers, resting at a random place at least
    `clearance` from every figure's side; None where no such place is found."""
    site = Site(level, pieces)
    piece = random_piece(site, left_over(level, pieces), area, rnd, True, attempts=400, clearance=clearance)
    return None if piece is None else list(pieces) + [piece]


def one_step_moves(pieces):
    """Every castle with one piece moved one grid step left, right, up or down, and what moved."""
    for i, p in enumerate(pieces):
        for dx, dy, way in ((-GRID, 0, "left"), (GRID, 0, "right"), (0, -GRID, "up"), (0, GRID, "down")):
            yield f"{p.name()} {way}", pieces[:i] + [p.moved(dx, dy)] + pieces[i + 1:]


def small_castles(level, area, single_step, pair_step):
    """Every castle of one piece resting on the ground along the area, a piece every `single_step`, then every
    castle of two pieces a piece every `pair_step`, both on the ground or the second on the first; in pairs a
    plank or a column has its longest length only (a shorter one covers less and breaks as soon)."""
    have = budget(level)
    shapes = [v for k, n in have.items() if n > 0 for v in variants(k)]
    pair_shapes = [v for v in shapes if v[2] in (0, PLANK_LENGTHS[-1])]

    def on_ground(step, shapes):
        found = []
        for shape in shapes:
            for x in grid_xs(*shape, area, step):
                piece = Site(level).place(*shape, x)
                if piece:
                    found.append(piece)
        return found

    yield from ([p] for p in on_ground(single_step, shapes))
    coarse = on_ground(pair_step, pair_shapes)

    def affordable(first, second):
        return have[second] - (first == second) >= 1

    for i, first in enumerate(coarse):
        site = Site(level, [first])
        for second in coarse[i + 1:]:
            if affordable(first.kind, second.kind) and site.fair(second):
                yield [first, second]
        left, _, right, _ = first.box()
        for shape in pair_shapes:
            if not affordable(first.kind, shape[0]):
                continue
            for x in grid_xs(*shape, (left - GRID, right + GRID), GRID):
                on_top = site.place(*shape, x)
                if on_top and on_top.y < first.y and (x - first.x) % pair_step == 0:
                    yield [first, on_top]
