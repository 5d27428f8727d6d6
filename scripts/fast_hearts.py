"""The bundled configuration with hearts that come back within a second of game time, for the long
headless runs (scripts/kill-loop.py, scripts/soak.py): the bot never runs out of hearts, so play and the
saved progress go on for as long as the run lasts."""

import json
import os


def write_config(folder):
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "content", "remote_config.json"), encoding="utf-8") as f:
        values = json.load(f)
    meta = json.loads(values["META_SETTINGS"])
    meta["HEART_RFRESH_TIME"] = 1
    values["META_SETTINGS"] = json.dumps(meta)
    path = os.path.join(folder, "remote_config.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(values, f, ensure_ascii=False)
    return path
