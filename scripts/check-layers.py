#!/usr/bin/env python3
"""Checks that every #include "..." under src/ points down the layers of docs/ARCHITECTURE.md.

A file may include files of its own layer folder (and that folder's subfolders) and files of any layer
below its own. Every other include fails the check, as does a file under src/ outside every layer.
Usage: scripts/check-layers.py [source-root]   (default: the src/ folder beside this script)
"""
import os
import re
import sys

# Bottom to top. Each layer is one folder (relative to src/); "*/model" is every subsystem's model
# folder, which sits in one layer of its own, below the settings and the stores.
ORDER = [
    "rx",
    "engine",
    "tween",
    "platform",
    "*/model",
    "config",
    "core",
    "services",
    "shell/common",
    "stage",
    "battle",
    "worldboards",
    "artifacts",
    "economy",
    "persistence",
    "shell",
    "app",
]
# The SDL2 front-end stands beside the game: it sees only the layers it lists, and only app sees it.
SIDE = {"render": ["rx", "engine", "tween", "platform"]}
SEEN_BY_SIDE = {"render": ["app"]}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SUBSYSTEMS = [layer for layer in ORDER if "/" not in layer]


def place(rel):
    """(layer, folder) of a file path relative to src/: the folder is the unit of sideways includes."""
    parts = rel.split("/")
    if len(parts) >= 3 and parts[1] == "model":
        return "*/model", parts[0] + "/model"
    if rel.startswith("shell/common/"):
        return "shell/common", "shell/common"
    if parts[0] in SIDE:
        return parts[0], parts[0]
    if len(parts) >= 2 and parts[0] in ORDER:
        return parts[0], parts[0]
    return None, None


def model_rank(folder):
    """Model folders are ordered among themselves as their subsystems are."""
    top = folder.split("/")[0]
    return SUBSYSTEMS.index(top) if top in SUBSYSTEMS else len(SUBSYSTEMS)


def allowed(src_layer, src_folder, dst_layer, dst_folder):
    if src_folder == dst_folder:
        return True
    if src_layer in SIDE or dst_layer in SIDE:
        if src_layer in SIDE:
            return dst_layer in SIDE[src_layer]
        return src_layer in SEEN_BY_SIDE[dst_layer]
    if src_layer == dst_layer == "*/model":
        return model_rank(dst_folder) < model_rank(src_folder)
    if src_layer == dst_layer:
        return False
    return ORDER.index(dst_layer) < ORDER.index(src_layer)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    files = []
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith((".h", ".hpp", ".cpp")):
                files.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    known = set(files)
    failures = []
    for rel in sorted(files):
        src_layer, src_folder = place(rel)
        if src_layer is None:
            failures.append(f"src/{rel}: not in any layer folder")
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = os.path.normpath(match.group(1)).replace(os.sep, "/")
                if target not in known:
                    beside = os.path.normpath(os.path.join(os.path.dirname(rel), match.group(1))).replace(os.sep, "/")
                    if beside not in known:
                        continue
                    target = beside
                dst_layer, dst_folder = place(target)
                if not allowed(src_layer, src_folder, dst_layer, dst_folder):
                    failures.append(f"src/{rel}:{number}: includes {target} ({src_folder} may not see {dst_folder})")
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} include(s) against the layers (see docs/ARCHITECTURE.md)")
        return 1
    print(f"layers: {len(files)} files, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
