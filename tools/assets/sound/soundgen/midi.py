"""Writes a score as a Standard MIDI File (format 1: a tempo track, then one
track per part)."""
import struct

TICKS_PER_QUARTER = 480


def varlen(value):
    """A MIDI variable-length quantity: 7 bits a byte, high bit set on all but the last."""
    if value < 0:
        raise ValueError("negative delta time")
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _chunk(kind, body):
    return kind + struct.pack(">I", len(body)) + body


def to_midi(score, tail_seconds=0.0):
    """The tail keeps the file running after the last note so the synthesiser
    renders its release and reverb instead of cutting them off."""
    ticks_per_unit = TICKS_PER_QUARTER * 4 // score.unit
    micros_per_quarter = int(round(score.seconds_per_unit * 1e6 * score.unit / 4))
    end = score.length * ticks_per_unit
    end += int(tail_seconds * 1e6 / micros_per_quarter * TICKS_PER_QUARTER)

    tempo = (0, 0, b"\xff\x51\x03" + micros_per_quarter.to_bytes(3, "big"))
    tracks = [_track([tempo], end)]
    for part in score.parts.values():
        ch = part.channel
        events = []
        opts = part.options
        setup = [(0xC0, int(opts["program"])) if "program" in opts else None,
                 (0xB0, 7, int(opts.get("volume", 100))),
                 (0xB0, 10, int(opts.get("pan", 64))),
                 (0xB0, 91, int(opts.get("reverb", 40)))]
        for order, message in enumerate(m for m in setup if m):
            events.append((0, order, bytes([message[0] | ch, *message[1:]])))
        for note in score.notes:
            if note.channel != ch:
                continue
            on = note.start * ticks_per_unit
            off = on + note.length * ticks_per_unit - 1
            events.append((on, 10, bytes([0x90 | ch, note.key, note.velocity])))
            events.append((off, 5, bytes([0x80 | ch, note.key, 0])))
        tracks.append(_track(events, end))
    header = _chunk(b"MThd", struct.pack(">HHH", 1, len(tracks), TICKS_PER_QUARTER))
    return header + b"".join(tracks)


def _track(events, end):
    """events: (tick, order, bytes), note-offs ordered before note-ons at one
    tick; the end-of-track marker falls at `end` ticks, not sooner."""
    body = bytearray()
    now = 0
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += varlen(tick - now) + data
        now = tick
    body += varlen(max(0, end - now)) + b"\xff\x2f\x00"
    return _chunk(b"MTrk", bytes(body))
