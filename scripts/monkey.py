#!/usr/bin/env python3
"""The monkey: seeded random replays over the whole game, each run headless and checked.

Every seed makes one replay: the title menu's start, then random input (every key, touches with
several fingers including phases that match no touch, the mouse, resizes to odd shapes, focus
changes). Each run must exit 0, write no warning line and no sanitizer report, and leave a dump with
finite numbers, the player inside the level's bounds and health and score in range. A failing
seed's replay, log and dump are kept in the output folder; the same seed gives the same replay.

  scripts/monkey.py --seeds 4 --events 3000                 # a short pass (./test.sh)
  scripts/monkey.py --seeds 200 --events 1000000 --jobs 8   # the long pass
"""
import argparse
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

KEYS = ["Up", "Down", "Left", "Right", "W", "A", "S", "D", "Space", "Return", "RightControl", "Escape",
        "F11", "F12", "LeftAlt"]
PHASES = ["began", "moved", "stationary", "ended", "cancelled"]
WIDTH, HEIGHT = 320, 180  # the run's picture; drawing costs per pixel and the game does not care
MARGIN = 4.0  # world units the player may stand beyond the level's rectangle (walls, jumps)
HEALTH_RANGE = (-1000, 1000)
SCORE_RANGE = (0, 1000000)
SANITIZER_SIGNS = ("runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                   "SUMMARY: UndefinedBehaviorSanitizer")


def make_replay(seed, events):
    """The replay text of one seed: `events` timed input events."""
    rng = random.Random(seed)
    t = 0.0
    lines = ["# monkey seed %d" % seed,
             # Start and go on the title menu (the demo's presses, scaled to the run's picture).
             "0.30 mouse down 0 160 104", "0.35 mouse up 0 160 104",
             "0.60 mouse down 0 160 18", "0.65 mouse up 0 160 18"]
    t = 0.7
    w, h = WIDTH, HEIGHT
    fingers = set()
    held = set()
    for _ in range(max(0, events - 4)):
        t += rng.choice((0.0, 0.0, 0.0, 1 / 60, 1 / 60, 1 / 30, 0.05, 0.1)) * rng.random() * 2
        kind = rng.random()
        x, y = rng.uniform(-20, w + 20), rng.uniform(-20, h + 20)
        if kind < 0.45:
            key = rng.choice(KEYS)
            if key in ("F12",) and rng.random() < 0.9:
                key = "Space"  # screenshots are slow and fill the folder: rarely
            down = key not in held if rng.random() < 0.8 else rng.random() < 0.5
            (held.add if down else held.discard)(key)
            line = "key %s %s" % ("down" if down else "up", key)
        elif kind < 0.75:
            finger = rng.randrange(0, 6)
            if rng.random() < 0.85:  # mostly a sensible phase, sometimes one that matches nothing
                phase = "began" if finger not in fingers else rng.choice(["moved", "stationary", "ended"])
            else:
                phase = rng.choice(PHASES)
            if phase == "began":
                fingers.add(finger)
            elif phase in ("ended", "cancelled"):
                fingers.discard(finger)
            line = "touch %s %d %.1f %.1f" % (phase, finger, x, y)
        elif kind < 0.92:
            what = rng.choice(["down", "up", "move", "move"])
            line = ("mouse move %.1f %.1f" % (x, y) if what == "move" else
                    "mouse %s %d %.1f %.1f" % (what, rng.choice([0, 0, 0, 1, 2]), x, y))
        elif kind < 0.97:
            w = rng.choice([1, 2, 16, 77, 180, 320, 321, 640, 999, 1280, 2000, 4000])
            h = rng.choice([1, 3, 16, 90, 180, 181, 360, 720, 1001, 2000, 4000])
            line = "resize %d %d" % (w, h)
        else:
            line = "focus %s" % rng.choice(["on", "off"])
        lines.append("%.4f %s" % (t, line))
    return "\n".join(lines) + "\n", t


def non_finite_places(value, path="dump"):
    """Where the dump holds a number that is not finite (JSON writes those as null) or a null among
    numbers."""
    found = []
    if isinstance(value, dict):
        for k, v in value.items():
            found += non_finite_places(v, path + "." + k)
    elif isinstance(value, list):
        numbers = [v for v in value if isinstance(v, (int, float)) and not isinstance(v, bool)]
        if numbers and any(v is None for v in value):
            found.append(path)
        for i, v in enumerate(value):
            found += non_finite_places(v, "%s[%d]" % (path, i))
    elif isinstance(value, float) and not math.isfinite(value):
        found.append(path)
    return found


def check_run(code, log, stderr, dump):
    """The problems of one run, as sentences; empty when the run is clean."""
    problems = []
    if code != 0:
        problems.append("exit status %d" % code)
    for line in (log + "\n" + stderr).splitlines():
        if line.startswith("[warning]"):
            problems.append("warning: " + line[len("[warning] "):])
        elif any(sign in line for sign in SANITIZER_SIGNS):
            problems.append("sanitizer: " + line.strip())
    if dump is None:
        problems.append("no dump")
        return problems
    for place in non_finite_places(dump):
        problems.append("not a finite number at " + place)
    state = dump.get("state", {})
    health, score = state.get("health"), state.get("score")
    if not isinstance(health, int) or not HEALTH_RANGE[0] <= health <= HEALTH_RANGE[1]:
        problems.append("health out of range: %r" % (health,))
    if not isinstance(score, int) or not SCORE_RANGE[0] <= score <= SCORE_RANGE[1]:
        problems.append("score out of range: %r" % (score,))
    rect = dump.get("camera", {}).get("rectTileMap")
    position = (dump.get("player") or {}).get("position")
    if not (isinstance(rect, list) and len(rect) == 4 and isinstance(position, list) and len(position) >= 2):
        problems.append("no player or no level bounds in the dump")
    elif None not in rect and None not in position[:2]:
        x, y, w, h = rect
        px, py = position[0], position[1]
        if not (x - MARGIN <= px <= x + w + MARGIN and y - MARGIN <= py <= y + h + MARGIN):
            problems.append("player at (%.2f, %.2f) outside the level (%g, %g, %g, %g)" % (px, py, x, y, w, h))
    return problems


def run_seed(args, seed, events):
    replay, end = make_replay(seed, events)
    work = tempfile.mkdtemp(prefix="velmira-monkey-%d-" % seed)
    paths = {name: os.path.join(work, name) for name in ("replay.txt", "dump.json", "log.txt")}
    with open(paths["replay.txt"], "w") as f:
        f.write(replay)
    env = dict(os.environ, VELMIRA_PREFS_DIR=os.path.join(work, "prefs"),
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "detect_leaks=1"))
    command = [args.binary, "--headless", "--scene", args.scene, "--replay", paths["replay.txt"],
               "--seed", str(seed), "--seconds", "%.3f" % (end + 1.0), "--size", "%dx%d" % (WIDTH, HEIGHT),
               "--dump", paths["dump.json"], "--log", paths["log.txt"]]
    started = time.monotonic()
    try:
        done = subprocess.run(command, cwd=args.source, env=env, capture_output=True, text=True,
                              timeout=args.timeout, errors="replace")
        code, stderr = done.returncode, done.stderr
    except subprocess.TimeoutExpired as e:
        code, stderr = -1, "timed out after %d s (a hang?)\n" % args.timeout
    seconds = time.monotonic() - started
    log = open(paths["log.txt"], errors="replace").read() if os.path.exists(paths["log.txt"]) else ""
    try:
        dump = json.load(open(paths["dump.json"]))
    except (OSError, ValueError):
        dump = None
    problems = check_run(code, log, stderr, dump)
    frames = dump.get("frames", 0) if isinstance(dump, dict) else 0
    if problems:
        keep = os.path.join(args.out, "seed-%d" % seed)
        shutil.rmtree(keep, ignore_errors=True)
        shutil.copytree(work, keep, ignore=shutil.ignore_patterns("prefs", "*.png"))
        with open(os.path.join(keep, "stderr.txt"), "w") as f:
            f.write(stderr)
        with open(os.path.join(keep, "command.txt"), "w") as f:
            f.write(" ".join(command) + "\n")
    shutil.rmtree(work, ignore_errors=True)
    return seed, events, frames, seconds, problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default=os.path.join(here, "..", "build", "velmira"))
    p.add_argument("--source", default=os.path.join(here, ".."), help="folder the game runs in (assets/)")
    p.add_argument("--scene", default="Scenes/Game.json")
    p.add_argument("--seeds", type=int, default=4, help="how many seeds (runs)")
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--events", type=int, default=3000, help="events over all seeds together")
    p.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    p.add_argument("--timeout", type=int, default=1800, help="seconds one run may take")
    p.add_argument("--out", default="monkey-out", help="where failing seeds are kept")
    args = p.parse_args()
    args.binary = os.path.abspath(args.binary)
    if args.seeds < 1 or args.events < args.seeds * 5:
        p.error("need at least one seed and five events a seed")
    os.makedirs(args.out, exist_ok=True)
    per_seed = args.events // args.seeds
    seeds = range(args.first_seed, args.first_seed + args.seeds)
    started = time.monotonic()
    failed = total_frames = total_events = 0
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for seed, events, frames, seconds, problems in pool.map(
                lambda s: run_seed(args, s, per_seed + (1 if s - args.first_seed < args.events % args.seeds else 0)),
                seeds):
            total_frames += frames
            total_events += events
            print("seed %d: %d events, %d frames, %.1f s%s" %
                  (seed, events, frames, seconds, "" if not problems else ": FAILED"), flush=True)
            for problem in problems[:10]:
                print("    " + problem)
            failed += bool(problems)
    print("monkey: %d events over %d seeds, %d frames, %.0f s: %d passed, %d failed" %
          (total_events, args.seeds, total_frames, time.monotonic() - started, args.seeds - failed, failed))
    if failed:
        print("the failing seeds' replays, logs and dumps are in %s/" % args.out)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
