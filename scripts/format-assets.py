#!/usr/bin/env python3
"""Writes the JSON files under assets/ in the layout designers edit: one component, row or short
object a line, no line over 120 columns where a single value allows it.

  scripts/format-assets.py [--check] [FILE|DIR ...]

With no argument, every .json file under assets/; a DIR stands for every .json file below it,
except the deliberately faulty examples in a `mistakes` folder, whose errors the scene guide quotes
by line and column.
The file's own record always has one field a line. Below it, a value stays on one line when it
fits and is short: a plain value, a list holding no record, or a record whose own records hold
only plain values and such lists (a component like {"type": "Enemy", "_fx": {"template": "x"}}).
Otherwise a record gets a line per field and a list a line per entry, except that a list of
plain numbers, booleans or nulls is filled, as many a line as fit. Keys keep their order and
numbers their spelling, so the file means exactly what it meant; the layout depends on the content
alone, so formatting twice changes nothing. --check changes nothing and fails, naming the files,
when one is not in this layout.
"""
import glob
import json
import os
import sys

WIDTH = 120
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Number:
    """A number as the file spells it (3, -320.0, 1e3), written back the same way."""

    def __init__(self, text):
        self.text = text

    def __eq__(self, other):
        return isinstance(other, Number) and self.text == other.text


def unique_keys(pairs):
    record = {}
    for key, value in pairs:
        if key in record:
            raise ValueError(f'the key "{key}" appears twice')
        record[key] = value
    return record


def no_constant(name):
    raise ValueError(f"{name} is not a JSON number")


def parse(text):
    return json.loads(text, object_pairs_hook=unique_keys, parse_float=Number, parse_int=Number,
                      parse_constant=no_constant)


def read(path):
    # utf-8-sig: a byte-order mark the game's reader skips is dropped rather than refused.
    with open(path, encoding="utf-8-sig") as f:
        text = f.read()
    with open(path, "rb") as f:
        raw = f.read().decode("utf-8")
    return raw, parse(text)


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


def plain(value):
    """A plain value or a list (of lists) of them: no record anywhere inside."""
    if isinstance(value, dict):
        return False
    if isinstance(value, list):
        return all(plain(v) for v in value)
    return True


def short(value):
    if isinstance(value, dict):
        return all(plain(v) or (isinstance(v, dict) and all(plain(w) for w in v.values()))
                   for v in value.values())
    return plain(value)


def filled(values, indent):
    """A list of numbers, booleans or nulls, as many a line as fit."""
    pad = " " * (indent + 2)
    lines, line = [], ""
    for text in (scalar(v) + "," for v in values):
        if line and len(pad) + len(line) + 1 + len(text) > WIDTH:
            lines.append(pad + line)
            line = text
        else:
            line = f"{line} {text}" if line else text
    lines.append(pad + line[:-1])
    return "[\n" + "\n".join(lines) + "\n" + " " * indent + "]"


def layout(value, indent, lead, top=False):
    """`value` written from column `lead` (where its first character goes) at `indent`."""
    if not isinstance(value, (dict, list)):
        return scalar(value)
    one_line = inline(value)
    if not value or (not top and short(value) and lead + len(one_line) + 1 <= WIDTH):
        return one_line
    inner = indent + 2
    pad = " " * inner
    if isinstance(value, list) and all(v is None or isinstance(v, (Number, bool)) for v in value):
        return filled(value, indent)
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
    out = layout(data, 0, 0, top=True) + "\n"
    # The rewrite must mean what the file meant and be a fixed point; stop rather than write otherwise.
    again = parse(out)
    if again != data or layout(again, 0, 0, top=True) + "\n" != out:
        raise ValueError("the layout would change the content (a fault in this script)")
    return out


def expand(paths):
    for path in paths:
        if os.path.isdir(path):
            for found in sorted(glob.glob(os.path.join(path, "**", "*.json"), recursive=True)):
                if "mistakes" not in os.path.relpath(found, path).split(os.sep)[:-1]:
                    yield found
        else:
            yield path


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"]
    if any(a.startswith("-") for a in paths):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    unformatted = []
    for path in expand(paths or [os.path.join(ROOT, "assets")]):
        try:
            text, data = read(path)
            out = formatted(data)
        except (OSError, ValueError) as e:
            print(f"{path}: {e}", file=sys.stderr)
            return 1
        if out == text:
            continue
        if check:
            unformatted.append(os.path.relpath(path, ROOT))
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(out)
            print(f"rewrote {os.path.relpath(path, ROOT)}")
    if unformatted:
        print("not in the editing layout (run scripts/format-assets.py): " + ", ".join(unformatted),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
