#!/usr/bin/env python3
"""A soak run: one headless game process plays many stages in a row (the autoplay bot, SQLite saves and
analytics in a fresh data folder, hearts that come back at once: scripts/fast_hearts.py) while its
resident memory is read at the start of play and after given numbers of stages. Fails when the game logs
an error or a warning, does not finish, or its resident memory grows by more than the allowed share
between the first mark and the last.

    scripts/soak.py --game build/release/diceworlds --stages 10000 --marks 1000,5000,10000

prints one line per mark ("stage 1000: RSS 31.2 MB") and the growth.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import fast_hearts


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the diceworlds program")
    parser.add_argument("--stages", type=int, default=10000)
    parser.add_argument("--marks", default="1000,5000,10000", help="stage counts at which to read the memory")
    parser.add_argument("--max-growth", type=float, default=0.10,
                        help="largest allowed growth of resident memory from the first mark to the last (share)")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    marks = sorted({int(m) for m in args.marks.split(",") if m and int(m) <= args.stages})

    root = tempfile.mkdtemp(prefix="diceworlds-soak-")
    config = fast_hearts.write_config(root)
    errors_path = os.path.join(root, "stderr.log")
    started = time.monotonic()
    with open(errors_path, "wb") as errors:
        # A few stages past the last mark, so the game is still running when that mark is read.
        game = subprocess.Popen([args.game, "--headless", "--autoplay", "--stages", str(args.stages + 10), "--seed",
                                 str(args.seed), "--data-dir", os.path.join(root, "data"), "--config", config],
                                stdout=subprocess.PIPE, stderr=errors)
        readings = []
        stages = 0
        for raw in game.stdout:
            line = raw.decode(errors="replace").rstrip("\n")
            if line == "Starting the game...":
                readings.append(("start", rss_kb(game.pid)))
            elif line in ("  victory", "  defeat"):
                stages += 1
                if stages in marks:
                    readings.append((f"stage {stages}", rss_kb(game.pid)))
                    print(f"stage {stages}: RSS {readings[-1][1] / 1024:.1f} MB after {time.monotonic() - started:.0f} s",
                          flush=True)
            elif line.startswith("Autoplay:"):
                print(line)
        status = game.wait()
    failures = []
    if status != 0:
        failures.append(f"the game exited with status {status}")
    if stages < args.stages:
        failures.append(f"only {stages} of {args.stages} stages were played")
    with open(errors_path, encoding="utf-8", errors="replace") as f:
        logged = [l.rstrip("\n") for l in f if l.startswith(("error:", "warning:"))]
    if logged:
        failures.append(f"{len(logged)} error or warning lines, the first: {logged[:5]}")
    for name, kb in readings:
        print(f"{name}: {kb / 1024:.1f} MB")
    staged = [kb for name, kb in readings if name != "start"]
    if len(staged) >= 2:
        growth = (staged[-1] - staged[0]) / staged[0]
        print(f"growth from {readings[1][0]} to {readings[-1][0]}: {growth * 100:+.1f}%")
        if growth > args.max_growth:
            failures.append(f"resident memory grew by {growth * 100:.1f}% (allowed {args.max_growth * 100:.0f}%)")
    print(f"{stages} stages in {time.monotonic() - started:.0f} s")
    for failure in failures:
        print("FAIL: " + failure)
    shutil.rmtree(root, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
