#!/usr/bin/python3
"""The shipped levels under attack, through `zorvath-level attack`: each with its reference castle and bare.

    attacks.py --tool ZORVATH_LEVEL --root REPO check   fails unless every reference castle is fair and wins
                                                        with a coin or more and every bare kingdom falls
    attacks.py --tool ZORVATH_LEVEL --root REPO write   rewrites the outcome table in docs/levels.md
    attacks.py --tool ZORVATH_LEVEL --root REPO order [SHUFFLES]
                                                        fails unless every castle file beside the levels
                                                        (SceneNN*.castle) gives the same outcome, score and
                                                        end with its pieces' records as written, reversed
                                                        and shuffled SHUFFLES times (default 1)

The attacks run two at a time; those of `order` eight at a time.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import time

LEVELS = 5
# zorvath-level attack's exit status for an attack that never came to its end; it still prints its JSON.
UNFINISHED = 3
TABLE = re.compile(r"(<!-- attacks -->\n)(.*?)(<!-- /attacks -->)", re.S)


def stem(n):
    return f"Scene{n:02d}"


def level_file(root, n):
    return os.path.join(root, "assets", "levels", stem(n) + ".svg")


def play(tool, level, castle=None):
    """One attack of `zorvath-level attack` on the level file with the castle file (None: bare), as its JSON;
    an attack that never ends has a null outcome."""
    args = [tool, "attack", level] + (["--castle", castle] if castle else [])
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode not in (0, UNFINISHED):
        raise SystemExit(f"{' '.join(args)}: exit {done.returncode}: {done.stderr.strip()}")
    return json.loads(done.stdout)


def attack(tool, root, n, castle):
    return play(tool, level_file(root, n),
                os.path.join(root, "assets", "levels", stem(n) + ".castle") if castle else None)


def run_all(tool, root):
    jobs = [(n, castle) for n in range(1, LEVELS + 1) for castle in (True, False)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        reports = list(pool.map(lambda job: attack(tool, root, *job), jobs))
    return {job: report for job, report in zip(jobs, reports)}


CASTLE_FILE = re.compile(r"(Scene[0-9]{2})(?:[-_.][^/]*)?\.castle")


def shipped_castles(root):
    """Every castle file beside the levels, with the level it is built on."""
    folder = os.path.join(root, "assets", "levels")
    found = [(name, CASTLE_FILE.fullmatch(name)) for name in sorted(os.listdir(folder))]
    return [(os.path.join(folder, name), os.path.join(folder, m.group(1) + ".svg")) for name, m in found if m]


def in_order(record, arrange):
    """The castle record with the pieces of each of its lists arranged by `arrange`; ids and history stay."""
    out = dict(record)
    planks = [r + "#" for r in record.get("track", "").split("#") if r]
    if planks:
        out["track"] = "".join(arrange(planks))
    blocks = [r for r in record.get("blocks", "").split("@") if r]
    if blocks:
        out["blocks"] = "@" + "@".join(arrange(blocks)) + "@"
    return out


def orders(shuffles):
    yield "as written", lambda pieces: pieces
    yield "reversed", lambda pieces: pieces[::-1]
    for seed in range(shuffles):
        yield f"shuffle {seed + 1}", lambda pieces, seed=seed: random.Random(seed).sample(pieces, len(pieces))


def verdict(report):
    """What must not depend on the order of the records: the outcome, the score and every piece's end."""
    end = dict(report["end"])
    end["pieces"] = sorted(end["pieces"], key=lambda p: (p["id"] is None, p["id"] or 0))
    return {k: report.get(k) for k in ("outcome", "lostBy", "score", "coins")} | {"end": end}


def order(tool, root, shuffles):
    castles = shipped_castles(root)
    names = [name for name, _ in orders(shuffles)]
    with tempfile.TemporaryDirectory() as folder:
        jobs = []
        for castle, level in castles:
            with open(castle, encoding="utf-8") as f:
                record = json.load(f)
            for i, (name, arrange) in enumerate(orders(shuffles)):
                path = os.path.join(folder, f"{i}-" + os.path.basename(castle))
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(in_order(record, arrange), f)
                jobs.append((castle, name, level, path))
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
            reports = list(pool.map(lambda j: play(tool, j[2], j[3]), jobs))
    found = []
    for castle, level in castles:
        played = {name: r for (c, name, _, _), r in zip(jobs, reports) if c == castle}
        cells = [f"{played[n]['outcome']} {played[n]['score'] if played[n]['score'] is not None else '-'}"
                 for n in names]
        print(f"{os.path.basename(castle)}: " + " / ".join(cells))
        first = verdict(played[names[0]])
        for name in names[1:]:
            if verdict(played[name]) != first:
                found.append(f"{os.path.basename(castle)}: {name} plays otherwise than as written")
    print(f"({' / '.join(names)})")
    for fault in found:
        print(fault, file=sys.stderr)
    return 1 if found or not castles else 0


def faults(n, built, bare):
    found = []
    if built["castle"]["problems"]:
        found.append(f"the reference castle is not one a player could build: {built['castle']['problems']}")
    if built["outcome"] != "won":
        found.append(f"the reference castle loses ({built.get('lostBy')})")
    elif built["coins"] < 1:
        found.append(f"the reference castle wins without a coin ({built['materialPercentage']:.1f} % left)")
    if bare["outcome"] != "lost":
        found.append("the kingdom without a castle is not lost")
    return [f"{stem(n)}: {fault}" for fault in found]


def table(reports):
    lines = ["| level | with its reference castle | score | coins | material left | shots | frames | wall s "
             "| without a castle |",
             "|---|---|---|---|---|---|---|---|---|"]
    for n in range(1, LEVELS + 1):
        built, bare = reports[(n, True)], reports[(n, False)]
        dead = [f["myName"].lower() for f in built["end"]["figures"] if f["isDead"]]
        outcome = built["outcome"] + (f" ({', '.join(dead)} dead)" if dead else "")
        won = built["outcome"] == "won"
        score = f"{built['score']:g}" if won else "-"
        coins = built["coins"] if won else "-"
        left = f"{built['materialPercentage']:.0f} %" if won else "-"
        lines.append(f"| {n} | {outcome} | {score} | {coins} | {left} | {len(built['shots'])} "
                     f"| {built['attackFrames']} | {built['wallSeconds']:.2f} | {bare['outcome']}, "
                     f"{bare.get('lostBy', '')} after shot {len(bare['shots'])} |")
    return "\n".join(lines) + "\n"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--tool", required=True, help="the zorvath-level program")
    p.add_argument("--root", required=True, help="repository root")
    p.add_argument("command", choices=["write", "check", "order"])
    p.add_argument("args", nargs="*")
    args = p.parse_args()
    if args.command == "order":
        return order(args.tool, args.root, int(args.args[0]) if args.args else 1)
    started = time.monotonic()
    reports = run_all(args.tool, args.root)
    elapsed = time.monotonic() - started
    print(table(reports), end="")
    print(f"ten attacks in {elapsed:.1f} s")
    if args.command == "write":
        doc_path = os.path.join(args.root, "docs", "levels.md")
        with open(doc_path, encoding="utf-8") as f:
            doc = f.read()
        if not TABLE.search(doc):
            raise SystemExit(f"{doc_path} has no <!-- attacks --> table")
        doc = TABLE.sub(lambda m: m.group(1) + table(reports) + m.group(3), doc)
        with open(doc_path, "w", encoding="utf-8") as f:
            f.write(doc)
        return 0
    found = [fault for n in range(1, LEVELS + 1) for fault in faults(n, reports[(n, True)], reports[(n, False)])]
    for fault in found:
        print(fault, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
