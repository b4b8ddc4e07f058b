#!/usr/bin/python3
"""Measures built sounds and draws their spectrograms on one sheet, for review.

    measure_sounds.py DIR [--sheet sounds.png]

Prints each MP3's length, peak and RMS (from sox) and, with --sheet, tiles a
spectrogram of each into one picture (sox draws them, Pillow tiles them).
"""
import argparse
import glob
import math
import os
import re
import subprocess
import sys
import tempfile


def measure(path):
    text = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True).stderr
    values = dict(re.findall(r"^(Length \(seconds\)|Maximum amplitude|Minimum amplitude|"
                             r"RMS +amplitude):\s+(\S+)", text, re.M))
    peak = max(abs(float(values["Maximum amplitude"])), abs(float(values["Minimum amplitude"])))
    rms = float(values[next(k for k in values if k.startswith("RMS"))])
    return float(values["Length (seconds)"]), 20 * math.log10(peak), 20 * math.log10(rms + 1e-12)


def sheet(paths, target, columns=4):
    from PIL import Image
    with tempfile.TemporaryDirectory() as tmp:
        pictures = []
        for path in paths:
            stem = os.path.splitext(os.path.basename(path))[0]
            png = os.path.join(tmp, stem + ".png")
            subprocess.run(["sox", path, "-n", "remix", "-", "rate", "16k", "spectrogram",
                            "-x", "360", "-y", "160", "-z", "80", "-t", stem, "-o", png], check=True)
            pictures.append(Image.open(png).convert("RGB"))
        w, h = pictures[0].size
        rows = math.ceil(len(pictures) / columns)
        out = Image.new("RGB", (columns * w, rows * h), "white")
        for i, picture in enumerate(pictures):
            out.paste(picture, ((i % columns) * w, (i // columns) * h))
        out.save(target)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--sheet", help="write the spectrograms into this PNG")
    args = parser.parse_args()
    paths = sorted(glob.glob(os.path.join(args.folder, "*.mp3")))
    if not paths:
        print(f"measure_sounds: no .mp3 files in {args.folder}", file=sys.stderr)
        return 1
    print(f"{'name':28} {'seconds':>8} {'peak dB':>8} {'RMS dB':>8}")
    for path in paths:
        seconds, peak, rms = measure(path)
        print(f"{os.path.basename(path):28} {seconds:8.2f} {peak:8.1f} {rms:8.1f}")
    if args.sheet:
        sheet(paths, args.sheet)
        print(f"measure_sounds: wrote {args.sheet}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
