#!/usr/bin/env python3
"""Writes ringin.wav, the organizer's default ring: two short bell-like
rings of a two-tone chord, 16-bit mono PCM at 22050 Hz."""
import math
import struct
import sys
import wave

RATE = 22050


def ring(seconds, tones):
    frames = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        envelope = math.exp(-6.0 * t) * min(1.0, t * 200.0)
        v = sum(math.sin(2 * math.pi * f * t) for f in tones) / len(tones)
        frames.append(int(12000 * envelope * v))
    return frames


samples = ring(0.35, (880.0, 1320.0)) + [0] * int(RATE * 0.05) + ring(0.45, (988.0, 1480.0))
out = sys.argv[1] if len(sys.argv) > 1 else "ringin.wav"
with wave.open(out, "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(RATE)
    w.writeframes(b"".join(struct.pack("<h", s) for s in samples))
