"""The MIDI writer, read back by a small independent reader."""
import struct
import unittest

from soundgen import midi, score


def read_varlen(data, i):
    value = 0
    while True:
        byte = data[i]
        i += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, i


def read_smf(data):
    """Returns (format, division, tracks); a track is a list of (tick, bytes)."""
    assert data[:4] == b"MThd"
    fmt, count, division = struct.unpack(">HHH", data[8:14])
    i, tracks = 14, []
    for _ in range(count):
        assert data[i:i + 4] == b"MTrk"
        (length,) = struct.unpack(">I", data[i + 4:i + 8])
        body, i = data[i + 8:i + 8 + length], i + 8 + length
        j, tick, events = 0, 0, []
        while j < len(body):
            delta, j = read_varlen(body, j)
            tick += delta
            if body[j] == 0xFF:
                size = body[j + 2]
                events.append((tick, body[j:j + 3 + size]))
                j += 3 + size
            else:
                size = 2 if body[j] & 0xF0 == 0xC0 else 3
                events.append((tick, body[j:j + size]))
                j += size
        tracks.append(events)
    assert i == len(data)
    return fmt, division, tracks


class VarlenTest(unittest.TestCase):
    def test_table(self):
        for value, encoded in [(0, b"\x00"), (0x40, b"\x40"), (0x7F, b"\x7f"), (0x80, b"\x81\x00"),
                               (0x2000, b"\xc0\x00"), (0x3FFF, b"\xff\x7f"),
                               (0x4000, b"\x81\x80\x00"), (0x0FFFFFFF, b"\xff\xff\xff\x7f")]:
            with self.subTest(value=value):
                self.assertEqual(midi.varlen(value), encoded)
                self.assertEqual(read_varlen(encoded, 0), (value, len(encoded)))


class FileTest(unittest.TestCase):
    TEXT = ("tempo 240\nunit 8\nbar 4\n"
            "part lead melody program=74 volume=90 pan=20\n"
            'part drum drums hits="B=36:100"\n'
            "section A\nlead | C4:2 C4:2 | E4:4 |\ndrum | B... | B... |\nform A\n")

    def setUp(self):
        self.score = score.parse(self.TEXT)
        self.fmt, self.division, self.tracks = read_smf(midi.to_midi(self.score, tail_seconds=1.0))

    def test_header_and_tempo(self):
        self.assertEqual((self.fmt, self.division, len(self.tracks)), (1, 480, 3))
        tempo = [e for _, e in self.tracks[0] if e[:2] == b"\xff\x51"][0]
        # 240 eighths a minute: a quarter lasts half a second.
        self.assertEqual(int.from_bytes(tempo[3:6], "big"), 500000)

    def test_notes_land_on_their_ticks_and_end_before_a_repeat(self):
        lead = self.tracks[1]
        self.assertIn((0, bytes([0xC0, 74])), lead)
        ons = [(t, e[1]) for t, e in lead if e[0] == 0x90]
        offs = [(t, e[1]) for t, e in lead if e[0] == 0x80]
        self.assertEqual(ons, [(0, 60), (480, 60), (960, 64)])
        self.assertEqual(offs, [(479, 60), (959, 60), (1919, 64)])

    def test_drums_play_on_channel_ten(self):
        ons = [(t, e[0], e[1]) for t, e in self.tracks[2] if e[0] & 0xF0 == 0x90]
        self.assertEqual(ons, [(0, 0x99, 36), (960, 0x99, 36)])

    def test_every_track_runs_through_the_tail(self):
        # Two bars of 4 eighths at 4 a second is 2 s; the tail adds 1 s: 3 s = 2880 ticks.
        for events in self.tracks:
            self.assertEqual(events[-1], (2880, b"\xff\x2f\x00"))


if __name__ == "__main__":
    unittest.main()
