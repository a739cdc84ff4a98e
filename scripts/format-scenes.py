#!/usr/bin/env python3
"""Writes scene and template files in the layout designers edit: one value or one object a line.

  scripts/format-scenes.py [--check] [FILE ...]

With no FILE, the level scenes (assets/scenes/level*.json) and the arena template. A record or
list goes on one line when it holds no record of its own (a list of plain values is fine) and fits
in 100 columns; otherwise each of its entries gets a line of its own, indented two spaces deeper.
Keys keep their order and numbers their spelling. --check changes nothing and fails, naming the
files, when one is not in this layout.
"""
import glob
import json
import os
import sys

WIDTH = 100
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_FILES = sorted(glob.glob(os.path.join(ROOT, "assets/scenes/level*.json"))) + [
    os.path.join(ROOT, "assets/templates/level/Arena.json")
]


class Number:
    """A number as the file spells it (3, -320.0, 1e3), written back the same way."""

    def __init__(self, text):
        self.text = text


def unique_keys(pairs):
    record = {}
    for key, value in pairs:
        if key in record:
            raise ValueError(f'the key "{key}" appears twice')
        record[key] = value
    return record


def read(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return text, json.loads(text, object_pairs_hook=unique_keys, parse_float=Number, parse_int=Number)


def scalar(value):
    if isinstance(value, Number):
        return value.text
    return json.dumps(value, ensure_ascii=False)


def inline(value):
    if isinstance(value, dict):
        return "{" + ", ".join(f"{scalar(k)}: {inline(v)}" for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(inline(v) for v in value) + "]"
    return scalar(value)


def holds_record(value):
    children = value.values() if isinstance(value, dict) else value
    return any(isinstance(v, dict) or (isinstance(v, list) and holds_record(v)) for v in children)


def layout(value, indent, lead):
    """`value` written from column `lead` (where its first character goes) at `indent`."""
    if not isinstance(value, (dict, list)):
        return scalar(value)
    one_line = inline(value)
    if not value or (not holds_record(value) and lead + len(one_line) + 1 <= WIDTH):
        return one_line
    inner = indent + 2
    pad = " " * inner
    if isinstance(value, dict):
        entries = []
        for key, item in value.items():
            head = f"{scalar(key)}: "
            entries.append(pad + head + layout(item, inner, inner + len(head)))
        opening, closing = "{", "}"
    else:
        entries = [pad + layout(item, inner, inner) for item in value]
        opening, closing = "[", "]"
    return opening + "\n" + ",\n".join(entries) + "\n" + " " * indent + closing


def formatted(data):
    return layout(data, 0, 0) + "\n"


def main(argv):
    check = "--check" in argv
    files = [a for a in argv if a != "--check"]
    if any(a.startswith("-") for a in files):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    unformatted = []
    for path in files or DEFAULT_FILES:
        try:
            text, data = read(path)
        except (OSError, ValueError) as e:
            print(f"{path}: {e}", file=sys.stderr)
            return 1
        out = formatted(data)
        if out == text:
            continue
        if check:
            unformatted.append(os.path.relpath(path, ROOT))
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(out)
            print(f"rewrote {os.path.relpath(path, ROOT)}")
    if unformatted:
        print("not in the editing layout (run scripts/format-scenes.py): " + ", ".join(unformatted), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
