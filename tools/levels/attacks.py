#!/usr/bin/python3
"""The shipped levels under attack, through `zorvath-level attack`: each with its reference castle and bare.

    attacks.py --tool ZORVATH_LEVEL --root REPO check   fails unless every reference castle is fair and wins
                                                        with a coin or more and every bare kingdom falls
    attacks.py --tool ZORVATH_LEVEL --root REPO write   rewrites the outcome table in docs/levels.md

The attacks run two at a time.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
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
    p.add_argument("command", choices=["write", "check"])
    args = p.parse_args()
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
