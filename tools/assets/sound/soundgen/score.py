"""A plain-text score: parts, sections of bars, and a form that strings them.

    tempo 186                 units per minute
    unit 8                    a unit is an eighth note
    bar 6                     units per bar
    part flute melody program=74 volume=100 pan=54
    part lute chords program=24 octave=3 pattern="1 5 8 10 12 10"
    part drum drums hits="B=64:110 t=54:60"
    section A
    flute | D5:2 E5 F5:2 G5 | A5:6 |
    lute  | Dm | C G |
    drum  | B..t.. | B..t.t |
    form A A

Melody tokens are notes ("F#5", "Bb3", chords "D4+A4"), rests "r" and "-"
(holds the notes before it), each with an optional ":length" in units (else 1)
and "!" for an accent. A chord bar holds chord symbols ("Dm", "G", "A5" for a
bare fifth, "r"), sharing the bar evenly unless given lengths; the part's
pattern spells each chord by degrees (1 3 5 8 10 12 15, joined with "+", "."
for a rest). A drum bar has one character per unit, mapped by the part's hits.
"""
import dataclasses
import random
import re
import shlex

NOTE_RE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
CHORD_RE = re.compile(r"^([A-G])([#b]?)(m|5|)$")
STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
DEGREES = {"1": 0, "5": 7, "8": 12, "12": 19, "15": 24}
THIRD_DEGREES = {"3": 0, "10": 12}
KINDS = ("melody", "chords", "drums")
COMMENT_RE = re.compile(r"(^|\s)#.*$")  # a "#" that starts a word; F#5 is a note


class ScoreError(ValueError):
    def __init__(self, line, message):
        super().__init__(f"line {line}: {message}" if line else message)


@dataclasses.dataclass
class Part:
    name: str
    kind: str
    channel: int
    options: dict


@dataclasses.dataclass(frozen=True)
class Note:
    start: int      # units from the top of the piece
    length: int     # units
    key: int        # MIDI key
    velocity: int
    channel: int


@dataclasses.dataclass
class Score:
    tempo: float = 120.0
    unit: int = 8
    bar: int = 8
    parts: dict = dataclasses.field(default_factory=dict)
    notes: list = dataclasses.field(default_factory=list)
    length: int = 0  # units

    @property
    def seconds_per_unit(self):
        return 60.0 / self.tempo


def note_key(text, line=0):
    """'C4' is 60 (middle C); sharps and flats move a semitone."""
    m = NOTE_RE.match(text)
    if not m:
        raise ScoreError(line, f"not a note: {text!r}")
    letter, accidental, octave = m.groups()
    key = 12 * (int(octave) + 1) + STEPS[letter] + {"#": 1, "b": -1, "": 0}[accidental]
    if not 0 <= key <= 127:
        raise ScoreError(line, f"note out of range: {text!r}")
    return key


def chord_tones(symbol, octave, degrees, line=0):
    """MIDI keys of the given degrees of a chord symbol in the given octave."""
    m = CHORD_RE.match(symbol)
    if not m:
        raise ScoreError(line, f"not a chord: {symbol!r}")
    letter, accidental, quality = m.groups()
    root = 12 * (octave + 1) + STEPS[letter] + {"#": 1, "b": -1, "": 0}[accidental]
    third = {"m": 3, "": 4, "5": 7}[quality]
    keys = []
    for degree in degrees:
        if degree in DEGREES:
            keys.append(root + DEGREES[degree])
        elif degree in THIRD_DEGREES:
            keys.append(root + third + THIRD_DEGREES[degree])
        else:
            raise ScoreError(line, f"not a chord degree: {degree!r}")
    return keys


def _split_length(token, line):
    body, _, length = token.partition(":")
    if not length:
        return body, 1
    if not length.isdigit() or int(length) == 0:
        raise ScoreError(line, f"bad length in {token!r}")
    return body, int(length)


def _options(words, line):
    options = {}
    for word in words:
        key, sep, value = word.partition("=")
        if not sep:
            raise ScoreError(line, f"expected key=value, got {word!r}")
        options[key] = value
    return options


class _Reader:
    def __init__(self, seed):
        self.score = Score()
        self.sections = {}
        self.form = None
        self.rng = random.Random(seed)

    def read(self, text):
        section = None
        for number, raw in enumerate(text.splitlines(), 1):
            line = COMMENT_RE.sub("", raw).strip()
            if not line:
                continue
            if "|" in line:
                if section is None:
                    raise ScoreError(number, "bars outside a section")
                name, _, rest = line.partition("|")
                name = name.strip()
                if name not in self.score.parts:
                    raise ScoreError(number, f"unknown part {name!r}")
                bars = [b.split() for b in rest.split("|")]
                bars = [b for b in bars if b]
                section.setdefault(name, []).extend((number, b) for b in bars)
                continue
            words = shlex.split(line)
            head, args = words[0], words[1:]
            if head in ("tempo", "unit", "bar") and len(args) == 1:
                try:
                    value = float(args[0]) if head == "tempo" else int(args[0])
                except ValueError:
                    raise ScoreError(number, f"{head} needs a number") from None
                setattr(self.score, head, value)
            elif head == "part" and len(args) >= 2:
                self._part(number, args[0], args[1], _options(args[2:], number))
            elif head == "section" and len(args) == 1:
                section = self.sections.setdefault(args[0], {})
            elif head == "form" and args:
                self.form = (number, args)
            else:
                raise ScoreError(number, f"cannot read {line!r}")
        if self.form is None:
            raise ScoreError(0, "the score has no form line")
        self._play()
        return self.score

    def _part(self, line, name, kind, options):
        if kind not in KINDS:
            raise ScoreError(line, f"part kind must be one of {', '.join(KINDS)}")
        if kind == "drums":
            channel = 9
        else:
            used = {p.channel for p in self.score.parts.values()}
            channel = next(c for c in range(16) if c != 9 and c not in used)
        self.score.parts[name] = Part(name, kind, channel, options)

    def _play(self):
        line, names = self.form
        at = 0
        for name in names:
            if name not in self.sections:
                raise ScoreError(line, f"form names an unknown section {name!r}")
            section = self.sections[name]
            counts = {len(bars) for bars in section.values()}
            if len(counts) != 1:
                raise ScoreError(line, f"the parts of section {name!r} differ in bar count")
            held = {}
            for part_name, bars in section.items():
                part = self.score.parts[part_name]
                for index, (number, tokens) in enumerate(bars):
                    start = at + index * self.score.bar
                    used = getattr(self, "_" + part.kind)(part, tokens, start, number, held)
                    if used != self.score.bar:
                        raise ScoreError(number, f"bar {index + 1} of {part_name} in {name} "
                                         f"lasts {used} units, not {self.score.bar}")
            at += counts.pop() * self.score.bar
        self.score.length = at
        self.score.notes.sort(key=lambda n: (n.start, n.channel, n.key))

    def _velocity(self, part, start, accent):
        base = int(part.options.get("velocity", 90))
        if start % self.score.bar == 0:
            base += 8
        if accent:
            base += 20
        return max(1, min(127, base + self.rng.randint(-6, 6)))

    def _emit(self, part, keys, start, length, accent):
        velocity = self._velocity(part, start, accent)
        notes = [Note(start, length, k, velocity, part.channel) for k in keys]
        self.score.notes.extend(notes)
        return notes

    def _melody(self, part, tokens, start, line, held):
        t = start
        for token in tokens:
            accent = token.endswith("!")
            body, length = _split_length(token.rstrip("!"), line)
            if body == "-":
                previous = held.get(part.name)
                if not previous:
                    raise ScoreError(line, "'-' holds nothing")
                grown = [dataclasses.replace(n, length=n.length + length) for n in previous]
                for old, new in zip(previous, grown):
                    self.score.notes[self.score.notes.index(old)] = new
                held[part.name] = grown
            elif body == "r":
                held[part.name] = []
            else:
                keys = [note_key(n, line) for n in body.split("+")]
                held[part.name] = self._emit(part, keys, t, length, accent)
            t += length
        return t - start

    def _chords(self, part, tokens, start, line, held):
        pattern = [_split_length(p, line) for p in part.options.get("pattern", "1+3+5").split()]
        octave = int(part.options.get("octave", 3))
        spans = [_split_length(tok, line) if ":" in tok else (tok, None) for tok in tokens]
        given = sum(length for _, length in spans if length)
        open_spans = [s for s in spans if s[1] is None]
        if open_spans:
            share, extra = divmod(self.score.bar - given, len(open_spans))
            if share <= 0 or extra:
                raise ScoreError(line, f"cannot share the bar among {tokens}")
            spans = [(sym, length or share) for sym, length in spans]
        t = start
        for symbol, length in spans:
            if symbol != "r":
                offset = 0
                while offset < length:
                    for degrees, step in pattern:
                        if offset >= length:
                            break
                        if degrees != ".":
                            keys = chord_tones(symbol, octave, degrees.split("+"), line)
                            self._emit(part, keys, t + offset, min(step, length - offset), False)
                        offset += step
            t += length
        return t - start

    def _drums(self, part, tokens, start, line, held):
        hits = {}
        for item in part.options.get("hits", "").split():
            char, _, mapping = item.partition("=")
            key, _, velocity = mapping.partition(":")
            hits[char] = (int(key), int(velocity or 90))
        pattern = "".join(tokens)
        for offset, char in enumerate(pattern):
            if char == ".":
                continue
            if char not in hits:
                raise ScoreError(line, f"drum {char!r} is not among the hits of {part.name}")
            key, velocity = hits[char]
            velocity = max(1, min(127, velocity + self.rng.randint(-5, 5)))
            self.score.notes.append(Note(start + offset, 1, key, velocity, part.channel))
        return len(pattern)


def parse(text, seed=0):
    """Reads a score; velocities are varied a little, the same for the same seed."""
    return _Reader(seed).read(text)
