#!/usr/bin/env python3
"""Writes the hostile files of the export readers (Cookmate, Cooklang, CSV, Recipe Keeper) into a folder,
one file per case, for `fileimport_bench --files=<folder>`. The files are large, so they are made here
rather than committed.

    python3 bench/make_hostile_reader_files.py <folder> [--one-folder-each]

With --one-folder-each every file goes into a folder of its own, so that each can be timed in a process
of its own (the peak memory of the benchmark is that of the whole process).
"""

import pathlib
import sys


def cookmate_nested_recipes():
    recipe = "<recipe><title>Deep</title><ingredient><li>1 cup flour</li></ingredient><recipetext>Stir well.</recipetext>"
    return "<cookbook>" + recipe * 100_000


def cookmate_nested_ingredients():
    return ("<cookbook><recipe><title>Deep</title>" + "<ingredient><li>1 cup flour</li>" * 8_000
            + "</recipe><recipe><title>Deeper</title>" + "<recipetext><li>Stir.</li>" * 8_000 + "</recipe></cookbook>")


def recipe_keeper_nested_blocks():
    # Blocks whose ingredients and directions are never closed, so every next block lies inside them;
    # 150 of them deep (450 open elements, under the page parser's nesting limit), a hundred times.
    block = ('<div class="recipe-details"><h2 itemprop="name">Deep</h2><div itemprop="recipeIngredients">'
             '<p>1 cup flour</p><p>2 eggs</p><div itemprop="recipeDirections"><p>Stir well.</p>')
    return "<html><body>" + (block * 150 + "</div>" * 450) * 100 + "</body></html>"


CASES = {
    "cookmate-nested-recipes.xml": cookmate_nested_recipes,
    "cookmate-nested-recipes.mcb": cookmate_nested_recipes,
    "cookmate-nested-ingredients.xml": cookmate_nested_ingredients,
    "cookmate-doctype.xml": lambda: ('<?xml version="1.0"?>\n<!DOCTYPE cookbook [\n<!ENTITY flour "flour">\n'
                                     + '<!ELEMENT recipe ANY>\n' * 300 + ']>\n<cookbook><recipe><title>Bread</title>'
                                     '<ingredient><li>1 cup &flour;</li></ingredient></recipe></cookbook>'),
    "cookmate-references.xml": lambda: ("<cookbook><recipe><title>Amp</title><ingredient><li>" + "&amp;" * 2_000_000
                                        + "</li></ingredient></recipe></cookbook>"),
    "cooklang-at-run.cook": lambda: "Mix " + "@" * 1_000_000 + "\n",
    "cooklang-flour-brace.cook": lambda: "@flour{" * 2_000_000 + "\n",
    "cooklang-flour-brace-spaced.cook": lambda: "@flour{ 1 cup " * 2_000_000 + "\n",
    "csv-wide-header.csv": lambda: "a," * 10_000_000 + "\n",
    "csv-million-rows.csv": lambda: "Title,Ingredients,Directions\n" + "".join(
        f"Bread {i},1 cup flour,Bake it.\n" for i in range(1_000_000)),
    "recipekeeper-nested-blocks.html": recipe_keeper_nested_blocks,
}


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = pathlib.Path(sys.argv[1])
    each = "--one-folder-each" in sys.argv[2:]
    for name, make in CASES.items():
        target = folder / name.replace(".", "-") / name if each else folder / name
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(make(), encoding="utf-8")
        print(f"{target}: {target.stat().st_size:,} bytes")


if __name__ == "__main__":
    main()
