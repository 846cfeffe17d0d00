"""Writes the game's short sounds to data/sounds/ as 16-bit mono WAV files, from plain synthesis:
an engine rumble that loops without a click, a UI click, a sand dump, a level-complete chime and
a quiet music loop (the player's music volume sets how loud it plays), and the far-off sounds of a
building site that levels play now and then (hammer blows, a reversing beeper, a dropped pipe), the
chime of a load that counts and a rotary drill.
Run it again after changing a recipe; the files are committed so a build needs no Python."""
import math
import os
import random
import struct
import wave

from . import cli

RATE = 22050
OUTPUTS = cli.Outputs(makes=["sounds/*.wav"])


def write(out, name, samples):
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))
    print("wrote", os.path.relpath(path))


def engine():
    # Whole periods of every partial in one second, so the loop joins seamlessly.
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.45 * math.sin(2 * math.pi * 38 * t) + 0.25 * math.sin(2 * math.pi * 76 * t + 0.5)
        s += 0.12 * math.sin(2 * math.pi * 114 * t + 1.1) + 0.08 * math.sin(2 * math.pi * 7 * t) * math.sin(2 * math.pi * 152 * t)
        out.append(0.6 * s)
    return out


def click():
    n = int(RATE * 0.05)
    return [math.sin(2 * math.pi * 1800 * i / RATE) * math.exp(-i / (RATE * 0.008)) * 0.7 for i in range(n)]


def dump():
    rng = random.Random(7)
    n = int(RATE * 0.9)
    out, low = [], 0.0
    for i in range(n):
        low += (rng.uniform(-1, 1) - low) * 0.08  # brown-ish noise: falling sand
        env = min(1.0, i / (RATE * 0.05)) * math.exp(-i / (RATE * 0.35))
        out.append(low * env * 2.2)
    return out


def complete():
    notes = [523.25, 659.25, 783.99, 1046.5]
    out = []
    for k, f in enumerate(notes):
        length = int(RATE * (0.14 if k < 3 else 0.45))
        for i in range(length):
            env = math.exp(-i / (RATE * (0.08 if k < 3 else 0.25)))
            out.append(0.5 * env * (math.sin(2 * math.pi * f * i / RATE) + 0.3 * math.sin(4 * math.pi * f * i / RATE)))
    return out


def music():
    # Four bars of soft chords over a plucked bass, two seconds each; every note fades out inside
    # its bar, so the eight-second loop joins without a click.
    chords = [(220.0, 277.18, 329.63), (196.0, 246.94, 293.66), (174.61, 220.0, 261.63), (196.0, 246.94, 329.63)]
    bar = 2 * RATE
    out = []
    for root in chords:
        for i in range(bar):
            t = i / RATE
            pad_env = min(1.0, t / 0.4) * min(1.0, (2.0 - t) / 0.5)
            s = sum(math.sin(2 * math.pi * f * t) + 0.2 * math.sin(4 * math.pi * f * t) for f in root) * 0.09 * pad_env
            for start in (0.0, 1.0):  # two bass plucks per bar
                if t >= start:
                    u = t - start
                    s += 0.25 * math.sin(2 * math.pi * root[0] / 2 * u) * math.exp(-u / 0.3) * min(1.0, (1.0 - u) / 0.05 if u < 1.0 else 0.0)
            out.append(s)
    return out


def hammer():
    # Three blows on steel: a bright ring over a short knock.
    out = []
    for _ in range(3):
        for i in range(int(RATE * 0.32)):
            t = i / RATE
            ring = sum(a * math.sin(2 * math.pi * f * t) for f, a in ((1250, 0.5), (2710, 0.25), (3900, 0.12)))
            knock = math.sin(2 * math.pi * 180 * t) * math.exp(-t / 0.01)
            out.append(0.45 * (ring * math.exp(-t / 0.06) + knock))
    return out


def beeper():
    # A reversing alarm: four beeps of a square-ish tone.
    out = []
    for _ in range(4):
        for i in range(int(RATE * 0.5)):
            t = i / RATE
            on = t < 0.25
            s = math.sin(2 * math.pi * 1100 * t)
            out.append(0.3 * (s + 0.3 * math.sin(6 * math.pi * 1100 * t)) * on * min(1.0, t / 0.005, (0.25 - t) / 0.005 if on else 0))
    return out


def clank():
    # A steel pipe dropped on a stack: an inharmonic ring and a rattle of noise.
    rng = random.Random(11)
    out = []
    for i in range(int(RATE * 0.8)):
        t = i / RATE
        ring = sum(a * math.sin(2 * math.pi * f * t) for f, a in ((430, 0.4), (1180, 0.3), (2315, 0.2)))
        out.append(0.5 * (ring * math.exp(-t / 0.18) + rng.uniform(-1, 1) * math.exp(-t / 0.03) * 0.6))
    return out


def counted():
    # Two quick rising notes: a load, a panel or a hole has counted for the task.
    out = []
    for f, length in ((880.0, 0.07), (1318.5, 0.16)):
        n = int(RATE * length)
        for i in range(n):
            env = min(1.0, i / (RATE * 0.004)) * math.exp(-i / (RATE * 0.06))
            out.append(0.45 * env * (math.sin(2 * math.pi * f * i / RATE) + 0.25 * math.sin(6 * math.pi * f * i / RATE)))
    return out


def drill():
    # A rotary drill biting rock for two seconds: a whine with a rattle, up to speed and down again.
    rng = random.Random(11)
    n = int(RATE * 2.0)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.15) * min(1.0, (2.0 - t) / 0.25)
        whine = math.sin(2 * math.pi * (220 + 40 * min(t, 0.5)) * t)
        rattle = rng.uniform(-1, 1) * (0.5 + 0.5 * math.sin(2 * math.pi * 30 * t))
        out.append(0.35 * env * (0.6 * whine + 0.4 * rattle))
    return out


SOUNDS = {"engine.wav": engine, "click.wav": click, "dump.wav": dump, "complete.wav": complete,
          "music.wav": music, "site_hammer.wav": hammer, "site_beeper.wav": beeper, "site_clank.wav": clank,
          "counted.wav": counted, "drill.wav": drill}


def generate(data):
    for name, recipe in SOUNDS.items():
        write(os.path.join(data, "sounds"), name, recipe())


if __name__ == "__main__":
    cli.main("sounds", OUTPUTS, generate, __doc__)
