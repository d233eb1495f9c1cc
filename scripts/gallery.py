#!/usr/bin/env python3
"""Writes docs/screens/: pictures of every screen and moment of the game, at 1280x720 and 720x1280, in
English and Russian. It plays the winter level's play-through replay (tests/scenarios/replays/) with
shot lines added at its moments, and a short run for the about screen.

  scripts/gallery.py [--binary build/velmira] [--out docs/screens]

Menu buttons are pressed where the game lays them out at each size: a short run first reads their
places from the dump."""
import argparse
import json
import pathlib
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
PLAYTHROUGH = ROOT / "tests/scenarios/replays/winter_playthrough.txt"
BASE = (160, 90)  # the size the play-through's clicks are written for
SIZES = [(1280, 720), (720, 1280)]
LANGS = ["en", "ru"]
# Moments of the play-through (seconds of game time).
MOMENTS = [(0.9, "title"), (1.9, "loading"), (4.0, "play-start"), (16.6, "greeting-penguin"),
           (57.5, "key-in-slot"), (62.4, "unlock-thanks"), (85.5, "greeting-squirrel"),
           (100.0, "swimming"), (125.0, "play-middle"), (150.0, "on-the-step"), (162.0, "lift"),
           (180.0, "star"), (204.5, "play-end"), (207.5, "pause-menu")]


def run(binary, size, lang, replay_text, seconds, shots=None, dump=None):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(replay_text)
    cmd = [str(binary), "--headless", "--size", f"{size[0]}x{size[1]}", "--lang", lang, "--replay", f.name,
           "--seconds", str(seconds)]
    if shots:
        cmd += ["--shots", str(shots)]
    if dump:
        cmd += ["--dump", str(dump)]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=ROOT)


def button_pixels(dump_path, size, name):
    d = json.loads(pathlib.Path(dump_path).read_text())
    cam, ortho = d["camera"]["camPos"], d["camera"]["orthographicSize"]
    h = 2 * ortho
    w = h * size[0] / size[1]
    for o in d["objects"]:
        if o["path"].endswith("/" + name) and o.get("active"):
            x, y = o["position"][0], o["position"][1]
            return round((x - cam[0]) / w * size[0] + size[0] / 2), round((y - cam[1]) / h * size[1] + size[1] / 2)
    raise SystemExit(f"no active {name} in {dump_path}")


def menu_places(binary, size, lang, work):
    """Where Start, Go and Continue are at this size."""
    dump = work / "menu.json"
    run(binary, size, lang, "", 0.5, dump=dump)
    start = button_pixels(dump, size, "BtnStart")
    about = button_pixels(dump, size, "BtnAbout")
    run(binary, size, lang, f"1.0 mouse down 0 {start[0]} {start[1]}\n1.1 mouse up 0 {start[0]} {start[1]}\n", 1.5,
        dump=dump)
    go = button_pixels(dump, size, "BtnGo")
    return start, go, about


def scaled(replay, size, start, go):
    """The play-through with its menu clicks moved to this size's buttons."""
    lines = []
    for line in replay.splitlines():
        p = line.split()
        if len(p) >= 6 and p[1] == "mouse":
            t = float(p[0])
            x, y = (start if t < 1.5 else go if t < 3 else start)  # start, go, continue
            line = f"{p[0]} mouse {p[2]} {p[3]} {x} {y}"
        lines.append(line)
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=str(ROOT / "build/velmira"))
    ap.add_argument("--out", default=str(ROOT / "docs/screens"))
    args = ap.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    replay = PLAYTHROUGH.read_text()
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        for size in SIZES:
            for lang in LANGS:
                tag = f"{size[0]}x{size[1]}-{lang}"
                start, go, about = menu_places(args.binary, size, lang, work)
                shots = "".join(f"{t} shot {name}-{tag}\n" for t, name in MOMENTS)
                run(args.binary, size, lang, scaled(replay, size, start, go) + shots, 208, shots=out)
                run(args.binary, size, lang,
                    f"1.0 mouse down 0 {about[0]} {about[1]}\n1.1 mouse up 0 {about[0]} {about[1]}\n2.5 shot about-{tag}\n",
                    2.6, shots=out)
                print("wrote", tag)


if __name__ == "__main__":
    main()
