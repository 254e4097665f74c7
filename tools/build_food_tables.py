#!/usr/bin/env python3
"""Writes the C++ tables of the food words, the portions and the built-in nutrition table.

Reads tools/food_tables/lists.txt (the word lists and small tables), the key files of the piece, cup and
main tables (pieces.txt, cups.txt, main.txt beside it, read by keytables.py) and the shipped USDA foods
and portions, and writes foodtables.h and foodtables.cpp into the output folder. Every count is checked:
a list or table that holds more or fewer entries than it should stops the build with a message that
names the file and the line. Python 3 standard library only; the build runs it (app/data/CMakeLists.txt).

    build_food_tables.py --tables-dir tools/food_tables --foods common_ingredients.json \
        --portions portions.json --output DIR
"""

import argparse
import collections
import json
import os
import sys

NUTRIENT_COUNT = 7

# The sections of lists.txt: name, kind, C++ name, count and what is counted.
#   words    the words in order
#   numbers  "word number" entries
#   pairs    "keys → text" rows, one C++ row per key
#   states   "keys → seven numbers" rows, one C++ row per key
#   rules    "words → number" rows, counted by rows
#   lists    "head → keys" rows, counted by rows
SECTIONS = [
    ("portion nouns", "words", "portionNouns", 54),
    ("filler words", "words", "fillerWords", 26),
    ("irregular plurals", "pairs", "irregularPlurals", 8),
    ("alias words", "pairs", "aliasWords", 25),
    ("weight units", "numbers", "weightUnits", 13),
    ("volume units", "numbers", "volumeUnits", 36),
    ("size words", "numbers", "sizeWords", 15),
    ("foreign unit words", "pairs", "foreignUnitWords", 96),
    ("small measure words", "words", "smallMeasureWords", 6),
    ("count unit words", "words", "countUnitWords", 53),
    ("container words", "words", "containerWords", 22),
    ("herb and spice words", "words", "herbAndSpiceWords", 33),
    ("whole-animal words", "words", "wholeAnimalWords", 16),
    ("bony cuts", "words", "bonyCuts", 16),
    ("default grams", "rules", "defaultGramsRules", 5),
    ("cooked cup weights", "numbers", "cookedCupWeights", 17),
    ("dry grains and pasta", "states", "dryGrainsAndPasta", 49),
    ("dried beans", "states", "driedBeans", 12),
    ("raw poultry", "states", "rawPoultry", 3),
    ("raw chicken thigh with skin", "states", "rawChickenThighWithSkin", 1),
    ("cooked-state words", "words", "cookedStateWords", 19),
    ("food-changing words", "words", "foodChangingWords", 47),
    ("food-changing exceptions", "lists", "foodChangingExceptions", 9),
    ("food text fold", "pairs", "foodTextFold", 29),
    ("cooking modifier fold", "pairs", "cookingModifierFold", 24),
]

# The key files: file, kind for keytables.read_key_file, C++ name, rows in all, rows copied as given.
KEY_FILES = [
    ("pieces.txt", "pieces", "pieceRows", 291, 107),
    ("cups.txt", "cups", "cupRows", 559, 97),
    ("main.txt", "main", "mainRows", 1105, 21),
]


class TableError(Exception):
    pass


def read_sections(path):
    """Section name -> (line number of its header, list of (line number, text) of its entries)."""
    sections = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("["):
                close = line.find("]")
                if close < 0:
                    raise TableError(f"{path}:{number}: a section header is \"[name] count\"")
                name = line[1:close].strip()
                count = line[close + 1 :].strip()
                if not count.isdigit():
                    raise TableError(f"{path}:{number}: the section \"{name}\" names no count")
                if name in sections:
                    raise TableError(f"{path}:{number}: the section \"{name}\" comes twice")
                current = (number, int(count), [])
                sections[name] = current
                continue
            if current is None:
                raise TableError(f"{path}:{number}: text before the first section")
            rows = current[2]
            if line[0].isspace() and rows:
                rows[-1] = (rows[-1][0], rows[-1][1] + " " + line.strip())
            else:
                rows.append((number, line.strip()))
    return sections


def parse_number(text, where):
    try:
        value = float(text)
    except ValueError:
        raise TableError(f"{where}: \"{text}\" is not a number") from None
    return value


def split_words(text):
    return [w.strip() for w in text.split(",") if w.strip()]


def parse_section(path, name, kind, expected, sections):
    if name not in sections:
        raise TableError(f"{path}: the section \"{name}\" is missing")
    header, count, rows = sections[name]
    where = f"{path}:{header}"
    if count != expected:
        raise TableError(f"{where}: \"{name}\" must hold {expected}, its header says {count}")
    if kind in ("words", "numbers"):
        text = " ".join(text for _, text in rows)
        entries = split_words(text)
        if kind == "numbers":
            parsed = []
            for entry in entries:
                word, _, number = entry.rpartition(" ")
                if not word:
                    raise TableError(f"{where}: \"{entry}\" in \"{name}\" has no number")
                parsed.append((word.strip(), parse_number(number, where)))
            entries = parsed
        counted = len(entries)
        keys = [e[0] if kind == "numbers" else e for e in entries]
    else:
        entries = []
        keys = []
        for number, text in rows:
            left, arrow, right = text.partition("→")
            if not arrow:
                raise TableError(f"{path}:{number}: a row of \"{name}\" is \"keys → value\"")
            row_keys = split_words(left)
            right = right.strip()
            if kind == "pairs":
                entries.extend((key, right) for key in row_keys)
                keys.extend(row_keys)
            elif kind == "states":
                values = [parse_number(v, f"{path}:{number}") for v in split_words(right)]
                if len(values) != NUTRIENT_COUNT:
                    raise TableError(f"{path}:{number}: a row of \"{name}\" needs {NUTRIENT_COUNT} values")
                entries.extend((key, values) for key in row_keys)
                keys.extend(row_keys)
            elif kind == "rules":
                entries.append((row_keys, parse_number(right, f"{path}:{number}")))
            elif kind == "lists":
                if len(row_keys) != 1:
                    raise TableError(f"{path}:{number}: a row of \"{name}\" has one head word")
                entries.append((row_keys[0], split_words(right)))
                keys.append(row_keys[0])
        counted = len(entries) if kind in ("pairs", "states") else len(rows)
    if counted != expected:
        raise TableError(f"{where}: \"{name}\" holds {counted}, not {expected}")
    duplicates = sorted(k for k, n in collections.Counter(keys).items() if n > 1)
    if duplicates:
        raise TableError(f"{where}: \"{name}\" holds {', '.join(duplicates)} more than once")
    return entries


def read_key_tables(tables_dir, foods_path, portions_path):
    """C++ name -> the rows of its key file, checked and counted."""
    sys.path.insert(0, tables_dir)
    sys.dont_write_bytecode = True  # nothing written into the source tree
    import keytables  # noqa: E402  (beside the key files)

    with open(foods_path, encoding="utf-8") as f:
        foods = {food["fdcId"]: food for food in json.load(f)}
    with open(portions_path, encoding="utf-8") as f:
        portions = json.load(f)
    tables = {}
    for file_name, kind, cpp, total, given in KEY_FILES:
        path = os.path.join(tables_dir, file_name)
        try:
            rows = keytables.read_key_file(path, kind, foods, portions)
        except keytables.KeyFileError as error:
            raise TableError(str(error)) from None
        keys = [row.key for row in rows]
        duplicates = sorted(k for k, n in collections.Counter(keys).items() if n > 1)
        if duplicates:
            raise TableError(f"{path}: {', '.join(duplicates)} more than once")
        given_rows = sum(1 for row in rows if row.given)
        if len(rows) != total or given_rows != given:
            raise TableError(
                f"{path}: {len(rows)} rows of which {given_rows} given; the table needs {total} with {given} given"
            )
        tables[cpp] = rows
    return tables


def cpp_text(text):
    """A UTF-16 literal of the text."""
    out = []
    for ch in text:
        if ch in '"\\':
            out.append("\\" + ch)
        elif " " <= ch <= "~":
            out.append(ch)
        elif ord(ch) > 0xFFFF:
            out.append(f"\\U{ord(ch):08X}")
        else:
            out.append(f"\\u{ord(ch):04X}")
    return 'u"' + "".join(out) + '"'


def cpp_number(value):
    text = repr(float(value))
    return text if ("e" in text or "." in text) else text + ".0"


def cpp_values(values):
    return "{ " + ", ".join(cpp_number(v) for v in values) + " }"


HEADER = """// Written by tools/build_food_tables.py from tools/food_tables/; do not edit.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace bw::foodtables {

// Per 100 g: kcal, protein (g), carbohydrates (g), fat (g), fibre (g), sugar (g), sodium (mg).
inline constexpr std::size_t nutrientCount = 7;
using Nutrients = std::array<double, nutrientCount>;

struct WordNumber
{
    std::u16string_view word;
    double value;
};

struct WordText
{
    std::u16string_view word;
    std::u16string_view text;
};

struct StateRow
{
    std::u16string_view key;
    Nutrients values;
};

// Any of the words gives the grams.
struct WordsRule
{
    std::span<const std::u16string_view> words;
    double grams;
};

struct HeadKeys
{
    std::u16string_view head;
    std::span<const std::u16string_view> keys;
};

// fdcId is the USDA food the grams come from, 0 for a row copied with its value.
struct PortionRow
{
    std::u16string_view key;
    double grams;
    int fdcId;
};

struct MainRow
{
    std::u16string_view key;
    Nutrients values;
    int fdcId;
};

"""


def generate(sections, key_tables):
    header = [HEADER]
    source = [
        "// Written by tools/build_food_tables.py from tools/food_tables/; do not edit.\n",
        '#include "app/data/generated/foodtables.h"\n\nnamespace bw::foodtables {\n\n',
    ]
    types = {
        "words": "std::u16string_view",
        "numbers": "WordNumber",
        "pairs": "WordText",
        "states": "StateRow",
        "rules": "WordsRule",
        "lists": "HeadKeys",
    }
    for name, kind, cpp, _ in SECTIONS:
        entries = sections[name]
        declared = f"std::array<{types[kind]}, {len(entries)}>"
        header.append(f"// {name}\nextern const {declared} {cpp};\n")
        items = []
        if kind == "words":
            items = [cpp_text(w) for w in entries]
        elif kind == "numbers":
            items = [f"WordNumber{{ {cpp_text(w)}, {cpp_number(v)} }}" for w, v in entries]
        elif kind == "pairs":
            items = [f"WordText{{ {cpp_text(w)}, {cpp_text(t)} }}" for w, t in entries]
        elif kind == "states":
            items = [f"StateRow{{ {cpp_text(k)}, {cpp_values(v)} }}" for k, v in entries]
        elif kind in ("rules", "lists"):
            for index, (left, right) in enumerate(entries):
                words = left if kind == "rules" else right
                source.append(
                    f"static constexpr std::array<std::u16string_view, {len(words)}> {cpp}{index} = {{ "
                    + ", ".join(cpp_text(w) for w in words)
                    + " };\n"
                )
                if kind == "rules":
                    items.append(f"WordsRule{{ {cpp}{index}, {cpp_number(right)} }}")
                else:
                    items.append(f"HeadKeys{{ {cpp_text(left)}, {cpp}{index} }}")
        source.append(f"constexpr {declared} {cpp} = {{ {{\n")
        source.extend(f"    {item},\n" for item in items)
        source.append("} };\n\n")
    for _, kind, cpp, _, _ in KEY_FILES:
        rows = key_tables[cpp]
        row_type = "MainRow" if kind == "main" else "PortionRow"
        declared = f"std::array<{row_type}, {len(rows)}>"
        header.append(f"extern const {declared} {cpp};\n")
        source.append(f"constexpr {declared} {cpp} = {{ {{\n")
        for row in rows:
            value = cpp_values(row.values) if kind == "main" else cpp_number(row.value)
            fdc = row.fdc_id or 0
            source.append(f"    {row_type}{{ {cpp_text(row.key)}, {value}, {fdc} }},\n")
        source.append("} };\n\n")
    header.append("\n} // namespace bw::foodtables\n")
    source.append("} // namespace bw::foodtables\n")
    return "".join(header), "".join(source)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tables-dir", required=True)
    parser.add_argument("--foods", required=True)
    parser.add_argument("--portions", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    lists_path = os.path.join(args.tables_dir, "lists.txt")
    try:
        raw = read_sections(lists_path)
        known = {name for name, _, _, _ in SECTIONS}
        unknown = sorted(set(raw) - known)
        if unknown:
            raise TableError(f"{lists_path}: unknown sections {', '.join(unknown)}")
        sections = {
            name: parse_section(lists_path, name, kind, count, raw) for name, kind, _, count in SECTIONS
        }
        key_tables = read_key_tables(args.tables_dir, args.foods, args.portions)
    except TableError as error:
        print(f"build_food_tables.py: {error}", file=sys.stderr)
        return 1
    header, source = generate(sections, key_tables)
    os.makedirs(args.output, exist_ok=True)
    write_if_changed(os.path.join(args.output, "foodtables.h"), header)
    write_if_changed(os.path.join(args.output, "foodtables.cpp"), source)
    return 0


if __name__ == "__main__":
    sys.exit(main())
