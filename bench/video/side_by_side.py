#!/usr/bin/env python3
"""Two builds' bench_game_frame side by side: the runs interleaved (old, new, old, new, ...) so that a
drift of a shared machine falls on both alike, then the medians of each benchmark over all the runs
(wall and CPU time) and the ratios new / old, and new / the floors of the same frame in the new build.

  bench/video/side_by_side.py OLD_BINARY NEW_BINARY [--rounds 5] [--filter 'PlayFrame.*/1920']
"""
import argparse
import json
import statistics
import subprocess
import sys


def run(binary, bench_filter):
    out = subprocess.run([binary, f"--benchmark_filter={bench_filter}", "--benchmark_format=json",
                          "--benchmark_repetitions=3"], check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
        times.setdefault(b["run_name"], []).append((b["real_time"] * scale, b["cpu_time"] * scale))
    return times


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--filter", default="PlayFrame.*/1920")
    args = ap.parse_args()
    got = {"old": {}, "new": {}}
    for _ in range(args.rounds):
        for side, binary in (("old", args.old), ("new", args.new)):
            for name, samples in run(binary, args.filter).items():
                got[side].setdefault(name, []).extend(samples)
    med = {side: {name: (statistics.median(s[0] for s in v), statistics.median(s[1] for s in v))
                  for name, v in runs.items()} for side, runs in got.items()}
    print(f"{'benchmark (median ms, wall / cpu)':44} {'old':>15} {'new':>15} {'new/old':>13}")
    for name in sorted(set(med["old"]) | set(med["new"])):
        o, n = med["old"].get(name), med["new"].get(name)
        fmt = lambda t: f"{t[0]:6.2f} /{t[1]:6.2f}" if t else f"{'-':>15}"
        ratio = f"{n[0] / o[0]:5.2f} /{n[1] / o[1]:5.2f}" if o and n else ""
        print(f"{name:44} {fmt(o):>15} {fmt(n):>15} {ratio:>13}")
    for name, (wall, cpu) in sorted(med["new"].items()):
        if "Floor" in name:
            continue
        for floor in ("FloorPrescaled", "Floor"):
            base, size = name.split("/", 1)
            f = med["new"].get(f"{base}{floor}/{size}")
            if f:
                print(f"new {name} / new {base}{floor}/{size}: {wall / f[0]:.2f} wall, {cpu / f[1]:.2f} cpu")
    return 0


if __name__ == "__main__":
    sys.exit(main())
