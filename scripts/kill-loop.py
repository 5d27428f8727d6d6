#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of headless play over one real data folder, again and
again, and checks after every kill what a player would lose:

- no file is corrupt: saves.db passes SQLite's integrity check and every document in it is a JSON object;
  preferences.json, accounts.json and last_remote_config.json (where present) are JSON; every line of
  analytics.jsonl is JSON;
- saved progress never goes backwards: no world's stage count in the save is ever lower than before;
- the player's identity never changes: the signed-in uid and the save's user document stay the same;
- every start that is not killed plays and exits normally, and leaves no temporary file behind.

The moment of each kill is drawn between launch and a little past the time an unkilled run takes on this
machine right now, so a loaded machine only moves the moments, never the verdict.

    scripts/kill-loop.py --game build/release/diceworlds --count 500

Exit status 0 when every check held; the failures are listed otherwise.
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


import fast_hearts

# The configuration the runs take (scripts/fast_hearts.py).
CONFIG = None


def command(game, data_dir, seed):
    return [game, "--headless", "--autoplay", "--seed", str(seed), "--data-dir", data_dir, "--config", CONFIG]


def run_to_end(game, data_dir, seed, timeout):
    started = time.monotonic()
    done = subprocess.run(command(game, data_dir, seed),
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=timeout)
    return done.returncode, done.stderr.decode(errors="replace"), time.monotonic() - started


def run_and_kill(game, data_dir, seed, delay):
    """Starts a run and kills it after `delay` seconds; False when it had ended by itself first."""
    process = subprocess.Popen(command(game, data_dir, seed),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        process.wait(timeout=delay)
        return False, process.returncode
    except subprocess.TimeoutExpired:
        process.send_signal(signal.SIGKILL)
        process.wait()
        return True, None


def read_json(path):
    with open(path, "rb") as f:
        return json.loads(f.read().decode("utf-8"))


def inspect(data_dir, scratch):
    """The state the folder holds, or raises with what is corrupt. The database is checked on a copy,
    which recovers from its journal as the game's next start would, so the real folder is left as the kill
    left it."""
    state = {"uid": None, "stages": None, "user_doc": None}
    for name in ("preferences.json", "accounts.json", "last_remote_config.json"):
        path = os.path.join(data_dir, name)
        if os.path.exists(path):
            try:
                value = read_json(path)
            except Exception as e:
                raise RuntimeError(f"{name} is not JSON ({e}); {os.path.getsize(path)} bytes")
            if name == "accounts.json":
                user = value.get("currentUser") if isinstance(value, dict) else None
                if user:
                    state["uid"] = user.get("uid")
    analytics = os.path.join(data_dir, "analytics.jsonl")
    if os.path.exists(analytics):
        with open(analytics, "rb") as f:
            for number, line in enumerate(f, 1):
                try:
                    json.loads(line.decode("utf-8"))
                except Exception as e:
                    raise RuntimeError(f"analytics.jsonl line {number} is not JSON ({e}): {line[:80]!r}")

    database = os.path.join(data_dir, "saves.db")
    if os.path.exists(database):
        shutil.rmtree(scratch, ignore_errors=True)
        os.makedirs(scratch)
        for name in os.listdir(data_dir):
            if name.startswith("saves.db"):
                shutil.copy2(os.path.join(data_dir, name), scratch)
        connection = sqlite3.connect(os.path.join(scratch, "saves.db"))
        try:
            verdict = connection.execute("PRAGMA integrity_check").fetchone()[0]
            if verdict != "ok":
                raise RuntimeError(f"saves.db fails the integrity check: {verdict}")
            for collection, doc_id, body in connection.execute("SELECT collection, id, body FROM documents"):
                try:
                    document = json.loads(body)
                except Exception as e:
                    raise RuntimeError(f"saves.db document {collection}/{doc_id} is not JSON ({e})")
                if not isinstance(document, dict):
                    raise RuntimeError(f"saves.db document {collection}/{doc_id} is not an object")
                if collection == "userData":
                    state["user_doc"] = doc_id
                    state["stages"] = document.get("stageCountList")
        finally:
            connection.close()
    return state


def leftovers(data_dir):
    return [name for name in os.listdir(data_dir) if ".new-" in name or name.endswith(".tmp")]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the diceworlds program")
    parser.add_argument("--count", type=int, default=500, help="how many kills")
    parser.add_argument("--data-dir", help="the data folder to use (default: a fresh temporary one, removed after)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the kill moments and of the runs")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    own_folder = args.data_dir is None
    root = tempfile.mkdtemp(prefix="diceworlds-kill-")
    data_dir = args.data_dir or os.path.join(root, "data")
    scratch = os.path.join(root, "scratch")
    global CONFIG
    CONFIG = fast_hearts.write_config(root)
    failures = []
    timeout = 600

    def fail(text):
        failures.append(text)
        print("FAIL: " + text, flush=True)

    # A first run to the end: the folder then holds a player, and its length sets the range of kill moments.
    code, log, took = run_to_end(args.game, data_dir, rng.randrange(1 << 30), timeout)
    if code != 0:
        print(f"the first run failed with status {code}:\n{log}")
        return 1
    state = inspect(data_dir, scratch)
    uid, user_doc, best = state["uid"], state["user_doc"], state["stages"] or []
    if not uid or user_doc != uid:
        print(f"after the first run the uid is {uid!r} and the save's user document {user_doc!r}")
        return 1
    span = took

    kills = ended = 0
    for attempt in range(args.count):
        delay = rng.uniform(0, span * 1.3)
        killed, status = run_and_kill(args.game, data_dir, rng.randrange(1 << 30), delay)
        if killed:
            kills += 1
        else:
            ended += 1
            if status != 0:
                fail(f"attempt {attempt}: a run that was not killed exited with status {status}")
        try:
            state = inspect(data_dir, scratch)
        except Exception as e:
            fail(f"attempt {attempt} (kill after {delay:.3f} s): {e}")
            break
        if state["uid"] != uid:
            fail(f"attempt {attempt}: the signed-in uid changed from {uid} to {state['uid']}")
        if state["user_doc"] is not None and state["user_doc"] != uid:
            fail(f"attempt {attempt}: the save's user document is {state['user_doc']}, not {uid}")
        stages = state["stages"]
        if stages is None or len(stages) < len(best) or any(now < was for now, was in zip(stages, best)):
            fail(f"attempt {attempt} (kill after {delay:.3f} s): stage counts went from {best} to {stages}")
        else:
            best = stages
        # Every tenth attempt a run to the end, whose length follows the machine's load.
        if attempt % 10 == 9:
            code, log, took = run_to_end(args.game, data_dir, rng.randrange(1 << 30), timeout)
            span = took
            if code != 0:
                fail(f"attempt {attempt}: the run after the kills failed with status {code}:\n{log[-2000:]}")
            if leftovers(data_dir):
                fail(f"attempt {attempt}: a completed run left {leftovers(data_dir)} behind")
        if failures and len(failures) > 5:
            break

    code, log, took = run_to_end(args.game, data_dir, rng.randrange(1 << 30), timeout)
    if code != 0:
        fail(f"the last run failed with status {code}:\n{log[-2000:]}")
    if leftovers(data_dir):
        fail(f"the last run left {leftovers(data_dir)} behind")
    print(f"{kills} kills and {ended} runs that ended first over one data folder; player {uid}; "
          f"stage counts {best}; {len(failures)} failures")
    if own_folder:
        shutil.rmtree(root, ignore_errors=True)
    else:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
