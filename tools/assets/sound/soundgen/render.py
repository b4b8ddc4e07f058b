"""Plays a score through fluidsynth with a General MIDI soundfont."""
import os
import subprocess
import tempfile

import numpy as np

from . import dsp, encode, midi

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


class RenderError(RuntimeError):
    pass


def render(score, tail_seconds, soundfont=SOUNDFONT, gain=0.6):
    """Returns the rendered stereo signal, (2, samples), starting at the first note."""
    if not os.path.exists(soundfont):
        raise RenderError(f"soundfont {soundfont} is missing (Debian package fluid-soundfont-gm)")
    with tempfile.TemporaryDirectory(prefix="zorvath-score-") as tmp:
        mid = os.path.join(tmp, "score.mid")
        wav = os.path.join(tmp, "score.wav")
        with open(mid, "wb") as f:
            f.write(midi.to_midi(score, tail_seconds))
        cmd = ["fluidsynth", "-ni", "-q", "-g", str(gain), "-r", str(dsp.RATE),
               "-o", "synth.cpu-cores=1", "-F", wav, soundfont, mid]
        try:
            result = subprocess.run(cmd, capture_output=True, text=True)
        except FileNotFoundError as err:
            raise RenderError("fluidsynth is not installed (Debian package fluidsynth)") from err
        if result.returncode != 0 or not os.path.exists(wav):
            raise RenderError(f"fluidsynth failed: {result.stderr.strip()}")
        x, rate = encode.read_wav(wav)
    if rate != dsp.RATE or x.shape[0] != 2:
        raise RenderError(f"fluidsynth wrote {x.shape[0]} channels at {rate} Hz")
    loud = np.nonzero(np.max(np.abs(x), axis=0) > 1e-3)[0]
    if len(loud) == 0:
        raise RenderError("fluidsynth rendered silence")
    return x[:, loud[0]:]
