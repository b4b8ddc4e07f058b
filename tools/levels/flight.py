"""The flight of a projectile from the siege engine, stepped the way the physics world steps it.

World units, y down; 30 units are a metre, gravity 9.8 m/s^2 downwards, impulses in kg m/s. The
body is free until it meets the ground: no drag, no damping, velocity first and then position
each 1/60 s step.
"""
import math
import os
import re

UNITS_PER_METRE = 30.0
GRAVITY = 9.8 * UNITS_PER_METRE          # units / s^2
STEP = 1.0 / 60.0
ARMORY_SCALE = 0.3
SIEGE_ENGINE_HEIGHT = 280                # the engine stands with its bottom on the camp point
RELEASE_OFFSET = (30.0, -90.0)           # from the engine's centre, where frame 10 lets go
RESTRICT_OFFSET = 200.0                  # restrict line right of the camp point
GONE_X = 1750.0                          # a shot past here is over
WORLD_W, WORLD_H = 1650.0, 960.0
MAX_SECONDS = 12.0

KINDS_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "level", "ProjectileKinds.h")


def read_kinds(header=KINDS_HEADER):
    """{name: (shape key, split)} from the game's own table of projectile kinds, so a kind is added there only."""
    with open(header) as f:
        text = f.read()
    size = re.search(r"std::array<ProjectileKind, (\d+)> kProjectileKinds", text)
    rows = re.findall(r'\{"(\w+)", "[^"]*", \d+, "([^"]+)", "[^"]*", ProjectileSplit::(\w+), ProjectileHit::\w+\}',
                      text)
    if not size or len(rows) != int(size.group(1)):
        raise ValueError(f"{header}: the rows of kProjectileKinds are not in the form this reader knows")
    return {name: (shape, split) for name, shape, split in rows}


KINDS = read_kinds()


def polygon_area(flat):
    """Area of a polygon given as x1, y1, x2, y2, ...; positive for either winding."""
    pts = list(zip(flat[0::2], flat[1::2]))
    twice = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]))
    return abs(twice) / 2.0


def mass(armory_table, kind):
    """kg: density times area in m^2 of every fixture of the kind's shape at the armory scale."""
    fixtures = armory_table["shapes"][KINDS[kind][0]]
    area_m2 = lambda f: polygon_area(f["shape"]) * ARMORY_SCALE ** 2 / UNITS_PER_METRE ** 2
    return sum(f["density"] * area_m2(f) for f in fixtures)


def release_point(camp):
    return camp[0] + RELEASE_OFFSET[0], camp[1] - SIEGE_ENGINE_HEIGHT / 2 + RELEASE_OFFSET[1]


def _point_in_polygon(x, y, pts):
    inside = False
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def in_ground(grounds, x, y):
    return any(_point_in_polygon(x, y, g) for g in grounds)


class Path:
    """Where one body went: its start, the velocity it got, and where it met the ground."""

    def __init__(self, start, velocity):
        self.start = start
        self.velocity = velocity          # units / s
        self.points = [start]
        self.landing = None               # (x, y) of the first step that ends in the ground
        self.seconds = None               # flight time to the landing
        self.apex_y = start[1]

    @property
    def speed_ms(self):
        return math.hypot(*self.velocity) / UNITS_PER_METRE

    @property
    def angle_deg(self):
        """Above the horizontal."""
        return math.degrees(math.atan2(-self.velocity[1], self.velocity[0]))


def _fly(path, grounds, on_step=None):
    """Steps `path` until it meets the ground, leaves the world or runs out of time."""
    x, y = path.start
    vx, vy = path.velocity
    for n in range(1, int(MAX_SECONDS / STEP) + 1):
        if on_step:
            on_step(x, y)
        vy += GRAVITY * STEP
        x, y = x + vx * STEP, y + vy * STEP
        path.points.append((x, y))
        path.apex_y = min(path.apex_y, y)
        if in_ground(grounds, x, y) or y >= WORLD_H:
            path.landing, path.seconds = _surface_between(grounds, path.points[-2], (x, y)), n * STEP
            return
        if x > GONE_X:
            return


def _surface_between(grounds, outside, inside):
    """The point where the segment from `outside` to `inside` crosses into the ground."""
    (ax, ay), (bx, by) = outside, inside
    lo, hi = 0.0, 1.0
    for _ in range(30):
        mid = (lo + hi) / 2
        if in_ground(grounds, ax + (bx - ax) * mid, ay + (by - ay) * mid):
            hi = mid
        else:
            lo = mid
    return ax + (bx - ax) * hi, ay + (by - ay) * hi


def _copy_impulses(kind, ximp, yimp, split):
    """(dy, impulse) of each copy a split makes, in the order they are made."""
    copies = []
    rock = KINDS[kind][1] == "Rock"
    dy = -20.0 if rock else -50.0
    for k in range(split - 1):
        if rock:
            impulse = (ximp, yimp - 1) if k == 0 else (ximp, yimp + 6)
        else:
            impulse = (ximp, 0.85 * yimp) if k == 0 else (ximp, 0.7 * yimp)
        copies.append((dy, impulse))
        dy = -dy if rock else -2 * dy
    return copies


class Shot:
    """One armory entry fired from a camp: the launched body and the copies of its split."""

    def __init__(self, entry, camp, grounds, armory_table):
        self.kind = entry["name"]
        self.ximp, self.yimp = entry["ximp"], entry["yimp"]
        self.split = int(entry.get("split", 1))
        self.mass = mass(armory_table, self.kind)
        m_per_unit = self.mass / UNITS_PER_METRE
        velocity = (self.ximp / m_per_unit, self.yimp / m_per_unit)
        self.main = Path(release_point(camp), velocity)
        self.split_at = None
        self.copies = []
        restrict_x = camp[0] + RESTRICT_OFFSET

        def watch(x, y):
            if KINDS[self.kind][1] != "None" and self.split_at is None and x >= restrict_x:
                self.split_at = (x, y)

        _fly(self.main, grounds, watch)
        if self.split_at and self.split > 1:
            for dy, (ix, iy) in _copy_impulses(self.kind, self.ximp, self.yimp, self.split):
                copy = Path((self.split_at[0], self.split_at[1] + dy), (ix / m_per_unit, iy / m_per_unit))
                _fly(copy, grounds)
                self.copies.append(copy)


def aim(armory_table, kind, camp, target, angle_deg):
    """The impulse that sends `kind` from the camp through `target` at a launch angle above level."""
    sx, sy = release_point(camp)
    dx, rise = target[0] - sx, sy - target[1]          # rise: up is positive
    t = math.tan(math.radians(angle_deg))
    denominator = 2 * (dx * t - rise)
    if dx <= 0 or denominator <= 0:
        raise ValueError("the target cannot be reached at that angle")
    vx = math.sqrt(GRAVITY * dx * dx / denominator)
    m_per_unit = mass(armory_table, kind) / UNITS_PER_METRE
    return vx * m_per_unit, -vx * t * m_per_unit
