"""The two sound rules of the manifest: "synth" runs a recipe, "music" plays a score."""
import hashlib
import json
import os
import runpy

import numpy as np

from . import dsp, encode, render, score
from .recipes import bells, fire, impacts, siege, voices

RECIPES = {
    "click": impacts.click, "ground": impacts.ground, "stone": impacts.stone,
    "brick": impacts.brick, "wood": impacts.wood, "barrel": impacts.barrel,
    "mace": impacts.mace, "poof": fire.poof, "fuse": fire.fuse,
    "explosion": fire.explosion, "stretch": siege.stretch, "release": siege.release,
    "cry": voices.cry, "chicken": voices.chicken, "crowd": voices.crowd, "toll": bells.toll,
}
RULES = ("synth", "music")
HERE = os.path.dirname(os.path.abspath(__file__))
CORE = {
    "synth": ["dsp.py", "voice.py", "encode.py", "rules.py"],
    "music": ["score.py", "midi.py", "render.py", "dsp.py", "encode.py", "rules.py"],
}


class RuleError(ValueError):
    pass


def check(entry):
    """Says what is wrong with an entry before any work is spent on it."""
    name = entry.get("name", "")
    if not name.endswith(".mp3"):
        raise RuleError(f"{name!r}: sound names end in .mp3")
    if entry.get("rule") not in RULES:
        raise RuleError(f"{name}: rule must be one of {', '.join(RULES)}")
    if entry.get("kind") not in ("sound", "music"):
        raise RuleError(f"{name}: kind must be sound or music")
    if entry["rule"] == "synth" and entry.get("recipe") not in RECIPES:
        raise RuleError(f"{name}: unknown recipe {entry.get('recipe')!r}")
    if not entry.get("source"):
        raise RuleError(f"{name}: no source")


def inputs(entry, root):
    """Every file the entry's sound is made from."""
    return [os.path.join(root, entry["source"])] + [os.path.join(HERE, f)
                                                    for f in CORE[entry["rule"]]]


def fingerprint(entry, root):
    digest = hashlib.sha256(json.dumps(entry, sort_keys=True).encode())
    for path in inputs(entry, root):
        with open(path, "rb") as f:
            digest.update(f.read())
    if entry["rule"] == "music":
        font = entry.get("soundfont", render.SOUNDFONT)
        size = os.path.getsize(font) if os.path.exists(font) else -1
        digest.update(f"{font}:{size}".encode())
    return digest.hexdigest()


def load_score(entry, root):
    module = runpy.run_path(os.path.join(root, entry["source"]))
    return score.parse(module["SCORE"], seed=entry.get("seed", 1))


def make(entry, root, path):
    """Builds the entry's sound and writes it to path as MP3."""
    rng = np.random.default_rng(entry.get("seed", 1))
    if entry["rule"] == "synth":
        x = encode.finish(RECIPES[entry["recipe"]](entry, rng), entry.get("peak_db", -1.5))
    else:
        played = load_score(entry, root)
        x = render.render(played, entry.get("tail", 2.0),
                          entry.get("soundfont", render.SOUNDFONT), entry.get("gain", 0.6))
        x = encode.finish(x, entry.get("peak_db", -1.5), fade_out=entry.get("fade_out", 0.3),
                          trim_db=entry.get("trim_db", -50.0))
        seconds = x.shape[1] / dsp.RATE
        if seconds < entry.get("min_seconds", 0):
            raise RuleError(f"{entry['name']}: lasts {seconds:.1f} s, "
                            f"shorter than {entry['min_seconds']} s")
    encode.to_mp3(x, path, entry.get("bitrate", 128))
