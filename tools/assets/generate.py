#!/usr/bin/python3
"""Builds the game's assets from assets/manifest/*.json into an output folder.

Each output carries a stamp of everything it was made from (its entry, the code
that draws it, the tables it reads), so a rebuild redoes only what changed.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from zorvath_art import build  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, help="repository root")
    parser.add_argument("--out", required=True, help="assets folder to fill")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--force", action="store_true", help="ignore the stamps")
    parser.add_argument("names", nargs="*", help="only these outputs")
    args = parser.parse_args()
    return build.run(args.root, args.out, args.jobs, args.force, args.names)


if __name__ == "__main__":
    sys.exit(main())
