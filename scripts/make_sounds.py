#!/usr/bin/env python3
"""Writes the program's seven sound effects, assets/s1.wav to assets/s7.wav.

Each is a short, soft tone figure (16-bit PCM, mono, 22050 Hz) built from
sine partials with a gentle attack and an exponential decay, so that none
of them clicks or shrills. The output is deterministic; run it again after
changing a figure and commit the files it writes.

    python3 scripts/make_sounds.py [output folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.45  # of full scale: effects stay well below the game's own sounds


def tone(freq, length, start=0.0, decay=8.0, partials=((1, 1.0), (2, 0.25), (3, 0.08)), glide_to=None):
    """One note as (start, samples): partials of freq, optionally gliding."""
    n = int(length * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq + (glide_to - freq) * (i / n)
        phase += 2 * math.pi * f / RATE
        attack = min(1.0, t / 0.006)
        release = min(1.0, (n - i) / (0.012 * RATE))
        env = attack * release * math.exp(-decay * t)
        out.append(env * sum(a * math.sin(k * phase) for k, a in partials))
    return int(start * RATE), out


def mix(notes, length):
    total = [0.0] * int(length * RATE)
    for start, samples in notes:
        for i, s in enumerate(samples):
            if start + i < len(total):
                total[start + i] += s
    top = max(abs(s) for s in total) or 1.0
    return [s / top * PEAK for s in total]


BELL = ((1, 1.0), (2.76, 0.18), (5.4, 0.05))
SOFT = ((1, 1.0), (2, 0.15))
REED = ((1, 1.0), (3, 0.2), (5, 0.06))

SOUNDS = {
    # s1: one small bell.
    "s1.wav": (0.18, [tone(1046.5, 0.18, decay=14, partials=BELL)]),
    # s2, end of a scan or a folder made: two notes rising a fifth.
    "s2.wav": (0.32, [tone(523.3, 0.16, decay=10, partials=BELL), tone(784.0, 0.2, 0.12, decay=9, partials=BELL)]),
    # s3: a quick major arpeggio.
    "s3.wav": (0.36, [tone(523.3, 0.12, 0.0, 12), tone(659.3, 0.12, 0.09, 12), tone(784.0, 0.18, 0.18, 10)]),
    # s4: a wooden knock.
    "s4.wav": (0.2, [tone(440.0, 0.2, decay=22, partials=((1, 1.0), (4, 0.3), (9.2, 0.08)))]),
    # s5, before a refusal or a warning: two low notes falling a third.
    "s5.wav": (0.34, [tone(329.6, 0.16, decay=7, partials=REED), tone(261.6, 0.2, 0.14, decay=7, partials=REED)]),
    # s6, a scan starts or a report follows: one short blip.
    "s6.wav": (0.11, [tone(880.0, 0.11, decay=20, partials=SOFT)]),
    # s7, a window opens: a soft upward sweep.
    "s7.wav": (0.2, [tone(392.0, 0.2, decay=9, partials=SOFT, glide_to=784.0)]),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    os.makedirs(folder, exist_ok=True)
    for name, (length, notes) in SOUNDS.items():
        samples = mix(notes, length)
        with wave.open(os.path.join(folder, name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples))
        print(f"{name}: {length:.2f} s")


if __name__ == "__main__":
    main()
