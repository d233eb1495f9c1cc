#!/usr/bin/env python3
"""Frames a second and CPU of the game in a real window under Xvfb (software GL), side by side.

Each binary runs full screen on its own Xvfb screen for --seconds of play, the runs interleaved
(--repetitions of each, alternating) so that a drift of the machine falls on all alike. Reported per
binary, as medians over the repetitions: frames a second, the game's CPU in cores (user + system time
over wall time, sampled after the first two seconds), the X server's CPU, and the median pacing jitter
the game logs where it paces its own frames. The default input starts the level and walks through it
(bench/video/play-1920x1080.txt, made for a 1920 x 1080 screen).
  bench/video/window_fps.py build/velmira /work/main/build/velmira [--size 1920x1080] [--seconds 12]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    try:
        fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS
    except (OSError, IndexError):
        return None


def free_display():
    for n in range(140, 400):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    sys.exit("no free X display number")


def run_once(binary, size, seconds, source, replay):
    n = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{n}"):
            break
        time.sleep(0.05)
    work = tempfile.mkdtemp(prefix="vel-window-fps-")
    log = os.path.join(work, "log.txt")
    env = dict(os.environ, DISPLAY=f":{n}", SDL_AUDIODRIVER="dummy", VELMIRA_PREFS_DIR=os.path.join(work, "prefs"))
    env.pop("SDL_VIDEODRIVER", None)
    args = [binary, "--fullscreen", "--seconds", str(seconds), "--log", log] + (["--replay", replay] if replay else [])
    game = subprocess.Popen(args, cwd=source, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(2.0)  # past the start-up and the first screen's loading
    t0, g0, x0 = time.monotonic(), cpu_seconds(game.pid), cpu_seconds(xvfb.pid)
    time.sleep(max(1.0, seconds - 4.0))
    t1, g1, x1 = time.monotonic(), cpu_seconds(game.pid), cpu_seconds(xvfb.pid)
    game.wait(timeout=seconds + 60)
    xvfb.terminate()
    xvfb.wait()
    text = open(log).read() if os.path.exists(log) else ""
    frames = re.search(r"stopped after (\d+) frames", text)
    jitter = re.search(r"median jitter ([\d.]+) ms", text)
    renderer = re.search(r"Video: renderer (.*?):", text)
    subprocess.run(["rm", "-rf", work])
    wall = t1 - t0
    return {
        "fps": int(frames.group(1)) / seconds if frames else float("nan"),
        "game cores": (g1 - g0) / wall if g0 is not None and g1 is not None else float("nan"),
        "X server cores": (x1 - x0) / wall if x0 is not None and x1 is not None else float("nan"),
        "jitter ms": float(jitter.group(1)) if jitter else float("nan"),
        "renderer": renderer.group(1) if renderer else "(not logged)",
    }


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("binaries", nargs="+")
    p.add_argument("--size", default="1920x1080")
    p.add_argument("--seconds", type=float, default=14)
    p.add_argument("--repetitions", type=int, default=3)
    here = os.path.dirname(os.path.abspath(__file__))
    p.add_argument("--source", default=os.path.join(here, "..", ".."))
    p.add_argument("--replay", default=os.path.join(here, "play-1920x1080.txt"),
                   help="the input played (default: into the level and a walk; '' for the title menu alone)")
    a = p.parse_args()
    results = {b: [] for b in a.binaries}
    for _ in range(a.repetitions):
        for b in a.binaries:
            results[b].append(run_once(os.path.abspath(b), a.size, a.seconds, a.source, a.replay))
    print(f"In a {a.size} window under Xvfb, {a.seconds:g} s a run, medians of {a.repetitions}:")
    keys = ["fps", "game cores", "X server cores", "jitter ms"]
    print(f"{'binary':50} " + " ".join(f"{k:>15}" for k in keys) + "  renderer")
    for b, runs in results.items():
        med = [statistics.median(r[k] for r in runs) for k in keys]
        print(f"{b[-50:]:50} " + " ".join(f"{v:15.2f}" for v in med) + "  " + runs[-1]["renderer"])


if __name__ == "__main__":
    main()
