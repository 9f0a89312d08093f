#!/usr/bin/env python3
"""Checks korvale-cli's figures of frame-time captures against an independent
computation from the rows: every capture in a folder (PresentMon and FrameView
CSV, CapFrameX JSON) is read here with Python's csv and json modules, each
run's frame times summed and ranked in exact fractions, and held against
`korvale-cli --json --session each` run by run and for all runs. Exits 1 on the first
figure that differs beyond the last of its 15 significant digits.

    check_captures.py build/default/cli/korvale-cli ../shared/captures
"""
import csv
import io
import json
import math
import pathlib
import subprocess
import sys
from fractions import Fraction


def frame_time(text):
    """The frame time a text stands for, None for none (NA, unreadable, 0 or less)."""
    try:
        value = Fraction(text.strip())
    except (ValueError, ZeroDivisionError):
        return None
    return value if value > 0 else None


def csv_runs(text):
    rows = list(csv.reader(io.StringIO(text.lstrip("\ufeff"))))
    lower = [name.strip().lower() for name in rows[0]]
    if "application" not in lower or "processid" not in lower:
        return None
    column = lambda name: lower.index(name) if name in lower else None
    app, pid, swap = column("application"), column("processid"), column("swapchainaddress")
    parts = [column("msbetweenpresents")]
    if parts[0] is None:
        parts = [column("frametime")] if column("frametime") is not None else [column("cpubusy"), column("cpuwait")]
    if None in parts:
        return None
    runs = {}
    for row in rows[1:]:
        if len(row) <= max(app, pid):
            continue
        key = (row[app].strip(), row[pid].strip(), row[swap].strip() if swap is not None and swap < len(row) else "")
        run = runs.setdefault(key, {"name": f"{key[0]} ({key[1]})", "times": [], "without": 0})
        values = [frame_time(row[p]) if p < len(row) else None for p in parts]
        if None in values or sum(values) <= 0:
            run["without"] += 1
        else:
            run["times"].append(sum(values))
    return list(runs.values())


def capframex_runs(text):
    document = json.loads(text)
    name = document.get("Info", {}).get("ProcessName") or document.get("Info", {}).get("GameName") or "CapFrameX"
    runs = []
    for number, run in enumerate(document["Runs"], 1):
        times, without = [], 0
        for value in run["CaptureData"].get("MsBetweenPresents", []):
            ms = frame_time(repr(value)) if isinstance(value, (int, float)) and not isinstance(value, bool) else None
            if ms is None:
                without += 1
            else:
                times.append(ms)
        runs.append({"name": f"{name} run {number}", "times": times, "without": without})
    return runs


def figures(times):
    """The figures of frame times, as Fractions; None without frames."""
    n = len(times)
    if n == 0:
        return None
    ordered = sorted(times)
    total = sum(ordered)
    at = lambda rank: ordered[rank - 1]
    slowest = lambda k: Fraction(1000 * k) / sum(ordered[-k:])
    return {
        "frames": n,
        "average": Fraction(1000 * n) / total,
        "minimum": 1000 / ordered[-1],
        "maximum": 1000 / ordered[0],
        "median": 1000 / at((n + 1) // 2),
        "frameP1": 1000 / at(math.ceil(Fraction(99 * n, 100))),
        "frameP01": 1000 / at(math.ceil(Fraction(999 * n, 1000))),
        "frameLow1": slowest(max(1, math.ceil(Fraction(n, 100)))),
        "frameLow01": slowest(max(1, math.ceil(Fraction(n, 1000)))),
    }


def stutter(times):
    if not times:
        return 0
    limit = Fraction(5, 2) * sum(times) / len(times)
    return sum(1 for t in times if t > limit)


def agree(expected, got):
    if got is None:
        return False
    return abs(Fraction(got) - expected) <= abs(expected) * Fraction(1, 10**14)


def check(cli, path):
    text = path.read_text(encoding="utf-8", errors="replace")
    runs = capframex_runs(text) if text.lstrip("\ufeff \r\n\t").startswith("{") else csv_runs(text)
    if runs is None:
        return 0
    out = subprocess.run([cli, "--json", "--session", "each", str(path)], capture_output=True, text=True, check=True).stdout
    result = json.loads(out)
    failures = 0

    def compare(what, times, without, got, stutters):
        nonlocal failures
        expected = figures(times)
        if got["frames"] != len(times) or got["framesWithoutValue"] != without or got["stutterFrames"] != stutters:
            print(f"{path.name}: {what}: frames {got['frames']}/{got['framesWithoutValue']}/{got['stutterFrames']}"
                  f" against {len(times)}/{without}/{stutters}")
            failures += 1
        for key, value in (expected or {}).items():
            if key != "frames" and not agree(value, got[key]):
                print(f"{path.name}: {what}: {key} {got[key]} against {float(value)!r}")
                failures += 1

    if len(result["sessions"]) != len(runs):
        print(f"{path.name}: {len(result['sessions'])} runs against {len(runs)}")
        return 1
    for run, got in zip(runs, result["sessions"]):
        if got["name"] != run["name"]:
            print(f"{path.name}: run {got['name']} against {run['name']}")
            failures += 1
        compare(run["name"], run["times"], run["without"], got, stutter(run["times"]))
    pooled = [run for run in runs if not run["name"].lower().startswith("dwm.exe (")] or runs
    compare("all", [t for run in pooled for t in run["times"]], sum(run["without"] for run in pooled), result,
            sum(stutter(run["times"]) for run in pooled))
    print(f"{path.name}: {len(runs)} runs, {sum(len(r['times']) for r in runs)} frames"
          f"{', agree' if failures == 0 else ''}")
    return failures


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    cli, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = sum(check(cli, path) for path in sorted(folder.iterdir()) if path.suffix in (".csv", ".json"))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
