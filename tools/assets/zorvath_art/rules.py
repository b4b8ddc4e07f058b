"""The rules that make an asset, and what each one is made from.

A picture rule returns a cairo surface; other rules return the file's bytes.
Art sources are "module:id" generator ids, drawn by the functions that the
modules register with paint.art.
"""
import importlib
import os

from . import paint

HERE = os.path.dirname(os.path.abspath(__file__))
ART_MODULES = ("variants", "pieces", "figures", "projectiles", "icons", "screens", "sprites", "desktop")
# Art packages of their own folder beside this one (tools/assets/<package>/), ids "<package>:<id>".
ART_PACKAGES = ("terrain",)
_RULES = {}
# Art modules that draw with another module's code.
_HELPERS = {"icons": ["pieces"], "desktop": ["pieces"], "sprites": ["barbarian"],
            "screens": ["pieces", "icons", "sprites", "barbarian", "projectiles", "figures"]}


def rule(name, module=None):
    def register(fn):
        _RULES[name] = (fn, module)
        return fn
    return register


def _load_art_modules():
    for module in ART_MODULES:
        if os.path.exists(os.path.join(HERE, module + ".py")):
            importlib.import_module(f"{__package__}.{module}")
    for package in ART_PACKAGES:
        importlib.import_module(package)


def _source_file(entry):
    source = entry.get("source", "")
    return source if os.path.isabs(source) else None


def code_files(entry):
    """The generator's files whose change makes this entry out of date."""
    files = [os.path.join(HERE, "rules.py"), os.path.join(HERE, "paint.py")]
    _, module = _RULES.get(entry["rule"], (None, None))
    if module:
        files.append(os.path.join(HERE, module + ".py"))
    source = entry.get("source", "")
    if ":" in source and not os.path.isabs(source):
        module = source.split(":", 1)[0]
        for name in [module] + _HELPERS.get(module, []):
            files.append(os.path.join(HERE, name + ".py"))
        if module in ART_PACKAGES:
            folder = os.path.join(os.path.dirname(HERE), module)
            files += sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".py"))
    if _source_file(entry):
        files.append(entry["source"])
    return [f for f in files if os.path.exists(f)]


def data_files(entry, ctx):
    reads = [os.path.join(ctx.root, "assets", path) for path in entry.get("reads", [])]
    # A copy is made from its file under assets/: an edited level file must be copied again.
    copied = os.path.join(ctx.root, "assets", entry.get("source", ""))
    if entry["rule"] == "copy" and not _source_file(entry) and os.path.isfile(copied):
        reads.append(copied)
    return [ctx.table_path(t) for t in entry.get("tables", [])] + reads


def bases(entry):
    return [entry["base"]] if "base" in entry else []


def make(entry, ctx):
    if entry["rule"] not in _RULES:
        raise ValueError(f"unknown rule {entry['rule']!r}")
    fn, _ = _RULES[entry["rule"]]
    return fn(entry, ctx)


@rule("copy")
def _copy(entry, ctx):
    path = _source_file(entry) or os.path.join(ctx.root, "assets", entry["source"])
    if not os.path.exists(path):
        hint = f" (Debian package {entry['package']})" if "package" in entry else ""
        raise FileNotFoundError(f"{path} is missing{hint}")
    with open(path, "rb") as f:
        return f.read()


@rule("render")
def _render(entry, ctx):
    return paint.render(entry["source"], entry, ctx)


@rule("vector")
def _vector(entry, ctx):
    return paint.render_svg(entry["source"], entry, ctx)


_load_art_modules()
