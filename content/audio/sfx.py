"""Synthesises the sound effects as 44.1 kHz 16-bit mono WAV files.

    python3 sfx.py <out_dir>

Every sound is made of a few simple voices (sine partials with pitch glides, filtered noise) shaped by envelopes.
Noise comes from a seeded generator, so the same script always writes the same samples.
"""
import os
import sys
import wave

import numpy as np

RATE = 44100
PEAK = 0.79  # about -2 dBFS


def timeline(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def envelope(n, attack=0.005, release=0.08, hold=None):
    """Linear attack, then an exponential-ish decay that reaches zero at the end."""
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    length = n / RATE
    r = np.clip((length - t) / max(release, 1e-4), 0, 1)
    body = np.ones(n) if hold is None else np.exp(-t / hold)
    return a * r * body


def tone(freq_start, freq_end, seconds, partials=(1.0,), vibrato=0.0, vib_rate=6.0, curve=1.0):
    """A voice gliding from freq_start to freq_end, with harmonic partials given as weights."""
    t = timeline(seconds)
    p = (t / seconds) ** curve
    f = freq_start + (freq_end - freq_start) * p
    f = f * (1 + vibrato * np.sin(2 * np.pi * vib_rate * t))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    out = np.zeros_like(t)
    for k, w in enumerate(partials, start=1):
        out += w * np.sin(k * phase)
    return out


def noise(seconds, seed, smooth=1):
    rng = np.random.RandomState(seed)
    n = rng.uniform(-1, 1, int(RATE * seconds))
    if smooth > 1:
        kernel = np.ones(smooth) / smooth
        n = np.convolve(n, kernel, mode="same")
    return n


def mix(length, *placed):
    """Adds (start seconds, samples) pieces into one track of the given length."""
    out = np.zeros(int(RATE * length))
    for start, s in placed:
        i = int(RATE * start)
        j = min(len(out), i + len(s))
        out[i:j] += s[: j - i]
    return out


def note(freq, seconds, partials=(1.0, 0.3, 0.1), hold=0.15, vibrato=0.0, attack=0.006, glide=1.0):
    s = tone(freq, freq * glide, seconds, partials, vibrato=vibrato)
    return s * envelope(len(s), attack=attack, release=min(0.05, seconds / 3), hold=hold)


def finish(samples, to_peak=PEAK):
    peak = np.max(np.abs(samples))
    if peak > 0:
        samples = samples * (to_peak / peak)
    # both ends at exactly zero: no click when the sound starts or stops
    fade = min(64, len(samples) // 4)
    samples[:fade] *= np.linspace(0, 1, fade)
    samples[-fade:] *= np.linspace(1, 0, fade)
    return samples


def write_wav(path, samples):
    data = np.round(np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def semis(base, n):
    return base * 2 ** (n / 12.0)


# --- the game's effects ---------------------------------------------------------------------------------------

def ouch():
    boing = tone(620, 230, 0.38, (1.0, 0.35, 0.12), vibrato=0.03, vib_rate=18, curve=0.6)
    boing *= envelope(len(boing), attack=0.004, release=0.12, hold=0.2)
    thump = noise(0.08, 11, smooth=24) * envelope(int(RATE * 0.08), attack=0.001, release=0.05, hold=0.03)
    return mix(0.4, (0, boing), (0, thump * 0.7))


def select():
    bell = (1.0, 0.0, 0.25, 0.0, 0.08)
    return mix(0.36, (0, note(1046.5, 0.2, bell, hold=0.08)), (0.08, note(1568.0, 0.28, bell, hold=0.1)))


def nyam():
    def munch(f):
        s = tone(f, f * 0.7, 0.13, (1.0, 0.5, 0.3, 0.15), vibrato=0.05, vib_rate=30)
        return s * envelope(len(s), attack=0.01, release=0.05)
    return mix(0.46, (0, munch(330)), (0.17, munch(300)), (0.3, munch(380) * 0.8))


def bonus():
    bell = (1.0, 0.0, 0.3, 0.0, 0.1)
    notes = [523.25, 659.25, 783.99, 1046.5]
    parts = [(0.07 * i, note(f, 0.35, bell, hold=0.12)) for i, f in enumerate(notes)]
    sparkle = note(2093.0, 0.3, (1.0,), hold=0.08) * 0.35
    return mix(0.62, *parts, (0.3, sparkle))


def jump():
    s = tone(280, 820, 0.2, (1.0, 0.25), curve=0.7)
    return s * envelope(len(s), attack=0.004, release=0.06)


def water():
    # two passes of a box filter soften the hiss into a rounder splash
    soft = np.convolve(noise(0.5, 23, smooth=10), np.ones(10) / 10, mode="same")
    splash = soft * envelope(int(RATE * 0.5), attack=0.004, release=0.2, hold=0.12)
    bubbles = [(0.08 + 0.07 * i, note(f, 0.07, (1.0,), hold=0.03, glide=1.6)) for i, f in
               enumerate((520, 690, 610, 820))]
    return mix(0.55, (0, splash * 0.8), *[(t, b * 0.5) for t, b in bubbles])


def homeward():
    # the game over's flight home: a soft breath of wind under four slow, rising bells
    wind = np.convolve(noise(1.9, 31, smooth=40), np.ones(40) / 40, mode="same")
    wind *= envelope(len(wind), attack=0.6, release=0.9, hold=None) * 0.3
    bell = (1.0, 0.0, 0.15)
    rising = [(0.1 + 0.38 * i, note(f, 0.8, bell, hold=0.3, attack=0.03) * 0.5) for i, f in
              enumerate((392.0, 523.25, 659.25, 783.99))]
    return mix(2.0, (0, wind), *rising)


def fanfare():
    # the end of a level: a rising brass-like call, a held chord and a sparkle on top
    brass = (1.0, 0.6, 0.45, 0.3, 0.18, 0.1)
    calls = [(0.0, 392.0, 0.14), (0.15, 523.25, 0.14), (0.3, 659.25, 0.14), (0.45, 783.99, 0.5)]
    parts = [(t, note(f, d, brass, hold=0.3, vibrato=0.006, attack=0.012)) for t, f, d in calls]
    chord = [(0.6, note(f, 0.9, brass, hold=0.5, vibrato=0.008, attack=0.02) * 0.55) for f in
             (523.25, 659.25, 783.99, 1046.5)]
    bell = (1.0, 0.0, 0.3, 0.0, 0.1)
    sparkle = [(0.75 + 0.09 * i, note(f, 0.3, bell, hold=0.1) * 0.3) for i, f in
               enumerate((2093.0, 2637.0, 3136.0))]
    return mix(1.6, *parts, *chord, *sparkle)


# Sounds played quieter than the rest: the peak they are scaled to.
QUIET = {"homeward": PEAK * 0.5}


# --- friends: a short greeting and a happier thank-you in each friend's own voice ------------------------------

VOICES = {
    # name: (base frequency, partials, vibrato, note length, hello steps, thanks steps)
    "snowman": (262, (1.0, 0.5, 0.2), 0.01, 0.2, (0, 4), (0, 4, 7, 12)),
    "bunny": (880, (1.0, 0.15), 0.02, 0.08, (0, 5, 0), (0, 4, 7, 12, 16)),
    "bear": (147, (1.0, 0.7, 0.4, 0.2), 0.015, 0.24, (0, -3), (0, 4, 7, 12)),
    "penguin": (523, (1.0, 0.6, 0.4, 0.3), 0.04, 0.1, (0, 0, 3), (0, 3, 7, 12)),
    "fox": (659, (1.0, 0.4, 0.2), 0.03, 0.09, (0, 7), (0, 5, 7, 12)),
    "deer": (587, (1.0, 0.0, 0.3, 0.0, 0.1), 0.005, 0.22, (0, 5), (0, 4, 7, 11, 12)),
    "owl": (392, (1.0, 0.1), 0.03, 0.26, (0, -2), (0, 0, 5, 9)),
    "squirrel": (988, (1.0, 0.3), 0.04, 0.06, (0, 2, 0, 2), (0, 4, 7, 12, 7, 12)),
    # the lake's and the forest's friends: a snuffling hedgehog, a whistling bullfinch, a tiny squeaking mouse
    "hedgehog": (440, (1.0, 0.5, 0.25, 0.1), 0.06, 0.07, (0, 0, -2, 0), (0, 3, 5, 8, 12)),
    "bullfinch": (1175, (1.0, 0.05), 0.01, 0.12, (0, -5, 0), (0, 2, 4, 7, 12, 14)),
    "mouse": (1397, (1.0, 0.2), 0.05, 0.05, (0, 3, 0), (0, 4, 7, 12, 16)),
}


def friend_phrase(name, steps, happy):
    base, partials, vib, length, _, _ = VOICES[name]
    if happy:
        length *= 0.85
    glide = 1.03 if happy else 0.97
    pieces = []
    t = 0.0
    # the owl's hoots stand apart; the other voices slur their notes together
    legato = 0.7 if name == "owl" else 1.4
    for n in steps:
        pieces.append((t, note(semis(base, n), length * legato, partials, hold=length * 0.8, vibrato=vib,
                               glide=glide)))
        t += length
    return mix(t - length + length * legato + 0.02, *pieces)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    sounds = {"ouch": ouch(), "select": select(), "nyam": nyam(), "bonus": bonus(), "jump": jump(),
              "water": water(), "homeward": homeward(), "fanfare": fanfare()}
    for name, (_, _, _, _, hello, thanks) in VOICES.items():
        sounds["hello_" + name] = friend_phrase(name, hello, False)
        sounds["thanks_" + name] = friend_phrase(name, thanks, True)
    for name, samples in sorted(sounds.items()):
        write_wav(os.path.join(out, name + ".wav"), finish(samples, QUIET.get(name, PEAK)))


if __name__ == "__main__":
    main()
