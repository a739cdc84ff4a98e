#!/usr/bin/env python3
"""Renames the engine's component and pointer hooks from On<Event> to Handle<Event>.

One-off migration, safe to run again (it is idempotent): run it from the repository root after
merging a branch written against the old names, then build. Prints each file it changes and,
for review, every remaining OnStart/OnDrag that does not look like the game's own signal or
launcher operation.

Rules:
- Names only the engine uses (OnCreate, OnEnable, OnUpdate, ...): every whole word, comments and
  log strings included.
- OnStart and OnDrag are also game names (GameProcessManager::OnStart, InputListener::OnDrag,
  GunBase::OnDrag(Vec3)). Inside src/core and src/engine every occurrence is the hook (the game is
  not visible there); elsewhere only the hook's shapes: OnStart() with an empty argument list,
  OnDrag(const PointerEventData...), x->OnDrag(e) where e is a PointerEventData declared in the
  same file, and journal labels such as "a0.OnStart".
- The two workaround bases go: the flow_detail and input_detail blocks are dropped, the two classes
  derive from Component and the pointer handler interfaces directly, OnFirstFrame() becomes
  HandleStart() and PlayFieldRelay:: becomes InputListener::. InputListener's own declarations of
  its three handlers are not made here: if a merge brings the relay back, the build says so.
"""
import pathlib
import re
import subprocess
import sys

UNAMBIGUOUS = [
    "OnCreate", "OnEnable", "OnUpdate", "OnPhysicsStep", "OnDisable", "OnDestroy", "OnTriggerEnter",
    "OnPointerDown", "OnPointerUp", "OnPointerClick", "OnBeginDrag", "OnEndDrag",
]
AMBIGUOUS = ["OnStart", "OnDrag"]
ENGINE_DIRS = ("src/core/", "src/engine/")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def new_name(old):
    return "Handle" + old[len("On"):]


def drop_workaround_bases(path, text):
    if not path.endswith(".h"):
        # The relay's definitions stay and become InputListener's; only their namespace goes.
        return re.sub(r"namespace input_detail \{\n|\}  // namespace input_detail\n", "", text)
    text = re.sub(r"namespace flow_detail \{\n.*?\}  // namespace flow_detail\n\n?", "", text, flags=re.S)
    text = text.replace("public flow_detail::FirstFrameHook", "public Component")
    text = re.sub(r"(?:class InputListener;\n\n)?namespace input_detail \{\n.*?\}  // namespace input_detail\n\n?", "",
                  text, flags=re.S)
    text = text.replace(
        "public input_detail::PlayFieldRelay", "public PointerDownHandler, public PointerUpHandler, public DragHandler")
    return text


def rename(path, text):
    text = drop_workaround_bases(path, text)
    for old in UNAMBIGUOUS:
        text = re.sub(rf"\b{old}\b", new_name(old), text)
    if path.startswith(ENGINE_DIRS):
        for old in AMBIGUOUS:
            text = re.sub(rf"\b{old}\b", new_name(old), text)
    else:
        text = re.sub(r"\bOnStart(?=\(\s*\))", "HandleStart", text)
        text = re.sub(r"\bOnDrag(?=\(\s*(?:const\s+)?PointerEventData\b)", "HandleDrag", text)
        text = re.sub(r'("\w*\.)(OnStart|OnDrag)"', lambda m: m.group(1) + new_name(m.group(2)) + '"', text)
        # A direct call whose argument is a PointerEventData declared in the same file.
        events = set(re.findall(r"\bPointerEventData\s*&?\s*(\w+)", text))
        text = re.sub(r"(->|\.)OnDrag\((\w+)\)",
                      lambda m: f"{m.group(1)}HandleDrag({m.group(2)})" if m.group(2) in events else m.group(0), text)
    text = re.sub(r"\bOnFirstFrame(?=\(\s*\))", "HandleStart", text)
    text = re.sub(r"\bPlayFieldRelay::", "InputListener::", text)
    return text


# Uses of OnStart/OnDrag that are the game's own: the signals and the launcher's operation.
GAME_USE = re.compile(
    r"\b(OnStart|OnDrag)\s*\.|Signal<[^>]*>\s+(OnStart|OnDrag)\b|\bOnDrag\(\s*(Vec3\b|d\))")


def main():
    files = subprocess.run(["git", "ls-files"], check=True, capture_output=True, text=True).stdout.split()
    changed = 0
    for name in files:
        p = pathlib.Path(name)
        if p.suffix not in SOURCE_SUFFIXES or not p.is_file():
            continue
        old = p.read_text()
        new = rename(name, old)
        if new != old:
            p.write_text(new)
            changed += 1
            print("renamed in", name)
        for n, line in enumerate(new.splitlines(), 1):
            if re.search(r"\b(OnStart|OnDrag)\b", line) and not GAME_USE.search(line):
                print(f"review {name}:{n}: {line.strip()}")
    print(f"{changed} files changed", file=sys.stderr)


if __name__ == "__main__":
    main()
