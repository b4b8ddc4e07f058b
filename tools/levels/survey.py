#!/usr/bin/python3
"""How well castles hold a level, over many attacks of `zorvath-level attack` played side by side.

    survey.py --tool ZORVATH_LEVEL --root REPO [--workers N] [--json] COMMAND ...

    shake LEVEL CASTLE... [--runs N] [--percent P]   every launch impulse off by up to P % (default 2)
                                                     either way, N times (default 50)
    moves LEVEL CASTLE...                            every piece moved one grid step left, right, up and
                                                     down, one at a time, where the move stays fair
    extra LEVEL CASTLE... [--runs N] [--clearance U] one more piece of a kind the budget still offers at
                                                     a random place where it rests, U units (default 60)
                                                     clear of every figure, N times (default 20)
    random LEVEL [--castles N] [--style careful|any] [--seed S] [--keep DIR]
                                                     N random fair castles (default 100); careful ones
                                                     keep every piece off the figures' heads
    search LEVEL [--single-step U] [--pair-step U] [--shaken N]
                                                     every castle of one piece, then of two, along the
                                                     kingdom; each that wins is shaken N times (default 10)
    write [--quick] [--levels L]                     the survey of every level into docs/levels.md;
                                                     --levels (as "3", "1,4" or "2-5") surveys only
                                                     those and keeps the other levels' rows

LEVEL is a level number or a level file; CASTLE is a castle file or "bare". Unless told otherwise the
attacks run on at most six workers. A progress line goes to standard error.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import random
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import attacks  # noqa: E402
import castles  # noqa: E402
import report  # noqa: E402

DEFAULT_WORKERS = min(6, os.cpu_count() or 1)
ROYALS = {"King", "Queen"}
TABLE = re.compile(r"(<!-- survey -->\n)(.*?)(<!-- /survey -->)", re.S)


class Runner:
    """Attacks played on a pool of workers, with a progress line."""

    def __init__(self, tool, workers, progress=sys.stderr):
        self.tool, self.workers, self.progress = tool, workers, progress
        self.folder = tempfile.TemporaryDirectory(prefix="zorvath-survey-")
        self.made = 0

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.folder.cleanup()

    def path(self, name):
        self.made += 1
        return os.path.join(self.folder.name, str(self.made), name)

    def castle(self, level, pieces):
        path = self.path("castle.castle")
        castles.write_castle(path, level, pieces)
        return path

    def play(self, jobs, what):
        """The reports of (level file, castle file or None) attacks, in order."""
        started, done = time.monotonic(), 0
        reports = [None] * len(jobs)
        # On a terminal the line is redrawn after each attack; in a log it is written at every tenth.
        redraw = self.progress.isatty()
        with concurrent.futures.ThreadPoolExecutor(max_workers=self.workers) as pool:
            futures = {pool.submit(attacks.play, self.tool, *job): i for i, job in enumerate(jobs)}
            for future in concurrent.futures.as_completed(futures):
                reports[futures[future]] = future.result()
                done += 1
                line = f"{what}: {done}/{len(jobs)} attacks, {time.monotonic() - started:.1f} s"
                if redraw:
                    self.progress.write("\r" + line + ("\n" if done == len(jobs) else ""))
                elif done * 10 // len(jobs) != (done - 1) * 10 // len(jobs):
                    self.progress.write(line + "\n")
                self.progress.flush()
        return reports


IMPULSE = re.compile(r'((?:ximp|yimp)=")(-?[0-9.]+)(")')


def shaken_level(level, percent, seed, folder):
    """A copy of the level file, named as it is, whose every launch impulse is off by up to `percent` either
    way."""
    rnd = random.Random(seed)
    with open(level, encoding="utf-8") as f:
        text = f.read()
    head, armory = text.split('<g id="armory">', 1)
    scale = lambda m: f"{m.group(1)}{float(m.group(2)) * (1 + rnd.uniform(-percent, percent) / 100):.3f}{m.group(3)}"
    path = os.path.join(folder, f"{seed}", os.path.basename(level))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + '<g id="armory">' + IMPULSE.sub(scale, armory))
    return path


def fair(report_json):
    return not report_json["castle"]["problems"]


def alive(report_json):
    """The nobles and guards who lived through the attack, by name."""
    return [f["myName"] for f in report_json["end"]["figures"] if f["myName"] not in ROYALS and not f["isDead"]]


def summary(reports):
    """Wins of runs, mean score and coins of the wins, the ways it lost, and how often each noble or guard
    lived."""
    wins = [r for r in reports if r["outcome"] == "won"]
    lost = collections.Counter(r.get("lostBy") or "never ended" for r in reports if r["outcome"] != "won")
    figures = collections.Counter()
    for r in reports:
        figures.update({f["myName"]: 0 for f in r["end"]["figures"] if f["myName"] not in ROYALS})
        figures.update(alive(r))
    mean = lambda key: sum(r[key] for r in wins) / len(wins) if wins else None
    return {"runs": len(reports), "wins": len(wins), "meanScore": mean("score"), "meanCoins": mean("coins"),
            "lost": dict(lost), "alive": dict(figures)}


def summary_text(s):
    text = f"won {s['wins']} of {s['runs']}"
    if s["wins"]:
        text += f" (mean score {s['meanScore']:.0f}, coins {s['meanCoins']:.1f})"
    if s["lost"]:
        text += "; lost: " + ", ".join(f"{why} {n}" for why, n in sorted(s["lost"].items()))
    if s["alive"]:
        text += "; alive: " + ", ".join(f"{name} {n}/{s['runs']}" for name, n in sorted(s["alive"].items()))
    return text


def level_path(root, level):
    return attacks.level_file(root, int(level)) if level.isdigit() else level


def castle_arg(castle):
    return None if castle == "bare" else castle


def shake(runner, level, castle_files, runs, percent):
    levels = [shaken_level(level, percent, seed, runner.path("")) for seed in range(runs)]
    jobs = [(lv, castle_arg(c)) for c in castle_files for lv in levels]
    reports = runner.play(jobs, f"shake ±{percent:g} %")
    return {c: summary(reports[i * runs:(i + 1) * runs]) for i, c in enumerate(castle_files)}


def moves(runner, level, castle_files):
    data = report.read_level(runner.tool, level)
    out = {}
    for c in castle_files:
        base = castles.read_castle(c)
        moved = list(castles.one_step_moves(base))
        reports = runner.play([(level, c)] + [(level, runner.castle(data, p)) for _, p in moved], "moves")
        first, rest = reports[0], reports[1:]
        fair_moves = [(what, r) for (what, _), r in zip(moved, rest) if fair(r)]
        flipped = [what for what, r in fair_moves if r["outcome"] != first["outcome"]]
        out[c] = {"outcome": first["outcome"], "moves": len(moved), "fair": len(fair_moves),
                  "kept": len(fair_moves) - len(flipped), "flipped": flipped}
    return out


def extra(runner, level, castle_files, runs, clearance):
    data = report.read_level(runner.tool, level)
    area = report.castle_area(data)
    out = {}
    for c in castle_files:
        base = castles.read_castle(c) if castle_arg(c) else []
        built = [castles.with_extra_piece(data, base, area, random.Random(seed), clearance) for seed in range(runs)]
        jobs = [(level, runner.castle(data, p)) for p in built if p is not None]
        reports = [r for r in runner.play(jobs, "extra piece") if fair(r)]
        out[c] = summary(reports) if reports else {"runs": 0, "wins": 0}
    return out


def random_castles(runner, level, count, careful, seed, keep=None):
    data = report.read_level(runner.tool, level)
    area = report.castle_area(data)
    built = [castles.random_castle(data, area, random.Random(seed * 1_000_003 + i), careful) for i in range(count)]
    paths = [runner.castle(data, p) for p in built]
    reports = runner.play([(level, p) for p in paths], "careful castles" if careful else "random castles")
    if keep:
        os.makedirs(keep, exist_ok=True)
        for i, (path, r) in enumerate(zip(paths, reports)):
            with open(path, encoding="utf-8") as f, open(os.path.join(keep, f"{i:03d}.{r['outcome']}.castle"),
                                                       "w", encoding="utf-8") as out:
                out.write(f.read())
    unfair = [r for r in reports if not fair(r)]
    result = summary([r for r in reports if fair(r)])
    result["unfair"] = len(unfair)
    return result


def search(runner, level, single_step, pair_step, shaken, percent=2.0):
    data = report.read_level(runner.tool, level)
    small = list(castles.small_castles(data, report.castle_area(data), single_step, pair_step))
    reports = runner.play([(level, runner.castle(data, p)) for p in small], "one and two pieces")
    winners = [p for p, r in zip(small, reports) if fair(r) and r["outcome"] == "won"]
    best = {"wins": 0, "castle": None}
    if winners and shaken:
        levels = [shaken_level(level, percent, seed, runner.path("")) for seed in range(shaken)]
        paths = [runner.castle(data, p) for p in winners]
        shaken_reports = runner.play([(lv, p) for p in paths for lv in levels], "winners shaken")
        for i, p in enumerate(winners):
            wins = sum(r["outcome"] == "won" for r in shaken_reports[i * shaken:(i + 1) * shaken])
            if wins > best["wins"]:
                best = {"wins": wins, "castle": " + ".join(piece.name() for piece in p)}
    return {"castles": len(small), "unfair": sum(not fair(r) for r in reports), "wonUnshaken": len(winners),
            "shaken": shaken, "bestShakenWins": best["wins"], "best": best["castle"]}


def solution_files(root, n):
    """The level's reference castle and its other solutions, "SceneNN.<design>.castle"."""
    folder = os.path.join(root, "assets", "levels")
    stem = attacks.stem(n)
    found = sorted(f for f in os.listdir(folder) if f.startswith(stem + ".") and f.endswith(".castle"))
    return [os.path.join(folder, f) for f in found]


# Full survey and the reduced one that the suite runs.
SIZES = {"full": {"shake": 100, "extra": 20, "random": 100, "single": 15, "pair": 60, "shaken": 10},
         "quick": {"shake": 4, "extra": 2, "random": 4, "single": 60, "pair": 0, "shaken": 2}}


def survey_level(runner, root, n, size):
    level = attacks.level_file(root, n)
    files = solution_files(root, n)
    shaken = shake(runner, level, ["bare"] + files, size["shake"], 2.0)
    moved = moves(runner, level, files)
    extras = extra(runner, level, files, size["extra"], 60)
    careful = random_castles(runner, level, size["random"], True, n)
    small = search(runner, level, size["single"], size["pair"] or 10 ** 6, size["shaken"])
    return {"bare": shaken.pop("bare"), "solutions": {os.path.basename(f): {
        "shake": shaken[f], "moves": moved[f], "extra": extras[f]} for f in files},
        "careful": careful, "search": small}


def share(part, whole):
    return f"{100 * part / whole:.0f} %" if whole else "-"


def survey_table(results, size):
    lines = [f"| level | castle | wins at ±2 % of {size['shake']} | mean score | coins | nobles, guards alive "
             f"| one-step moves kept | wins with an extra piece |",
             "|---|---|---|---|---|---|---|---|"]
    for n, r in results.items():
        bare = r["bare"]
        lines.append(f"| {n} | bare | {bare['wins']} | - | - | - | - | - |")
        for name, s in r["solutions"].items():
            sh, mv, ex = s["shake"], s["moves"], s["extra"]
            alive_text = ", ".join(f"{k.lower()} {v}" for k, v in sorted(sh["alive"].items())) or "-"
            score = f"{sh['meanScore']:.0f}" if sh["wins"] else "-"
            coins = f"{sh['meanCoins']:.1f}" if sh["wins"] else "-"
            lines.append(f"| {n} | {name} | {sh['wins']} | {score} | {coins} | {alive_text} "
                         f"| {mv['kept']} of {mv['fair']} ({share(mv['kept'], mv['fair'])}) "
                         f"| {ex['wins']} of {ex['runs']} ({share(ex['wins'], ex['runs'])}) |")
    lines += ["", "| level | careful random castles won | one- and two-piece castles | won unshaken "
              "| best of them, wins shaken |", "|---|---|---|---|---|"]
    for n, r in results.items():
        c, s = r["careful"], r["search"]
        best = f"{s['bestShakenWins']} of {s['shaken']}" + (f" ({s['best']})" if s["best"] else "")
        lines.append(f"| {n} | {c['wins']} of {c['runs']} ({share(c['wins'], c['runs'])}) | {s['castles']} "
                     f"| {s['wonUnshaken']} | {best} |")
    return "\n".join(lines) + "\n"


def level_numbers(text):
    """ "3", "1,4", "2-5" as the level numbers they name."""
    numbers = set()
    for part in text.split(","):
        first, dash, last = part.strip().partition("-")
        if not first.isdigit() or (dash and not last.isdigit()):
            raise argparse.ArgumentTypeError(f"not a level number or range: {part!r}")
        numbers.update(range(int(first), int(last or first) + 1))
    if not numbers or min(numbers) < 1:
        raise argparse.ArgumentTypeError(f"no levels in {text!r}")
    return sorted(numbers)


def merged_table(old, new, surveyed):
    """The new table's rows for the surveyed levels, the old table's for the rest, in level order."""
    def row_level(line):
        cells = line.split("|")
        return int(cells[1]) if len(cells) > 2 and cells[1].strip().isdigit() else None

    merged = []
    for old_part, new_part in zip(old.split("\n\n"), new.split("\n\n")):
        head = [l for l in new_part.splitlines() if row_level(l) is None]
        rows = [l for l in old_part.splitlines() if row_level(l) not in (None, *surveyed)]
        rows += [l for l in new_part.splitlines() if row_level(l) is not None]
        merged.append("\n".join(head + sorted(rows, key=row_level)))
    return "\n\n".join(merged) + "\n"


def write(runner, root, quick, levels=None):
    size = SIZES["quick" if quick else "full"]
    levels = levels or list(range(1, attacks.LEVELS + 1))
    started = time.monotonic()
    results = {n: survey_level(runner, root, n, size) for n in levels}
    text = survey_table(results, size)
    elapsed = time.monotonic() - started
    doc_path = os.path.join(root, "docs", "levels.md")
    with open(doc_path, encoding="utf-8") as f:
        doc = f.read()
    table = TABLE.search(doc)
    if not table:
        raise SystemExit(f"{doc_path} has no <!-- survey --> table")
    text = merged_table(table.group(2), text, levels)
    if not quick:
        with open(doc_path, "w", encoding="utf-8") as f:
            f.write(doc[:table.start(2)] + text + doc[table.end(2):])
    print(text, end="")
    print(f"the survey in {elapsed:.0f} s on {runner.workers} workers")
    return results


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--tool", required=True, help="the zorvath-level program")
    p.add_argument("--root", required=True, help="repository root")
    p.add_argument("--workers", type=int, default=DEFAULT_WORKERS, help="attacks played at once")
    p.add_argument("--json", action="store_true", help="print the results as JSON")
    sub = p.add_subparsers(dest="command", required=True)
    for name in ("shake", "moves", "extra"):
        c = sub.add_parser(name)
        c.add_argument("level")
        c.add_argument("castles", nargs="+")
        if name == "shake":
            c.add_argument("--runs", type=int, default=50)
            c.add_argument("--percent", type=float, default=2.0)
        if name == "extra":
            c.add_argument("--runs", type=int, default=20)
            c.add_argument("--clearance", type=float, default=60)
    c = sub.add_parser("random")
    c.add_argument("level")
    c.add_argument("--castles", type=int, default=100)
    c.add_argument("--style", choices=["careful", "any"], default="careful")
    c.add_argument("--seed", type=int, default=0)
    c.add_argument("--keep", help="a folder to keep every castle in, named by its outcome")
    c = sub.add_parser("search")
    c.add_argument("level")
    c.add_argument("--single-step", type=int, default=15)
    c.add_argument("--pair-step", type=int, default=60)
    c.add_argument("--shaken", type=int, default=10)
    c = sub.add_parser("write")
    c.add_argument("--quick", action="store_true", help="the reduced survey; docs/levels.md stays as it is")
    c.add_argument("--levels", type=level_numbers, help='only these levels, as "3", "1,4" or "2-5"')
    a = p.parse_args()
    if a.workers < 1:
        p.error("--workers must be 1 or more")
    with Runner(a.tool, a.workers) as runner:
        return run(a, runner)


def run(a, runner):
    if a.command == "write":
        result = write(runner, a.root, a.quick, a.levels)
        if a.json:
            print(json.dumps(result, indent=1))
        return 0
    level = level_path(a.root, a.level)
    if a.command == "shake":
        result = shake(runner, level, a.castles, a.runs, a.percent)
    elif a.command == "moves":
        result = moves(runner, level, a.castles)
    elif a.command == "extra":
        result = extra(runner, level, a.castles, a.runs, a.clearance)
    elif a.command == "random":
        result = {"castles": random_castles(runner, level, a.castles, a.style == "careful", a.seed, a.keep)}
    else:
        result = {"search": search(runner, level, a.single_step, a.pair_step, a.shaken)}
    if a.json:
        print(json.dumps(result, indent=1))
        return 0
    for name, s in result.items():
        if "runs" in s:
            print(f"{name}: {summary_text(s)}" + (f" ({s['unfair']} unfair)" if s.get("unfair") else ""))
        elif "moves" in s:
            print(f"{name}: {s['outcome']} unmoved; {s['kept']} of {s['fair']} fair one-step moves keep it"
                  + "".join(f"\n  flips: {w}" for w in s["flipped"]))
        else:
            print(f"{name}: {s['castles']} castles, {s['wonUnshaken']} win unshaken; the best wins "
                  f"{s['bestShakenWins']} of {s['shaken']} shaken" + (f": {s['best']}" if s["best"] else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
