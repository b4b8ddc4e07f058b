#!/usr/bin/python3
"""Makes the game's sound effects and music from assets/manifest/sounds.json.

    make_sound.py --out DIR NAME...     make the named files (e.g. cow.mp3) into DIR
    make_sound.py --out DIR --all       make every sound of the manifest
    make_sound.py --deps NAME...        list the files each sound is made from

A stamp per sound (DIR/.stamps/NAME.sound) remembers what it was made from,
so only sounds whose entry, recipe, score or library changed are made again.
"""
import argparse
import json
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)

from soundgen import rules  # noqa: E402

MANIFEST = os.path.join(ROOT, "assets", "manifest", "sounds.json")


def load_manifest(path):
    try:
        with open(path, encoding="utf-8") as f:
            entries = json.load(f)
    except (OSError, ValueError) as err:
        raise SystemExit(f"make_sound: cannot read {path}: {err}")
    by_name = {}
    for entry in entries:
        try:
            rules.check(entry)
        except rules.RuleError as err:
            raise SystemExit(f"make_sound: {path}: {err}")
        if entry["name"] in by_name:
            raise SystemExit(f"make_sound: {path}: {entry['name']} is listed twice")
        by_name[entry["name"]] = entry
    return by_name


def _stamp(out, name):
    return os.path.join(out, ".stamps", name + ".sound")


def is_current(out, entry, key):
    try:
        with open(_stamp(out, entry["name"]), encoding="utf-8") as f:
            return f.read() == key and os.path.exists(os.path.join(out, entry["name"]))
    except OSError:
        return False


def _make(job):
    entry, root, out, key = job
    try:
        rules.make(entry, root, os.path.join(out, entry["name"]))
    except Exception as err:  # one line per failed sound, naming it
        return entry["name"], f"{type(err).__name__}: {err}"
    with open(_stamp(out, entry["name"]), "w", encoding="utf-8") as f:
        f.write(key)
    return entry["name"], None


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", help="folder to write the sounds into")
    parser.add_argument("--manifest", default=MANIFEST)
    parser.add_argument("--root", default=ROOT, help="repository root (sources are relative to it)")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--all", action="store_true", help="every sound of the manifest")
    parser.add_argument("--force", action="store_true", help="ignore the stamps")
    parser.add_argument("--deps", action="store_true", help="list inputs, make nothing")
    parser.add_argument("names", nargs="*")
    args = parser.parse_args(argv)

    by_name = load_manifest(args.manifest)
    names = list(by_name) if args.all else args.names
    unknown = [n for n in names if n not in by_name]
    if unknown:
        print(f"make_sound: not in {args.manifest}: {', '.join(unknown)}", file=sys.stderr)
        return 2
    if args.deps:
        for path in sorted({p for n in names for p in rules.inputs(by_name[n], args.root)}):
            print(path)
        return 0
    if not args.out or not names:
        parser.error("give --out and the names to make (or --all)")

    os.makedirs(os.path.join(args.out, ".stamps"), exist_ok=True)
    jobs = []
    for name in names:
        entry = by_name[name]
        key = rules.fingerprint(entry, args.root)
        if args.force or not is_current(args.out, entry, key):
            jobs.append((entry, args.root, args.out, key))
    # The music takes longest: start it first so the effects fill in around it.
    jobs.sort(key=lambda job: job[0]["rule"] != "music")
    failures = []
    if jobs:
        with multiprocessing.Pool(max(1, min(args.jobs, len(jobs)))) as pool:
            for name, error in pool.imap_unordered(_make, jobs):
                if error:
                    failures.append(name)
                    print(f"make_sound: {name}: {error}", file=sys.stderr)
    print(f"make_sound: {len(jobs)} of {len(names)} made, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
