#!/usr/bin/env python3
"""Measures the windowed game's start: the time from launching the process to its first drawn frame, on a
first launch (an empty data folder) and on later launches (the same folder again), and its resident
memory once it has started and sits on the start page. Runs on a private virtual display (Xvfb) unless
--display is given.

    scripts/first-frame.py --game build/release/diceworlds --rounds 10

The game reports the moment of its first frame on standard error ("First frame drawn ... (monotonic
N ms)"); the launch is taken on the same clock just before the process is started, so loading the
program and its libraries counts too. Goals: first frame under 200 ms, resident memory under 150 MB.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_FRAME = re.compile(r"First frame drawn .*\(monotonic (\d+) ms\)")


def free_display():
    for n in range(160, 220):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return f":{n}"
    raise RuntimeError("no free display number")


def launch(game, data_dir, env, linger):
    """Milliseconds from launch to the first frame, and the resident memory (KB) after `linger` seconds."""
    launched = time.monotonic()
    process = subprocess.Popen([game, "--data-dir", data_dir], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    first = None
    rss = None
    try:
        for raw in process.stderr:
            match = FIRST_FRAME.search(raw.decode(errors="replace"))
            if match:
                first = int(match.group(1)) - launched * 1000
                break
        if first is not None and linger > 0:
            time.sleep(linger)
            with open(f"/proc/{process.pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        rss = int(line.split()[1])
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return first, rss


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--linger", type=float, default=8, help="seconds on the start page before reading the memory")
    parser.add_argument("--display", help="an X display to use instead of a private Xvfb")
    args = parser.parse_args()

    root = tempfile.mkdtemp(prefix="diceworlds-first-frame-")
    xvfb = None
    display = args.display
    if not display:
        display = free_display()
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "900x1600x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    env = dict(os.environ, DISPLAY=display)
    firsts, laters, memory = [], [], []
    try:
        for round in range(args.rounds):
            data_dir = os.path.join(root, f"data{round}")
            first, _ = launch(args.game, data_dir, env, 0)
            # Once on the start page, the folder holds the player: the next launch is a later one.
            later, rss = launch(args.game, data_dir, env, args.linger if round == 0 else 1)
            if first is None or later is None:
                print(f"round {round}: the game reported no first frame")
                return 1
            firsts.append(first)
            laters.append(later)
            if rss:
                memory.append(rss)
            print(f"round {round}: first launch {first:.0f} ms, later launch {later:.0f} ms"
                  + (f", resident {rss / 1024:.0f} MB" if rss else ""), flush=True)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(root, ignore_errors=True)
    print(f"first launch: median {statistics.median(firsts):.0f} ms, max {max(firsts):.0f} ms")
    print(f"later launch: median {statistics.median(laters):.0f} ms, max {max(laters):.0f} ms")
    if memory:
        print(f"resident memory on the start page: max {max(memory) / 1024:.0f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
