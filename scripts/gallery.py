#!/usr/bin/env python3
"""Writes docs/screens/: pictures of every screen and moment of the game, at 1280x720 and 720x1280, in
English and Russian, and docs/screens/README.md, the list of them. It plays the winter level's replays
(tests/scenarios/replays/) with shot lines added at their moments: the play-through for the title, the
loading screen, play, every greeting and thanks and the menu after the exit; the pool replay for the
game over; short runs for the about screen and the pause menu. The frozen lake's and the night forest's
play-throughs (each from the scene that loads its own bundles) give their pictures, named lake-... and
forest-....

  scripts/gallery.py [--binary build/velmira] [--out docs/screens] [--only winter|lake|forest ...]

--only takes the pictures of those levels again and keeps the others' as they are.

Menu buttons are pressed where the game lays them out at each size: a short run first reads their
places from the dump. A picture with no text in it comes out the same in both languages and is kept
once, without the language in its name."""
import argparse
import hashlib
import json
import os
import pathlib
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
REPLAYS = ROOT / "tests/scenarios/replays"
SIZES = [(1280, 720), (720, 1280)]
LANGS = ["en", "ru"]
# Moments of the play-through (seconds of game time), each a little after its sound in the replay's dump.
PLAYTHROUGH = [(0.9, "title", "the title screen"), (1.9, "loading", "the loading screen after Start"),
               (4.0, "play-start", "play at the start"),
               (16.6, "greeting-penguin", "the penguin greets (a plain walker)"),
               (57.5, "key-in-slot", "the carrot in the inventory slot"),
               (61.5, "thanks-snowman", "the snowman unlocked by his carrot nose, with his thanks"),
               (84.3, "greeting-squirrel", "the squirrel greets on its ledge (a key with a thanks text)"),
               (100.0, "swimming", "swimming in the pool"),
               (122.3, "thanks-deer", "the deer unlocked by the squirrel, with its thanks"),
               (125.0, "play-middle", "play in the middle: the squirrel stays as a friend"),
               (141.5, "greeting-bear", "the bear greets (a friend to ride)"),
               (150.0, "on-the-step", "up the bear's step"),
               (162.0, "lift", "on the lift"),
               (171.1, "greeting-owl", "the owl greets (a flyer; the first friend tune)"),
               (180.0, "star", "the star, with the mitten in the slot"),
               (194.4, "greeting-fox", "the fox greets (gently hurting; the second friend tune)"),
               (195.2, "thanks-bunny", "the bunny unlocked by the mitten, with its thanks"),
               (203.5, "play-end", "play at the end, before the exit"),
               (207.5, "menu-continue", "the menu the exit opens, in continue mode")]
GAME_OVER = [(174.3, "game-over", "all health lost in the pool: carried back to the start"),
             (177.0, "restarted", "the level loaded again, at the start marker")]
# The pool replay is the play-through's start: it has the same menu clicks.
# The further levels: (seconds, name, what) of their play-throughs, each a little after its sound.
LEVELS = {
    "lake": [(4.0, "play-start", "the frozen lake at its start"),
             (18.6, "greeting-penguin", "the penguin greets on the ice"),
             (30.97, "key-mitten", "the mitten greets: a key for the bunny"),
             (33.0, "key-in-slot", "the mitten in the inventory slot"),
             (38.6, "thanks-bunny", "the bunny unlocked in her ice cave, with her thanks"),
             (64.0, "swimming", "swimming across the ice hole"),
             (78.4, "key-mouse", "the little mouse greets: a key that stays a friend"),
             (91.3, "greeting-bullfinch", "the bullfinch greets (the first friend tune)"),
             (103.0, "thanks-hedgehog", "the hedgehog unlocked by the little mouse, with his thanks"),
             (117.5, "planks", "up the planks to the gift"),
             (140.0, "lift", "on the lift to the high shore"),
             (161.5, "star", "the star on the high shore"),
             (185.0, "play-end", "play at the end, before the exit"),
             (190.0, "menu-continue", "the menu the exit opens, in continue mode")],
    "forest": [(4.0, "play-start", "the night forest at its start"),
               (14.1, "greeting-squirrel", "the squirrel greets among the lanterns"),
               (26.4, "greeting-hedgehog", "the hedgehog greets (a plain walker)"),
               (42.0, "ladder", "up the old stump's ladder"),
               (50.6, "key-lantern", "the lantern greets: a key for the little mouse"),
               (61.5, "greeting-owl", "the owl greets in the glade (the second friend tune)"),
               (69.9, "thanks-mouse", "the little mouse unlocked by the lantern, with his thanks"),
               (84.0, "key-bullfinch", "the bullfinch greets: a key that stays a friend"),
               (98.0, "planks", "up the planks to the candy cane"),
               (112.5, "thanks-deer", "the fawn unlocked by the bullfinch, with his thanks"),
               (151.0, "lift", "on the lift to the moonlit hill"),
               (161.5, "star", "the star on the moonlit hill"),
               (185.0, "play-end", "play at the end, before the exit"),
               (190.5, "menu-continue", "the menu the exit opens, in continue mode")],
}


def run(binary, size, lang, replay_text, seconds, shots=None, dump=None, scene=None):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(replay_text)
    cmd = [str(binary), "--headless", "--size", f"{size[0]}x{size[1]}", "--lang", lang, "--replay", f.name,
           "--seconds", str(seconds)]
    if scene:
        cmd += ["--scene", scene]
    if shots:
        cmd += ["--shots", str(shots)]
    if dump:
        cmd += ["--dump", str(dump)]
    # Settings and progress of its own for every run: a run that reaches the next level must not make the
    # next run start there (nor the developer's own progress reach the pictures).
    with tempfile.TemporaryDirectory() as prefs:
        env = dict(os.environ, VELMIRA_PREFS_DIR=prefs)
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=ROOT, env=env)
    pathlib.Path(f.name).unlink()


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


def click(t, at):
    return f"{t} mouse down 0 {at[0]} {at[1]}\n{t + 0.1:.2f} mouse up 0 {at[0]} {at[1]}\n"


def menu_places(binary, size, lang, work):
    """Where Start, Go and About are at this size."""
    dump = work / "menu.json"
    run(binary, size, lang, "", 0.5, dump=dump)
    start = button_pixels(dump, size, "BtnStart")
    about = button_pixels(dump, size, "BtnAbout")
    run(binary, size, lang, click(1.0, start), 1.5, dump=dump)
    go = button_pixels(dump, size, "BtnGo")
    return start, go, about


def scaled(replay, start, go):
    """A replay written for 160x90 with its menu clicks moved to this size's buttons."""
    lines = []
    for line in replay.splitlines():
        p = line.split()
        if len(p) >= 6 and p[1] == "mouse":
            t = float(p[0])
            x, y = (start if t < 1.5 else go if t < 3 else start)  # start, go, continue
            line = f"{p[0]} mouse {p[2]} {p[3]} {x} {y}"
        lines.append(line)
    return "\n".join(lines) + "\n"


def shots(moments, tag):
    return "".join(f"{t} shot {name}-{tag}\n" for t, name, _ in moments)


def keep_one_of_same(out, names, size):
    """Drops the Russian picture when it is the English one byte for byte, and names the one kept without
    a language. Returns name -> the files kept for it at this size."""
    kept = {}
    for name in names:
        files = {lang: out / f"{name}-{size[0]}x{size[1]}-{lang}.png" for lang in LANGS}
        digests = {hashlib.sha256(f.read_bytes()).hexdigest() for f in files.values()}
        if len(digests) == 1:
            single = out / f"{name}-{size[0]}x{size[1]}.png"
            files["en"].replace(single)
            files["ru"].unlink()
            kept[name] = [single.name]
        else:
            kept[name] = [files[lang].name for lang in LANGS]
    return kept


def label(file_name):
    return file_name[-6:-4] if file_name.endswith(("-en.png", "-ru.png")) else "both languages"


def on_disk(out, name, size):
    """The pictures of one moment at one size, as they lie in the folder: one, or one a language."""
    single = out / f"{name}-{size[0]}x{size[1]}.png"
    if single.exists():
        return [single.name]
    return [f"{name}-{size[0]}x{size[1]}-{lang}.png" for lang in LANGS
            if (out / f"{name}-{size[0]}x{size[1]}-{lang}.png").exists()]


def write_index(out, parts):
    rows = ["# Screens of Velmira", "",
            "Written by `scripts/gallery.py` from the levels' replays. A picture without text is the same in",
            "both languages and is kept once."]
    for title, moments in parts:
        rows += ["", f"## {title}", "", "| moment | 1280 x 720 | 720 x 1280 |", "|---|---|---|"]
        for name, what in moments:
            cells = [" ".join(f"[{label(f)}]({f})" for f in on_disk(out, name, size)) for size in SIZES]
            rows.append(f"| {what} | {cells[0]} | {cells[1]} |")
    (out / "README.md").write_text("\n".join(rows) + "\n")


def level_pictures(binary, out, level, work):
    """The level's play-through pictures at both sizes in both languages (one when they are the same)."""
    moments = LEVELS[level]
    playthrough = (REPLAYS / f"{level}_playthrough.txt").read_text()
    scene = f"assets/Scenes/Levels/{level}.json"
    names = [f"{level}-{name}" for _, name, _ in moments]
    for old in out.glob(f"{level}-*.png"):
        old.unlink()
    for size in SIZES:
        for lang in LANGS:
            tag = f"{size[0]}x{size[1]}-{lang}"
            start, go, _ = menu_places(binary, size, lang, work)
            shot_lines = "".join(f"{t} shot {level}-{name}-{tag}\n" for t, name, _ in moments)
            run(binary, size, lang, scaled(playthrough, start, go) + shot_lines, moments[-1][0] + 0.5, shots=out,
                scene=scene)
            print("wrote", level, tag)
        keep_one_of_same(out, names, size)
    return [(f"{level}-{name}", what) for _, name, what in moments]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=str(ROOT / "build/velmira"))
    ap.add_argument("--out", default=str(ROOT / "docs/screens"))
    ap.add_argument("--only", nargs="+", choices=["winter"] + list(LEVELS), default=["winter"] + list(LEVELS))
    args = ap.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    winter = [(name, what) for _, name, what in PLAYTHROUGH + GAME_OVER] + [
        ("about", "the about screen"), ("pause-menu", "the menu Escape opens in play")]
    parts = [("The winter valley", winter)] + [
        (title, [(f"{level}-{name}", what) for _, name, what in LEVELS[level]])
        for level, title in (("lake", "The frozen lake"), ("forest", "The night forest"))]
    with tempfile.TemporaryDirectory() as tmp:
        for level in LEVELS:
            if level in args.only:
                level_pictures(args.binary, out, level, pathlib.Path(tmp))
    if "winter" in args.only:
        winter_pictures(args, out, winter)
    write_index(out, parts)


def winter_pictures(args, out, moments):
    for old in out.glob("*.png"):
        if not old.name.startswith(tuple(f"{level}-" for level in LEVELS)):
            old.unlink()
    playthrough = (REPLAYS / "winter_playthrough.txt").read_text()
    pool = (REPLAYS / "winter_pool_restart.txt").read_text()
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        for size in SIZES:
            for lang in LANGS:
                tag = f"{size[0]}x{size[1]}-{lang}"
                start, go, about = menu_places(args.binary, size, lang, work)
                run(args.binary, size, lang, scaled(playthrough, start, go) + shots(PLAYTHROUGH, tag), 208, shots=out)
                run(args.binary, size, lang, scaled(pool, start, go) + shots(GAME_OVER, tag), 178, shots=out)
                run(args.binary, size, lang, click(1.0, about) + f"2.5 shot about-{tag}\n", 2.6, shots=out)
                pause = (click(1.0, start) + click(2.0, go) + "3.0 key down Right\n6.0 key up Right\n"
                         "7.0 key down Escape\n7.1 key up Escape\n" + f"8.0 shot pause-menu-{tag}\n")
                run(args.binary, size, lang, pause, 8.1, shots=out)
                print("wrote", tag)
            keep_one_of_same(out, [name for name, _ in moments], size)


if __name__ == "__main__":
    main()
