"""Finishes a signal and writes it as MP3: level, edges, WAV, then lame."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from . import dsp


class EncodeError(RuntimeError):
    pass


def finish(x, peak_db=-1.0, fade_out=0.01, trim_db=-60.0):
    """Removes DC, trims the tail below trim_db, ramps the ends and scales the peak."""
    x = np.atleast_2d(np.asarray(x, dtype=float))
    x = x - np.mean(x, axis=1, keepdims=True)
    length = max(len(dsp.trim_tail(ch, trim_db)) for ch in x)
    x = np.stack([dsp.fade(ch[:length], fade_out=fade_out) for ch in x])
    peak = np.max(np.abs(x))
    if peak <= 0:
        raise EncodeError("the signal is silent")
    return x * (10 ** (peak_db / 20) / peak)


def write_wav(path, x):
    """x is (channels, samples) in -1..1."""
    pcm = np.clip(np.round(x.T * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(x.shape[0])
        w.setsampwidth(2)
        w.setframerate(dsp.RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    """Returns (channels, samples) floats and the sample rate."""
    with wave.open(path, "rb") as w:
        channels, rate = w.getnchannels(), w.getframerate()
        pcm = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return pcm.reshape(-1, channels).T / 32768.0, rate


def to_mp3(x, path, bitrate=128):
    """Encodes via a temporary WAV; the MP3 replaces `path` only when complete."""
    folder = os.path.dirname(os.path.abspath(path))
    with tempfile.TemporaryDirectory(dir=folder, prefix=".sound-") as tmp:
        wav = os.path.join(tmp, "in.wav")
        mp3 = os.path.join(tmp, "out.mp3")
        write_wav(wav, x)
        mode = "m" if x.shape[0] == 1 else "j"
        cmd = ["lame", "--quiet", "--noreplaygain", "-q", "2", "-m", mode,
               "-b", str(bitrate), wav, mp3]
        try:
            result = subprocess.run(cmd, capture_output=True, text=True)
        except FileNotFoundError as err:
            raise EncodeError("lame is not installed (Debian package lame)") from err
        if result.returncode != 0:
            raise EncodeError(f"lame failed on {os.path.basename(path)}: {result.stderr.strip()}")
        os.replace(mp3, path)
