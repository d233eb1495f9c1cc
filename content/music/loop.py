"""Turns a rendered tune into a seamless loop of whole bars.

    python3 loop.py <tune.abc> <rendered.wav> <out.wav>

The ABC file names its loop length in a comment, "% loop: <N> bars", and is followed in the score by rest bars
that only let the last notes ring out. The loop is the first N bars exactly; whatever the synthesiser played after
them (the ringing of the last notes and the reverb) is added onto the start of the loop, which is what a listener
hears when the loop plays again. So the end leads straight back into the start with no jump in the wave.
"""
import re
import sys
import wave
from fractions import Fraction

import numpy as np

PEAK = 0.84  # about -1.5 dBFS


def bar_seconds(abc):
    meter = re.search(r"^M:\s*(\d+)/(\d+)", abc, re.M)
    tempo = re.search(r"^Q:\s*(\d+)/(\d+)\s*=\s*(\d+)", abc, re.M)
    bars = re.search(r"^%\s*loop:\s*(\d+)\s*bars", abc, re.M)
    if not (meter and tempo and bars):
        sys.exit("loop.py: the tune needs M:, Q: unit=bpm and a '%% loop: N bars' comment")
    bar = Fraction(int(meter.group(1)), int(meter.group(2)))
    unit = Fraction(int(tempo.group(1)), int(tempo.group(2)))
    return bar / unit * Fraction(60, int(tempo.group(3))), int(bars.group(1))


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getframerate() != 44100:
            sys.exit("loop.py: %s is not 16-bit 44.1 kHz" % path)
        channels = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return data.reshape(-1, channels)


def main():
    abc_path, raw_path, out_path = sys.argv[1:4]
    with open(abc_path, encoding="utf-8") as f:
        abc = f.read()
    seconds_per_bar, bars = bar_seconds(abc)
    raw = read_wav(raw_path)
    n = int(round(seconds_per_bar * bars * 44100))
    if len(raw) < n:
        sys.exit("loop.py: render of %s is shorter than its %d bars" % (abc_path, bars))
    loop = raw[:n].copy()
    tail = raw[n:]
    while len(tail):
        k = min(len(tail), n)
        loop[:k] += tail[:k]
        tail = tail[k:]
    peak = np.max(np.abs(loop))
    loop *= PEAK / peak
    pcm = np.round(np.clip(loop, -1, 1) * 32767).astype("<i2")
    with wave.open(out_path, "wb") as w:
        w.setnchannels(pcm.shape[1])
        w.setsampwidth(2)
        w.setframerate(44100)
        w.writeframes(pcm.tobytes())
    # How smoothly the end runs into the start: the step from the last sample to the first, next to the
    # typical step between neighbouring samples inside the loop.
    step = np.abs(pcm[0].astype(int) - pcm[-1].astype(int)).max()
    typical = np.percentile(np.abs(np.diff(pcm.astype(int), axis=0)), 99)
    print("%s: %d bars, %.3f s, first %s last %s, wrap step %d (99%% of inner steps <= %d)"
          % (out_path.rsplit("/", 1)[-1], bars, n / 44100.0, pcm[0].tolist(), pcm[-1].tolist(), step, typical))


if __name__ == "__main__":
    main()
