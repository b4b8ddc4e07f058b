"""Runs the manifest: decides what is out of date, makes it, writes stamps."""
import hashlib
import json
import multiprocessing
import os
import subprocess
import sys

from . import manifest, output, rules

SOUND_RULES = {"synth", "music"}


class Context:
    """What a rule may read: the repository, the manifest and the level tables."""

    def __init__(self, root, out, by_name):
        self.root = root
        self.out = out
        self.by_name = by_name
        self._tables = {}

    def table(self, name):
        if name not in self._tables:
            path = os.path.join(self.root, "level", "tables", name + ".json")
            with open(path, encoding="utf-8") as f:
                self._tables[name] = json.load(f)
        return self._tables[name]

    def table_path(self, name):
        return os.path.join(self.root, "level", "tables", name + ".json")


def _hash_files(digest, paths):
    for path in sorted(set(paths)):
        digest.update(path.encode())
        with open(path, "rb") as f:
            digest.update(f.read())


def entry_key(entry, ctx, memo):
    """A digest of everything the entry's output is made from."""
    name = entry["name"]
    if name in memo:
        return memo[name]
    digest = hashlib.sha256(json.dumps(entry, sort_keys=True).encode())
    if entry["rule"] in SOUND_RULES:
        sound_dir = os.path.join(ctx.root, "tools", "assets", "sound")
        files = [os.path.join(d, f) for d, _, fs in os.walk(sound_dir) for f in fs
                 if not f.endswith(".pyc")]
        _hash_files(digest, files)
    else:
        _hash_files(digest, rules.code_files(entry) + rules.data_files(entry, ctx))
        for base in rules.bases(entry):
            digest.update(entry_key(ctx.by_name[base], ctx, memo).encode())
    memo[name] = digest.hexdigest()
    return memo[name]


def _stamp_path(out, name):
    return os.path.join(out, ".stamps", name + ".key")


def _is_current(out, name, key):
    try:
        with open(_stamp_path(out, name), encoding="utf-8") as f:
            return f.read() == key and os.path.exists(os.path.join(out, name))
    except OSError:
        return False


def _write_stamp(out, name, key):
    with open(_stamp_path(out, name), "w", encoding="utf-8") as f:
        f.write(key)


_worker_ctx = None


def _init_worker(root, out, by_name):
    global _worker_ctx
    _worker_ctx = Context(root, out, by_name)


def _make_one(name):
    entry = _worker_ctx.by_name[name]
    try:
        output.write(rules.make(entry, _worker_ctx), entry, _worker_ctx.out)
        return name, None
    except Exception as err:  # reported per asset so one fault names its file
        return name, f"{type(err).__name__}: {err}"


def _make_sounds(ctx, names):
    script = os.path.join(ctx.root, "tools", "assets", "sound", "make_sound.py")
    if not os.path.exists(script):
        print(f"assets: skipping {len(names)} sounds and music: "
              f"{os.path.relpath(script, ctx.root)} does not exist yet")
        return []
    result = subprocess.run([sys.executable, script, "--out", ctx.out, *names])
    if result.returncode != 0:
        print(f"assets: the sound generator failed (exit {result.returncode})")
        return None
    return [n for n in names if os.path.exists(os.path.join(ctx.out, n))]


def run(root, out, jobs, force, only):
    try:
        entries, by_name = manifest.load(root)
    except manifest.ManifestError as err:
        print(f"assets: bad manifest: {err}")
        return 1
    unknown = [n for n in only if n not in by_name]
    if unknown:
        print(f"assets: not in the manifest: {', '.join(unknown)}")
        return 1
    os.makedirs(os.path.join(out, ".stamps"), exist_ok=True)
    ctx = Context(root, out, by_name)
    memo = {}
    wanted = [e for e in entries if not only or e["name"] in only]
    stale = [e for e in wanted
             if force or not _is_current(out, e["name"], entry_key(e, ctx, memo))]
    pictures = [e["name"] for e in stale if e["rule"] not in SOUND_RULES]
    sounds = [e["name"] for e in stale if e["rule"] in SOUND_RULES]

    failures = []
    if pictures:
        with multiprocessing.Pool(max(1, jobs), _init_worker, (root, out, by_name)) as pool:
            for name, error in pool.imap_unordered(_make_one, pictures):
                if error:
                    failures.append(f"{name}: {error}")
                else:
                    _write_stamp(out, name, entry_key(by_name[name], ctx, memo))
    if sounds:
        made = _make_sounds(ctx, sounds)
        if made is None:
            failures.append("sounds: the sound generator failed")
        else:
            for name in made:
                _write_stamp(out, name, entry_key(by_name[name], ctx, memo))
    print(f"assets: {len(stale)} of {len(wanted)} out of date, {len(failures)} failed")
    for failure in failures:
        print(f"assets: {failure}")
    return 1 if failures else 0
