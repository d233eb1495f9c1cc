#!/usr/bin/env python3
"""Compares the speech synthesizers of Debian main on the game's lines (the friends' lines, not the long
story): synthesis time, spoken length, and for English how many words pocketsphinx's recogniser gets
back (word error rate against the line, a proxy for how clearly the words come through).

  measure.py [WORK_DIR]           prints one table row per synthesizer and language
  measure.py --built [WORK_DIR]   the same figures for the shipped voices (each friend's pitch and pace)"""
import pathlib
import re
import subprocess
import sys
import tempfile
import time

import lines

MODEL = "/usr/share/pocketsphinx/model/en-us"


def espeak(voice, speed):
    return lambda text, wav: ["espeak-ng", "-v", voice, "-s", str(speed), "-w", wav, text]


def festival(voice):
    return lambda text, wav: ["sh", "-c", f"printf '%s' \"$1\" | text2wave -eval '({voice})' -o \"$2\"", "_",
                              text, wav]


def flite(voice):
    return lambda text, wav: ["flite", "-voice", voice, "-t", text, "-o", wav]


SYNTHS = [
    ("espeak-ng en-us 130 wpm", "en", espeak("en-us", 130)),
    ("festival kal_diphone", "en", festival("voice_kal_diphone")),
    ("festival cmu_us_slt_arctic_hts", "en", festival("voice_cmu_us_slt_arctic_hts")),
    ("flite slt", "en", flite("slt")),
    ("flite kal16", "en", flite("kal16")),
    ("espeak-ng ru 130 wpm", "ru", espeak("ru", 130)),
    ("festival msu_ru_nsh_clunits", "ru", festival("voice_msu_ru_nsh_clunits")),
]


def words(text):
    return re.findall(r"[a-z']+", text.lower().replace("-", " "))


def edit_distance(a, b):
    row = list(range(len(b) + 1))
    for i, x in enumerate(a, 1):
        prev, row[0] = row[0], i
        for j, y in enumerate(b, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (x != y))
    return row[len(b)]


def recognise(wav, work):
    pcm = str(work / "rec.wav")
    subprocess.run(["sox", wav, "-r", "16000", "-c", "1", "-b", "16", pcm], check=True)
    out = subprocess.run(["pocketsphinx_continuous", "-infile", pcm, "-hmm", f"{MODEL}/en-us", "-lm",
                          f"{MODEL}/en-us.lm.bin", "-dict", f"{MODEL}/cmudict-en-us.dict", "-logfn", "/dev/null"],
                         capture_output=True, text=True).stdout
    return words(" ".join(out.splitlines()))


def length(wav):
    out = subprocess.run(["soxi", "-D", wav], capture_output=True, text=True).stdout.strip()
    return float(out or 0)


def built(work):
    import json
    table = lines.read_table()
    index = json.loads((lines.ASSETS / "Audio/Voices/voices.json").read_text(encoding="utf-8"))["voices"]
    print("| language | lines | seconds / word | word error rate (en) | KiB |")
    print("|---|---|---|---|---|")
    for lang in lines.LANGUAGES:
        rows = [e for e in index if e["lang"] == lang and e["speaker"] != lines.STORY_SPEAKER]
        nwords = sum(len(table[e["key"]][lang].split()) for e in rows)
        seconds = sum(e["seconds"] for e in rows)
        errors = 0
        if lang == "en":
            for e in rows:
                errors += edit_distance(words(table[e["key"]][lang]), recognise(str(lines.ASSETS / e["file"]), work))
        wer = f"{errors / max(1, nwords):.2f}" if lang == "en" else "-"
        kib = sum(e["bytes"] for e in index if e["lang"] == lang) / 1024
        print(f"| {lang} | {len(rows)} | {seconds / max(1, nwords):.2f} | {wer} | {kib:.0f} |")


NEEDS = ["espeak-ng", "festival", "flite", "pocketsphinx_continuous", "sox", "text2wave"]


def main():
    import shutil
    missing = [t for t in NEEDS if not shutil.which(t)]
    if missing:
        sys.exit("measure.py needs " + ", ".join(missing) + ": apt-get install espeak-ng festival festvox-kallpc16k "
                 "festvox-us-slt-hts festvox-ru flite pocketsphinx pocketsphinx-en-us sox")
    if len(sys.argv) > 1 and sys.argv[1] == "--built":
        work = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp())
        work.mkdir(parents=True, exist_ok=True)
        built(work)
        return
    work = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else tempfile.mkdtemp())
    work.mkdir(parents=True, exist_ok=True)
    table = lines.read_table()
    keys = [k for k, s in lines.all_lines() if s != lines.STORY_SPEAKER]
    print(f"{len(keys)} lines")
    print("| synthesizer | language | failed | synthesis ms / line | seconds / word | word error rate |")
    print("|---|---|---|---|---|---|")
    for name, lang, command in SYNTHS:
        failed, spent, seconds, nwords, errors = 0, 0.0, 0.0, 0, 0
        for i, key in enumerate(keys):
            text = table.get(key, {}).get(lang, "").replace("/", " ")
            wav = str(work / f"{i}.wav")
            t0 = time.perf_counter()
            ok = subprocess.run(command(text, wav), capture_output=True).returncode == 0
            spent += time.perf_counter() - t0
            if not ok or not pathlib.Path(wav).exists() or length(wav) <= 0.2:
                failed += 1
                continue
            seconds += length(wav)
            nwords += len(text.split())
            if lang == "en":
                errors += edit_distance(words(text), recognise(wav, work))
        wer = f"{errors / max(1, nwords):.2f}" if lang == "en" else "-"
        print(f"| {name} | {lang} | {failed} | {1000 * spent / len(keys):.0f} | {seconds / max(1, nwords):.2f} "
              f"| {wer} |")


if __name__ == "__main__":
    main()
