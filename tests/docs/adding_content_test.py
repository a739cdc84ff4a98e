#!/usr/bin/env python3
"""Follows docs/adding-content.md on a copy of the assets: writes each `json file=PATH` block,
adds each `json add=PATH at=WHERE` block's entries, and checks that the game then has what the
page promises: the new kind spawns in the level whose row names it (the lab's per-kind figures),
the new scene is the one its level plays (carom-lab --scene-map), and it plays without a fault.

  adding_content_test.py CAROM_KEEP CAROM_LAB SOURCE_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

BLOCK = re.compile(r"^```json (file|add)=(\S+)(?: at=(\S+))?\n(.*?)^```$", re.M | re.S)


def fail(message):
    print("adding-content page: " + message, file=sys.stderr)
    sys.exit(1)


def find_list(data, where, path):
    """The list at WHERE: keys and [i] or [Key=value] steps, e.g. LevelParrams[LevelMax=2].ExtraKinds."""
    node = data
    for step in re.findall(r"[^.\[\]]+|\[[^\]]+\]", where):
        if step.startswith("["):
            inner = step[1:-1]
            if "=" in inner:
                key, value = inner.split("=", 1)
                matches = [item for item in node if str(item.get(key)) == value]
                if len(matches) != 1:
                    fail(f"{path}: {where}: {len(matches)} entries with {key} = {value}")
                node = matches[0]
            else:
                node = node[int(inner)]
        else:
            if step not in node:
                node[step] = []
            node = node[step]
    if not isinstance(node, list):
        fail(f"{path}: {where} is not a list")
    return node


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, timeout=240, **kwargs)
    if result.returncode != 0:
        fail(" ".join(command) + f" exited with {result.returncode}:\n" + result.stdout[-2000:] + result.stderr[-2000:])
    return result.stdout


def main(argv):
    keep, lab, source = argv[1:4]
    page = open(os.path.join(source, "docs", "adding-content.md"), encoding="utf-8").read()
    blocks = BLOCK.findall(page)
    if len(blocks) < 4:
        fail(f"expected the kind, the row, the scene and the build blocks, found {len(blocks)} blocks")
    work = tempfile.mkdtemp(prefix="carom-adding-content-")
    try:
        shutil.copytree(os.path.join(source, "assets"), os.path.join(work, "assets"))
        written = []
        for kind, path, where, text in blocks:
            if not path.startswith("assets/"):
                fail(f"{path}: the page's files live under assets/")
            target = os.path.join(work, path)
            if kind == "file":
                if os.path.exists(target):
                    fail(f"{path} already exists: the page adds new files only")
                with open(target, "w", encoding="utf-8") as f:
                    f.write(text)
                written.append(target)
            else:
                with open(target, encoding="utf-8") as f:
                    data = json.load(f)
                find_list(data, where, path).extend(json.loads(text))
                with open(target, "w", encoding="utf-8") as f:
                    json.dump(data, f, indent=2)
        # The page's new files are in the editing layout, as it asks.
        run([sys.executable, os.path.join(source, "scripts", "format-assets.py"), "--check"] + written)

        assets = os.path.join(work, "assets")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
        # The new kind spawns in level 2 (played through from level 1, as a fresh player).
        out = os.path.join(work, "lab")
        run([lab, "--assets", assets, "--levels", "2", "--seeds", "1", "--no-charts", "--out", out], env=env)
        spawned = 0
        with open(os.path.join(out, "records.jsonl"), encoding="utf-8") as f:
            for line in f:
                record = json.loads(line)
                if record["level"] == 2:
                    spawned += record.get("kinds", {}).get("Scout", {}).get("spawned", 0)
        if spawned == 0:
            fail("no scout spawned in level 2")

        # Level 21 plays the new scene, and the levels past it only move to it.
        scene_map = run([lab, "--assets", assets, "--scene-map", "21..21"])
        if scene_map.strip() != "21 level21":
            fail("--scene-map 21..21 printed " + repr(scene_map))
        data = os.path.join(work, "data")
        log = run([keep, "--assets", assets, "--data-dir", data, "--headless", "--level", "21", "--autoplay",
                   "--seconds", "40", "--seed", "4"], env=env)
        with open(os.path.join(data, "carom-keep.log"), encoding="utf-8") as f:
            text = f.read()
        if "Failure in" in text or "Autoplay: shot" not in log + text:
            fail("level 21 did not play cleanly:\n" + text[-2000:])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("adding-content page: kind, level row and scene all work")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
