"""The benchmarks' full-budget castle stays one a player could build, with nothing of the budget left, and its
attack comes to an end: otherwise the benchmarks would time a castle the game never plays.

    castle_check.py ZORVATH_LEVEL LEVEL.svg CASTLE
"""
import json
import subprocess
import sys


def main():
    tool, level, castle = sys.argv[1:4]
    run = subprocess.run([tool, "attack", level, "--castle", castle], capture_output=True, text=True)
    if run.returncode != 0:
        print(run.stderr, end="")
        return 1
    played = json.loads(run.stdout)
    found = [f"not one a player could build: {p}" for p in played["castle"]["problems"]]
    found += [f"{left} {kind} left of the budget" for kind, left in played["castle"]["materialLeft"].items() if left]
    if played["outcome"] not in ("won", "lost"):
        found.append(f"the attack ends {played['outcome']}")
    for line in found:
        print(f"{castle}: {line}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
