#!/usr/bin/env python3
"""The food table generator on lists.txt with a slip of copying: each fails with a message that names
the file, its line and the list; the real lists.txt passes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(ROOT, "tools", "build_food_tables.py")
TABLES = os.path.join(ROOT, "tools", "food_tables")
LISTS = os.path.join(TABLES, "lists.txt")
ASSETS = os.path.join(ROOT, "app", "assets", "assets", "data")


def run(lists_text):
    with tempfile.TemporaryDirectory() as root:
        tables = os.path.join(root, "tables")
        shutil.copytree(TABLES, tables, ignore=shutil.ignore_patterns("__pycache__"))
        with open(os.path.join(tables, "lists.txt"), "w", encoding="utf-8") as f:
            f.write(lists_text)
        out = os.path.join(root, "out")
        result = subprocess.run(
            [sys.executable, SCRIPT, "--tables-dir", tables, "--foods", os.path.join(ASSETS, "common_ingredients.json"),
             "--portions", os.path.join(ASSETS, "portions.json"), "--output", out],
            capture_output=True, text=True)
        written = sorted(os.listdir(out)) if os.path.isdir(out) else []
        return result.returncode, result.stderr, written


class GeneratorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(LISTS, encoding="utf-8") as f:
            cls.lists = f.read()

    def test_the_lists_pass(self):
        code, error, written = run(self.lists)
        self.assertEqual(code, 0, error)
        self.assertEqual(written, ["foodtables.cpp", "foodtables.h"])

    def test_slips_of_copying_fail(self):
        cases = [
            ("a word dropped", "sheet, slice, scoop,", "sheet, scoop,", '"portion nouns" holds 53, not 54'),
            ("a word twice", "sheet, slice, scoop,", "sheet, slice, slice,", '"portion nouns" holds slice more than once'),
            ("a key of a row dropped", "el, essloffel → tbsp", "el → tbsp", '"foreign unit words" holds 95, not 96'),
            ("a count changed", "[size words] 15", "[size words] 16", '"size words" must hold 15'),
            ("a value cut short", "brown rice → 367.0, 7.5, 76.2, 3.2, 3.4, 0.9, 4.0",
             "brown rice → 367.0, 7.5, 76.2, 3.2, 3.4, 0.9", "needs 7 values"),
            ("a number mistyped", "g 1, gram 1,", "g 1, gram l,", '"l" is not a number'),
            ("a row without its value", "tl, teeloffel → tsp", "tl, teeloffel tsp", 'is "keys → value"'),
            ("a section lost", "[small measure words] 6\npinch, dash, splash, drop, smidgen, shot\n", "",
             '"small measure words" is missing'),
        ]
        for name, old, new, message in cases:
            with self.subTest(name):
                self.assertIn(old, self.lists)
                code, error, written = run(self.lists.replace(old, new, 1))
                self.assertNotEqual(code, 0)
                self.assertIn("lists.txt", error)
                self.assertIn(message, error)
                self.assertEqual(written, [])


if __name__ == "__main__":
    unittest.main()
