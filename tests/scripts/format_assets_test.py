#!/usr/bin/env python3
"""The asset formatter keeps every file's meaning, stops at a fixed point and keeps lines short."""
import json
import os
import subprocess
import sys
import tempfile
import types
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/format-assets.py")
# The script's file name holds a dash, so it is loaded as a module by hand.
fmt = types.ModuleType("format_assets")
fmt.__file__ = SCRIPT
with open(SCRIPT, encoding="utf-8") as source:
    exec(compile(source.read(), SCRIPT, "exec"), fmt.__dict__)

# Numbers spelled unusually, escapes and non-ASCII text, empty records, a long list of numbers,
# a component with a nested record, a deep tree and a string too long for any line.
AWKWARD = (
    '{"name":"Ünit \\"q\\"\\n","n":[1e3,-0.0,1.50,7,true,null' + ",12345" * 40 + '],'
    '"e":{},"l":[],"components":[{"type":"Enemy","_fx":{"template":"enemies/ThawFx"},"_p":"A/B"},'
    '{"type":"Animator","States":[{"Name":"Idle","Speed":0.8}]}],'
    '"children":[{"name":"a","children":[{"name":"b","children":[{"name":"c","position":[0,1,2]}]}]}],'
    '"long":"' + "x" * 150 + '","rows":[[1,2],[3,4]]}'
)


class Formatter(unittest.TestCase):
    def test_keeps_the_content_and_number_spelling_and_is_a_fixed_point(self):
        for text in (AWKWARD, "[1, 2, {\"a\": [{}]}]", "3.250", '"text"', "{}"):
            with self.subTest(text=text[:30]):
                out = fmt.formatted(fmt.parse(text))
                self.assertEqual(json.loads(out), json.loads(text))
                self.assertEqual(fmt.formatted(fmt.parse(out)), out)
        out = fmt.formatted(fmt.parse(AWKWARD))
        for spelling in ("1e3", "-0.0", "1.50", "Ünit"):
            self.assertIn(spelling, out)

    def test_lines_stay_within_the_width_unless_one_value_is_longer(self):
        for line in fmt.formatted(fmt.parse(AWKWARD)).splitlines():
            if '"long"' not in line:
                self.assertLessEqual(len(line), fmt.WIDTH, line)

    def test_a_component_is_one_line_and_a_list_of_records_a_line_each(self):
        lines = fmt.formatted(fmt.parse(AWKWARD)).splitlines()
        self.assertIn('    {"type": "Enemy", "_fx": {"template": "enemies/ThawFx"}, "_p": "A/B"},', lines)
        self.assertIn('        {"Name": "Idle", "Speed": 0.8}', lines)
        self.assertIn('  "name": "Ünit \\"q\\"\\n",', lines)

    def test_refuses_what_the_game_refuses(self):
        for text in ('{"a": 1, "a": 2}', '{"a": NaN}', '{"a": 1,}'):
            with self.subTest(text=text), self.assertRaises(ValueError):
                fmt.parse(text)

    def test_check_names_a_file_out_of_layout_and_leaves_it_and_the_mistakes_alone(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "scenes", "examples", "mistakes"))
            messy = os.path.join(root, "scenes", "Messy.json")
            broken = os.path.join(root, "scenes", "examples", "mistakes", "Comma.json")
            with open(messy, "w") as f:
                f.write(AWKWARD)
            with open(broken, "w") as f:
                f.write('{"a": 1,}')
            run = lambda *a: subprocess.run([sys.executable, SCRIPT, *a, root], capture_output=True, text=True)
            checked = run("--check")
            self.assertEqual(checked.returncode, 1)
            self.assertIn("Messy.json", checked.stderr)
            self.assertEqual(open(messy).read(), AWKWARD)
            self.assertEqual(run().returncode, 0)
            self.assertEqual(run("--check").returncode, 0)
            self.assertEqual(open(broken).read(), '{"a": 1,}')


if __name__ == "__main__":
    unittest.main()
