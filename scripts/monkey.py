#!/usr/bin/env python3
"""The monkey: seeded random replays over the whole game, each run headless and checked.

Every seed makes one replay: the title menu's start, then random input (every key, touches with
several fingers including phases that match no touch, the mouse, resizes to odd shapes, focus
changes). Each run must exit 0, write no warning line and no sanitizer report, and leave a dump with
finite numbers, the player inside the level's bounds and health and score in range; a run may take
at most MEMORY_LIMIT_MB. A failing seed's replays, logs and dumps are kept in the output folder; the
same seed gives the same replay.

The soft-lock check: the random input is followed by a fixed tail that lets everything go, waits out
a game over's walk back and reload, leaves any menu (Escape, the start button, the loading screen's
go button) and then holds one arrow key with a few jumps. Each seed runs twice, the tail holding Right
in one run and Left in the other. A run is the same game up to the probe, so whatever differs between
the two dumps was made by the arrow key: the player must end further right in the Right run, or the
menu state must differ. A game stuck anywhere (a menu that no longer lets go, a player that input no
longer moves) gives the same dump twice. A run that the game's own Exit button ended before the probe
is not checked (nothing answers input after a quit).

Half of each seed's events go to a guided run instead: the goal-seeking player (velmira-goal-player)
plays a shipped level to its exit, with the seed's random input in bursts, one at the start and one
after each stretch of the level new to the player, so the bursts reach every part of it; each run's
reach (farthest x, friends met, locks opened, exit reached) is printed, and per level at the end.

  scripts/monkey.py --seeds 4 --events 3000 --guided-seconds 40   # a short pass (./test.sh)
  scripts/monkey.py --seeds 200 --events 1000000 --jobs 4         # the long pass
"""
import argparse
import json
import math
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

KEYS = ["Up", "Down", "Left", "Right", "W", "A", "S", "D", "Space", "Return", "RightControl", "Escape",
        "F11", "F12", "LeftAlt", "V", "PadY"]
PHASES = ["began", "moved", "stationary", "ended", "cancelled"]
WIDTH, HEIGHT = 320, 180  # the run's picture; drawing costs per pixel and the game does not care
MARGIN = 4.0  # world units the player may stand beyond the level's rectangle (walls, jumps)
BIG_PICTURE = 640 * 360  # a larger shape is drawn for a few frames only: drawing costs per pixel
RESIZE_WIDTHS = (1, 2, 16, 77, 180, 320, 321, 640, 999, 1280, 2000, 4000)
RESIZE_HEIGHTS = (1, 3, 16, 90, 180, 181, 360, 720, 1001, 2000, 4000)
PROBE_SECONDS = 2.5  # how long the tail holds its arrow key
BURST_EVENTS = 100  # events in a guided run's burst of random input, on average
BUNDLES = os.path.join("assets", "StreamingAssets", "AndroidAssetBundles")
PROBE_MIN_SHIFT = 0.5  # world units the Right run's player must end right of the Left run's
HEALTH_RANGE = (-1000, 1000)
SCORE_RANGE = (0, 1000000)
MEMORY_LIMIT_MB = 4096  # a run that needs more is a fault, and must not take the machine with it
SANITIZER_SIGNS = ("runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                   "SUMMARY: UndefinedBehaviorSanitizer")


def random_events(rng, count, t, state):
    """`count` random input lines from time `t` on; `state` holds the screen shape, the fingers down
    and the keys held between calls. Returns the lines and the last time."""
    lines = []
    n = 0
    while n < count:
        w, h = state["size"]
        fingers, held = state["fingers"], state["held"]
        t += rng.choice((0.0, 0.0, 0.0, 0.0, 1 / 60, 1 / 60, 1 / 30, 0.05)) * rng.random() * 2
        kind = rng.random()
        x, y = rng.uniform(-20, w + 20), rng.uniform(-20, h + 20)
        if kind < 0.45:
            key = rng.choice(KEYS)
            if key in ("F12",) and rng.random() < 0.9:
                key = "Space"  # screenshots are slow and fill the folder: rarely
            if key == "Escape" and state.get("escape_damping") and rng.random() < state["escape_damping"]:
                key = rng.choice(("Left", "Right", "Space"))  # Escape rare: the menu ends the play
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
            w, h = rng.choice(RESIZE_WIDTHS), rng.choice(RESIZE_HEIGHTS)
            while w * h > BIG_PICTURE and rng.random() < 0.9:  # big shapes: one in ten times
                w, h = rng.choice(RESIZE_WIDTHS), rng.choice(RESIZE_HEIGHTS)
            line = "resize %d %d" % (w, h)
            if w * h > BIG_PICTURE and n + 1 < count:
                # A big shape is drawn for one to three frames, then comes a smaller odd one.
                lines.append("%.4f %s" % (t, line))
                n += 1
                t += rng.randint(1, 3) / 60
                while w * h > BIG_PICTURE:
                    w, h = rng.choice(RESIZE_WIDTHS), rng.choice(RESIZE_HEIGHTS)
                line = "resize %d %d" % (w, h)
            state["size"] = (w, h)
        else:
            line = "focus %s" % rng.choice(["on", "off"])
        lines.append("%.4f %s" % (t, line))
        n += 1
    return lines, t


def make_replay(seed, events):
    """The random part of one seed's replay: `events` timed input events. Returns the lines, the last
    event's time, and the keys it leaves held."""
    rng = random.Random(seed)
    lines = ["# monkey seed %d" % seed,
             # Start and go on the title menu (the demo's presses, scaled to the run's picture).
             "0.30 mouse down 0 160 104", "0.35 mouse up 0 160 104",
             "0.60 mouse down 0 160 18", "0.65 mouse up 0 160 18"]
    state = {"size": (WIDTH, HEIGHT), "fingers": set(), "held": set()}
    more, t = random_events(rng, max(0, events - 4), 0.7, state)
    return lines + more, t, state["held"]


def make_bursts(seed, events):
    """The guided run's bursts of random input: about BURST_EVENTS events each, times from each
    burst's start, Escape rarer than in the free runs (a menu ends the play until the player leaves it)."""
    rng = random.Random(seed * 7919 + 1)
    lines = ["# monkey seed %d: bursts between the goal-seeking player's stretches" % seed]
    left = events
    while left > 0:
        count = min(left, max(1, int(rng.uniform(0.5, 1.5) * BURST_EVENTS)))
        state = {"size": (WIDTH, HEIGHT), "fingers": set(), "held": set(), "escape_damping": 0.8}
        burst, _ = random_events(rng, count, 0.0, state)
        lines.append("burst")
        lines += burst
        left -= count
    return "\n".join(lines) + "\n"


def tail_lines(t, held, arrow):
    """The fixed tail after the random part (see the soft-lock check above). Returns the lines and the
    time the probe starts and ends."""
    at = lambda dt, line: "%.4f %s" % (t + dt, line)
    lines = ["# the tail: let go, wait, leave any menu, then hold %s" % arrow]
    lines += [at(0.1, "key up %s" % key) for key in sorted(held)]
    # Every finger: a moved or stationary finger the game never saw begin is a touch to it as well.
    lines += [at(0.1, "touch ended %d -50 -50" % finger) for finger in range(6)]
    lines += [at(0.1, "mouse up %d -50 -50" % button) for button in (0, 1, 2)]
    lines += [at(0.1, "focus on"), at(0.1, "resize %d %d" % (WIDTH, HEIGHT))]
    # A game over walks the player back for 2 s and reloads the scene: 3 s covers it.
    lines += [at(3.1, "key down Escape"), at(3.2, "key up Escape"),  # out of play, an about or a corner
              at(3.5, "mouse down 0 160 104"), at(3.55, "mouse up 0 160 104"),  # start or continue
              at(4.1, "mouse down 0 160 18"), at(4.15, "mouse up 0 160 18"),  # go (loading screen)
              at(4.3, "mouse move -50 -50")]
    start = 5.0
    lines.append(at(start, "key down %s" % arrow))
    for jump in (0.3, 1.0, 1.7):
        lines += [at(start + jump, "key down Space"), at(start + jump + 0.15, "key up Space")]
    lines.append(at(start + PROBE_SECONDS, "key up %s" % arrow))
    return lines, t + start, t + start + PROBE_SECONDS


def replay_text(seed, events, arrow):
    """One seed's whole replay with the tail holding `arrow`; also the probe's start and end."""
    lines, t, held = make_replay(seed, events)
    tail, probe_start, probe_end = tail_lines(t, held, arrow)
    return "\n".join(lines + tail) + "\n", probe_start, probe_end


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


def menu_state(dump):
    """What of the dump tells the menus apart: the pause, the game's start and the active objects."""
    state = dump.get("state", {})
    active = sorted(o.get("path", "") for o in dump.get("objects", []) if o.get("active"))
    return state.get("pause"), state.get("isGameStart"), active


def soft_lock_problems(right, left, probe_start):
    """The soft-lock check of one seed from the dumps of its Right and Left runs (see above)."""
    if any(d.get("time", 0) < probe_start for d in (right, left)):
        return []  # the game quit (its Exit button) before the probe
    xr = ((right.get("player") or {}).get("position") or [None])[0]
    xl = ((left.get("player") or {}).get("position") or [None])[0]
    if isinstance(xr, (int, float)) and isinstance(xl, (int, float)) and xr - xl > PROBE_MIN_SHIFT:
        return []
    if menu_state(right) != menu_state(left):
        return []
    return ["soft-lock: holding Right or Left for %g s after the tail changed neither the menu state nor "
            "moved the player right (x %s after Right, %s after Left)" % (PROBE_SECONDS, xr, xl)]


def run_once(args, seed, events, arrow, work):
    """One run of a seed's replay with the tail holding `arrow`, in `work`: its problems and dump."""
    replay, probe_start, probe_end = replay_text(seed, events, arrow)
    paths = {name: os.path.join(work, name) for name in ("replay.txt", "dump.json", "log.txt")}
    with open(paths["replay.txt"], "w") as f:
        f.write(replay)
    command = [args.binary, "--headless", "--scene", args.scene, "--replay", paths["replay.txt"],
               "--seed", str(seed), "--seconds", "%.3f" % (probe_end + 0.5), "--size", "%dx%d" % (WIDTH, HEIGHT),
               "--dump", paths["dump.json"], "--log", paths["log.txt"]]
    code, stderr, log, dump = run_game(args, command, work, paths)
    problems = ["%s run: %s" % (arrow, p) for p in check_run(code, log, stderr, dump)]
    return problems, dump if isinstance(dump, dict) else None, probe_start


def run_game(args, command, work, paths):
    """Runs one game `command` in `work` (its own preferences and home, memory bounded) and keeps its
    stderr and command line there. Its exit code, stderr, log and dump (None when unreadable)."""
    # The sanitizers reserve a vast address space, so there the run's own limit bounds its memory.
    # F12 saves into the pictures folder of $HOME, F11 stores its choice: both stay in the run's folder.
    env = dict(os.environ, VELMIRA_PREFS_DIR=os.path.join(work, "prefs"), HOME=work,
               ASAN_OPTIONS="%s:hard_rss_limit_mb=%d" % (os.environ.get("ASAN_OPTIONS", "detect_leaks=1"),
                                                          MEMORY_LIMIT_MB))
    try:
        done = subprocess.run(command, cwd=args.source, env=env, capture_output=True, text=True,
                              timeout=args.timeout, errors="replace", preexec_fn=None if args.sanitized else
                              lambda: resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT_MB << 20,) * 2))
        code, stderr = done.returncode, done.stderr
    except subprocess.TimeoutExpired:
        code, stderr = -1, "timed out after %d s (a hang?)\n" % args.timeout
    with open(os.path.join(work, "stderr.txt"), "w") as f:
        f.write(stderr)
    with open(os.path.join(work, "command.txt"), "w") as f:
        f.write(" ".join(command) + "\n")
    log = open(paths["log.txt"], errors="replace").read() if os.path.exists(paths["log.txt"]) else ""
    try:
        dump = json.load(open(paths["dump.json"]))
    except (OSError, ValueError):
        dump = None
    return code, stderr, log, dump


def shipped_levels(source):
    """The levels the game ships: every bundle in the bundles folder that holds a Tiled map (a zip's
    entry names stand in it uncompressed)."""
    root = os.path.join(source, BUNDLES)
    found = []
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            if data.startswith(b"PK\x03\x04") and b".tmx" in data:
                found.append(os.path.relpath(path, root).replace(os.sep, "/"))
    return sorted(found)


def run_guided(args, seed, events, level, work):
    """The guided run: the goal-seeking player plays `level` with bursts of random input at each new
    stretch of it. Its problems and its reach."""
    paths = {name: os.path.join(work, name) for name in ("bursts.txt", "dump.json", "log.txt", "reach.json")}
    with open(paths["bursts.txt"], "w") as f:
        f.write(make_bursts(seed, events))
    command = [args.goal_player, "--level", level, "--bursts", paths["bursts.txt"], "--report", paths["reach.json"],
               "--", "--headless", "--scene", args.scene, "--seed", str(seed), "--seconds", str(args.guided_seconds),
               "--size", "%dx%d" % (WIDTH, HEIGHT), "--dump", paths["dump.json"], "--log", paths["log.txt"]]
    code, stderr, log, dump = run_game(args, command, work, paths)
    try:
        reach = json.load(open(paths["reach.json"]))
    except (OSError, ValueError):
        reach = None
    problems = ["guided run: %s" % p for p in check_run(code, log, stderr, dump)]
    if reach is None:
        problems.append("guided run: no reach report")
    return problems, reach, dump


def run_seed(args, seed, events):
    work = tempfile.mkdtemp(prefix="velmira-monkey-%d-" % seed)
    started = time.monotonic()
    problems, dumps = [], {}
    # Half of the seed's events go to its free runs (the soft-lock pair), half to its guided run.
    guided_events = events // 2 if args.levels else 0
    for arrow in ("Right", "Left"):
        os.makedirs(os.path.join(work, arrow))
        found, dumps[arrow], probe_start = run_once(args, seed, events - guided_events, arrow,
                                                    os.path.join(work, arrow))
        problems += found
    reach, level = None, None
    if guided_events:
        level = args.levels[(seed - args.first_seed) % len(args.levels)]
        os.makedirs(os.path.join(work, "guided"))
        found, reach, guided_dump = run_guided(args, seed, guided_events, level, os.path.join(work, "guided"))
        problems += found
        if guided_dump:
            dumps["guided"] = guided_dump
    seconds = time.monotonic() - started
    quit_early = False
    if dumps["Right"] and dumps["Left"]:
        problems += soft_lock_problems(dumps["Right"], dumps["Left"], probe_start)
        quit_early = any(d.get("time", 0) < probe_start for d in dumps.values())
    frames = sum(d.get("frames", 0) for d in dumps.values() if d)
    dumps.pop("guided", None)
    if problems:
        keep = os.path.join(args.out, "seed-%d" % seed)
        shutil.rmtree(keep, ignore_errors=True)
        shutil.copytree(work, keep, ignore=shutil.ignore_patterns("prefs", "*.png"))
    shutil.rmtree(work, ignore_errors=True)
    return seed, events, frames, seconds, problems, quit_early, level, reach


def print_reach(reaches):
    """Reach over the guided runs, per level: runs, farthest x, exits reached, and which friends and
    locks some run met and opened."""
    levels = sorted({level for _, level, _ in reaches})
    for level in levels:
        runs = [r for _, l, r in reaches if l == level]
        friends = set().union(*(set(r["friends"]) for r in runs))
        met = set().union(*(set(r["friendsMet"]) for r in runs))
        opened = set().union(*(set(r["locksOpened"]) for r in runs))
        locks = max(r["locks"] for r in runs)
        xs = sorted(r["farthestX"] for r in runs)
        print("reach on %s: %d runs, farthest x median %.1f, min %.1f, max %.1f of %.0f; %d exits reached; "
              "friends met by some run %d of %d%s; locks opened by some run %d of %d" %
              (level, len(runs), xs[len(xs) // 2], xs[0], xs[-1], runs[0]["levelWidth"],
               sum(r["finished"] for r in runs), len(met), len(friends),
               "" if met >= friends else " (never: %s)" % ", ".join(sorted(friends - met)), len(opened), locks))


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
    p.add_argument("--goal-player", help="the goal-seeking player (default: velmira-goal-player beside --binary);"
                   " without it the guided runs are left out")
    p.add_argument("--guided-seconds", type=float, default=900,
                   help="game time a guided run may take (it ends at the level's exit)")
    args = p.parse_args()
    args.binary = os.path.abspath(args.binary)
    args.goal_player = os.path.abspath(args.goal_player or os.path.join(os.path.dirname(args.binary),
                                                                        "velmira-goal-player"))
    args.levels = shipped_levels(args.source) if os.path.exists(args.goal_player) else []
    if not args.levels:
        print("monkey: no goal-seeking player at %s or no level found; free runs only" % args.goal_player)
    with open(args.binary, "rb") as f:
        args.sanitized = b"__asan_init" in f.read()
    if args.seeds < 1 or args.events < args.seeds * 5:
        p.error("need at least one seed and five events a seed")
    os.makedirs(args.out, exist_ok=True)
    per_seed = args.events // args.seeds
    seeds = range(args.first_seed, args.first_seed + args.seeds)
    started = time.monotonic()
    failed = total_frames = total_events = quits = 0
    reaches = []
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for seed, events, frames, seconds, problems, quit_early, level, reach in pool.map(
                lambda s: run_seed(args, s, per_seed + (1 if s - args.first_seed < args.events % args.seeds else 0)),
                seeds):
            total_frames += frames
            total_events += events
            quits += quit_early
            print("seed %d: %d events, %d frames in its runs, %.1f s%s%s" %
                  (seed, events, frames, seconds, " (quit by the Exit button)" if quit_early else "",
                   "" if not problems else ": FAILED"), flush=True)
            for problem in problems[:10]:
                print("    " + problem)
            if reach:
                reaches.append((seed, level, reach))
                print("    reach on %s: x %.1f of %.0f, %d of %d friends met, %d of %d locks opened, %s, %d bursts" %
                      (level, reach["farthestX"], reach["levelWidth"], len(reach["friendsMet"]), len(reach["friends"]),
                       len(reach["locksOpened"]), reach["locks"], "exit reached" if reach["finished"] else
                       "exit not reached", reach["burstsPlayed"]), flush=True)
            failed += bool(problems)
    print("monkey: %d events over %d seeds, %d frames, %.0f s: %d passed, %d failed; %d quit before the "
          "soft-lock check" % (total_events, args.seeds, total_frames, time.monotonic() - started,
                               args.seeds - failed, failed, quits))
    print_reach(reaches)
    if failed:
        print("the failing seeds' replays, logs and dumps are in %s/" % args.out)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
