#!/usr/bin/env python3
"""Writes the friends' voices: every line of content/voices/lines.py in every language, spoken by Festival
in the friend's own voice (pitch and pace), as mono OGG Vorbis under assets/Audio/Voices/<language>/.

  assets/Audio/Voices/voices.json        the index the game reads: for each line and language the file,
                                         its length in seconds and bytes, the friend, and the hash of
                                         everything the file was made from (text, voice, synthesizer)
  assets/Audio/Voices/<lang>/<hash>.ogg  the voice
  assets/Audio/Voices/<lang>/<hash>.words  when each word is said: one line per word of the shown text
                                         (a run between spaces with a letter or digit in it), "start end"
                                         in seconds

Only lines whose hash changed are spoken again; files no line uses any more are removed. A line that
the text table lacks in a language gets one warning and no voice (the game shows it as before).

  make_voices.py WORK_DIR"""
import hashlib
import json
import pathlib
import re
import subprocess
import sys

import lines

VOICES = lines.ASSETS / "Audio" / "Voices"
INDEX = VOICES / "voices.json"
RATE = 44100  # the mixer's own rate: SDL_mixer here decodes other rates of OGG to nothing

# The synthesizer's voice per language, and a pitch offset (cents) that moves it toward a child's voice.
BASE = {
    "en": ("voice_cmu_us_slt_arctic_hts", 0),
    "ru": ("voice_msu_ru_nsh_clunits", 300),
}
# Each friend's own voice: pitch in cents, and pace as a fraction of the synthesizer's adult pace
# (every friend speaks slower than a grown-up).
SPEAKERS = {
    "Bear": (-350, 0.70),
    "Snowman": (-200, 0.78),
    "Owl": (-100, 0.76),
    "Penguin": (150, 0.84),
    "Fox": (100, 0.84),
    "Deer": (200, 0.82),
    "Bunny": (250, 0.86),
    "Squirrel": (350, 0.93),
    "Hedgehog": (-50, 0.80),
    "Bullfinch": (300, 0.90),
    "Mouse": (350, 0.88),
    "Story": (0, 0.80),
}
NARRATOR = (0, 0.82)  # pick-ups and friends without a voice of their own
VERSION = "festival-2.5 sox-14.4 oggenc-q1 r44100 v2"

SCHEME = """
(define (say-tokens voice text wav out)
  (eval (list voice))
  (let ((utt (utt.synth (eval (list 'Utterance 'Text text)))) (fd (fopen out "w")))
    (utt.save.wave utt wav 'riff)
    (let ((tok (utt.relation.first utt 'Token)))
      (while tok
        (let ((ws (item.daughters tok)))
          (format fd "%s %s\\n"
            (if ws (item.feat (car ws) "word_start") -1)
            (if ws (item.feat (car (last ws)) "word_end") -1)))
        (set! tok (item.next tok))))
    (fclose fd)))
"""


def shown_words(text):
    """The words of the text as the bubble shows it: runs between spaces and line breaks that hold a
    letter or a digit (the game splits the same way)."""
    text = text.replace("\\n", " ").replace("/", " ").replace("\u00ad", "").replace("\u200a", "")
    return [w for w in re.split(r"\s+", text) if any(c.isalnum() for c in w)]


def spoken_text(text):
    """One token per shown word: a lone dash becomes a comma after the word before it."""
    out = []
    text = text.replace("\\n", " ").replace("/", " ").replace("\u00ad", "").replace("\u200a", "")
    for w in re.split(r"\s+", text):
        if any(c.isalnum() for c in w):
            out.append(w.replace("—", ",").replace("«", "").replace("»", "").replace('"', ""))
        elif w and out and not out[-1].endswith((",", ".", "!", "?")):
            out[-1] += ","
    return " ".join(out)


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def line_hash(lang, speaker, text):
    return hashlib.sha1(f"{VERSION}|{BASE[lang]}|{SPEAKERS.get(speaker, NARRATOR)}|{text}".encode()).hexdigest()[:12]


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def speak(lang, speaker, text, work, stem, out_ogg, out_words):
    voice, base_cents = BASE[lang]
    cents, pace = SPEAKERS.get(speaker, NARRATOR)
    raw, times = work / f"{stem}.raw.wav", work / f"{stem}.times"
    script = work / f"{stem}.scm"
    script.write_text(SCHEME + f"(say-tokens '{voice} {quote(spoken_text(text))} {quote(str(raw))} "
                      f"{quote(str(times))})\n", encoding="utf-8")
    run(["festival", "-b", str(script)])
    wav = work / f"{stem}.wav"
    # pitch, then pace (the speech-tuned time stretch), mono 16 kHz, peak at -3 dB, a short fade out
    run(["sox", "-R", "-D", str(raw), "-b", "16", str(wav), "remix", "-", "pitch", str(base_cents + cents), "tempo", "-s",
         str(pace), "rate", str(RATE), "norm", "-3", "fade", "0", "-0", "0.05"])
    run(["oggenc", "-Q", "-q", "1", "--serial", "7011", "-o", str(out_ogg), str(wav)])
    seconds = float(subprocess.run(["soxi", "-D", str(wav)], capture_output=True, text=True).stdout)
    spans = []
    for row in times.read_text().splitlines():
        a, b = (float(x) for x in row.split())
        spans.append([a, b])
    words = shown_words(text)
    # The end of a word before a pause reads 0: it ends where the next one starts (or with the line).
    rows = []
    for i in range(len(words)):
        a, b = spans[i] if i < len(spans) else (-1, -1)
        if a < 0:
            rows.append("-1 -1")
            continue
        nxt = next((s[0] for s in spans[i + 1:] if s[0] >= 0), None)
        if b <= a:
            b = nxt if nxt is not None else seconds * pace
        rows.append(f"{a / pace:.3f} {b / pace:.3f}")
    out_words.write_text("\n".join(rows) + "\n")
    return seconds


def main():
    work = pathlib.Path(sys.argv[1])
    work.mkdir(parents=True, exist_ok=True)
    table = lines.read_table()
    old = {}
    if INDEX.exists():
        try:
            old = {(v["key"], v["lang"]): v for v in json.loads(INDEX.read_text(encoding="utf-8"))["voices"]}
        except (ValueError, KeyError):
            print(f"warning: {INDEX.relative_to(lines.ROOT)} is damaged; every voice is made again")
    entries, spoken, kept = [], 0, 0
    for n, (key, speaker) in enumerate(lines.all_lines()):
        for lang in lines.LANGUAGES:
            text = table.get(key, {}).get(lang, "")
            if not text:
                print(f"warning: {lines.TEXTS.relative_to(lines.ROOT)}: no {lang} text for \"{key}\" "
                      f"({speaker}); that line has no voice")
                continue
            h = line_hash(lang, speaker, text)
            rel = f"Audio/Voices/{lang}/{h}.ogg"
            ogg, words = lines.ASSETS / rel, (lines.ASSETS / rel).with_suffix(".words")
            prev = old.get((key, lang))
            if prev and prev.get("hash") == h and ogg.exists() and words.exists():
                entries.append(prev)
                kept += 1
                continue
            ogg.parent.mkdir(parents=True, exist_ok=True)
            seconds = speak(lang, speaker, text, work, f"{n}_{lang}", ogg, words)
            entries.append({"key": key, "lang": lang, "speaker": speaker, "hash": h, "file": rel,
                            "seconds": round(seconds, 3), "bytes": ogg.stat().st_size})
            spoken += 1
            print(f"  {rel}  {speaker:9} {seconds:5.2f} s  {text[:60]}")
    used = {e["file"] for e in entries}
    for f in sorted(VOICES.glob("*/*.*")):
        if f.suffix in (".ogg", ".words") and f"Audio/Voices/{f.parent.name}/{f.stem}.ogg" not in used:
            f.unlink()
    entries.sort(key=lambda e: (e["lang"], e["key"]))
    INDEX.write_text(json.dumps({"voices": entries}, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    total = sum(e["bytes"] for e in entries)
    print(f"voices: {spoken} spoken, {kept} unchanged, {len(entries)} in all, {total / 1024:.0f} KiB")


if __name__ == "__main__":
    main()
