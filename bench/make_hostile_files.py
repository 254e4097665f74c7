#!/usr/bin/env python3
"""Writes the hostile and oversized files that the file import must bound in time and memory, for

    bench/fileimport_bench --files=FOLDER [--out=RESULTS]

which imports each in a process of its own and prints its wall time and peak memory. The files are
large (about 2.5 GB together), so they go to a folder outside the repository, by default
/tmp/brindlewick-hostile.

    bench/make_hostile_files.py [--folder=FOLDER] [--only=NAME,...] [--list]
"""

import argparse
import os
import sys

GB = 1_000_000_000
MB = 1_000_000


def repeated(path, size, piece):
    """Writes piece(i) for i = 0, 1, ... until the file holds exactly size bytes (the last piece cut)."""
    written = 0
    i = 0
    with open(path, "wb") as out:
        batch = []
        batched = 0
        while written + batched < size:
            text = piece(i)
            batch.append(text)
            batched += len(text)
            i += 1
            if batched >= 8 * MB:
                out.write(b"".join(batch))
                written += batched
                batch, batched = [], 0
        tail = b"".join(batch)[: size - written]
        out.write(tail)


def counted(path, count, piece, head=b"", tail=b""):
    """Writes head, piece(i) for i in range(count), then tail."""
    with open(path, "wb") as out:
        out.write(head)
        batch = []
        batched = 0
        for i in range(count):
            text = piece(i)
            batch.append(text)
            batched += len(text)
            if batched >= 8 * MB:
                out.write(b"".join(batch))
                batch, batched = [], 0
        out.write(b"".join(batch))
        out.write(tail)


def plain_text_paragraph(i):
    return (
        b"Lemon Tart %d\n\nIngredients\n2 lemons, zested and juiced\n100 g caster sugar\n3 eggs\n\n"
        b"Method\nWhisk the eggs with the sugar, stir in the lemon and bake for 25 minutes.\n\n" % i
    )


def mxp_recipe(i):
    # About 512 bytes a recipe, as in the 1 GB export that held 1,953,120 of them.
    return (
        b"                     *  Exported from  MasterCook  *\n\n"
        b"                            Chicken Paprikash %d\n\n"
                b"Serving Size  : 4     Preparation Time :0:30\n"
        b"Categories    : Main Dish                        Poultry\n\n"
        b"  Amount  Measure       Ingredient -- Preparation Method\n"
        b"--------  ------------  --------------------------------\n"
        b"   1      pound         chicken -- cut up\n"
        b"   1      large         onion -- finely chopped\n\n"
        b"Soften the onion, stir in the paprika and simmer.\n\n"
        b"                   - - - - - - - - - - - - - - - - - - -\n\n" % i
    )


def mealmaster_recipe(i):
    return (
        b"MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n"
        b"      Title: Pea Soup %d\n"
        b" Categories: Soups, Vegetables\n"
        b"      Yield: 4 servings\n\n"
        b"    500 g  frozen peas                         1    onion, chopped\n"
        b"    750 ml vegetable stock                     2 tb butter\n\n"
        b"  Soften the onion in the butter. Add the peas and the stock and simmer for ten minutes.\n"
        b"  Blend until smooth.\n\n"
        b"MMMMM\n\n" % i
    )


def cookmate_nested_recipes(path):
    counted(
        path,
        100_000,
        lambda i: b"<recipe><title>Deep</title><ingredient><li>1 egg</li></ingredient><recipetext><li>Stir.</li></recipetext>\n",
        head=b'<?xml version="1.0" encoding="UTF-8"?>\n<cookbook version="46">\n',
    )


def recipe_keeper_nested_blocks(path):
    # Blocks whose ingredients and directions are never closed, so that every next block lies inside
    # them; 150 deep (450 open elements, under the page parser's nesting limit), a hundred times.
    block = (
        b'<div class="recipe-details"><h2 itemprop="name">Deep</h2><div itemprop="recipeIngredients">'
        b'<p>1 cup flour</p><p>2 eggs</p><div itemprop="recipeDirections"><p>Stir well.</p>'
    )
    counted(path, 100, lambda i: block * 150 + b"</div>" * 450, head=b"<html><body>", tail=b"</body></html>\n")


def cases():
    """name, file name, what it holds, writer(path)."""
    return [
        (
            "text-200mb",
            "plain-200MB.txt",
            "a 200 MB plain text of recipe-like paragraphs",
            lambda path: repeated(path, 200 * MB, plain_text_paragraph),
        ),
        (
            "text-1gb",
            "plain-1GB.txt",
            "a 1,000,000,000-byte plain text of recipe-like paragraphs",
            lambda path: repeated(path, GB, plain_text_paragraph),
        ),
        (
            "mxp-1gb",
            "mastercook-1GB.mxp",
            "a 1,000,000,000-byte MasterCook text export of about 1.9 million recipes",
            lambda path: repeated(path, GB, mxp_recipe),
        ),
        (
            "mxp-100000",
            "mastercook-100000.mxp",
            "a MasterCook text export of 100,000 recipes",
            lambda path: counted(path, 100_000, mxp_recipe),
        ),
        (
            "mealmaster-100000",
            "mealmaster-100000.mmf",
            "a Meal-Master file of 100,000 recipes",
            lambda path: counted(path, 100_000, mealmaster_recipe),
        ),
        (
            "cookmate-nested-recipes",
            "cookmate-nested-100000.xml",
            "Cookmate XML of 100,000 nested, unclosed <recipe> elements",
            cookmate_nested_recipes,
        ),
        (
            "cookmate-nested-mcb",
            "cookmate-nested-100000.mcb",
            "the same Cookmate XML as an .mcb file, which takes the archive reader's road",
            cookmate_nested_recipes,
        ),
        (
            "cookmate-nested-ingredients",
            "cookmate-nested-ingredients-8000.xml",
            "Cookmate XML of one recipe with 8,000 nested, unclosed <ingredient> elements",
            lambda path: counted(
                path,
                8_000,
                lambda i: b"<ingredient><li>1 egg</li>\n",
                head=b'<?xml version="1.0" encoding="UTF-8"?>\n<cookbook version="46">\n<recipe><title>Deep</title>\n',
                tail=b"<recipetext><li>Stir.</li></recipetext></recipe></cookbook>\n",
            ),
        ),
        (
            "cookmate-doctype",
            "cookmate-doctype.xml",
            "Cookmate XML after a document type declaration of 300 element declarations and an entity",
            lambda path: counted(
                path,
                300,
                lambda i: b"<!ELEMENT recipe ANY>\n",
                head=b'<?xml version="1.0"?>\n<!DOCTYPE cookbook [\n<!ENTITY flour "flour">\n',
                tail=b"]>\n<cookbook><recipe><title>Bread</title><ingredient><li>1 cup &flour;</li></ingredient></recipe></cookbook>\n",
            ),
        ),
        (
            "cookmate-references",
            "cookmate-references-2000000.xml",
            "Cookmate XML of one ingredient line of 2,000,000 &amp; references",
            lambda path: counted(
                path,
                1,
                lambda i: b"&amp;" * 2_000_000,
                head=b"<cookbook><recipe><title>Amp</title><ingredient><li>",
                tail=b"</li></ingredient></recipe></cookbook>\n",
            ),
        ),
        (
            "cooklang-at",
            "cooklang-at-1000000.cook",
            "Cooklang: one step line of 1,000,000 @",
            lambda path: counted(path, 1, lambda i: b"@" * 1_000_000 + b"\n", head=b">> servings: 2\n\n"),
        ),
        (
            "cooklang-flour",
            "cooklang-flour-2000000.cook",
            "Cooklang: one step line of 2,000,000 @flour{",
            lambda path: counted(path, 1, lambda i: b"@flour{" * 2_000_000 + b"\n", head=b">> servings: 2\n\n"),
        ),
        (
            "cooklang-flour-spaced",
            "cooklang-flour-spaced-2000000.cook",
            "Cooklang: one step line of 2,000,000 @flour{ 1 cup ",
            lambda path: counted(path, 1, lambda i: b"@flour{ 1 cup " * 2_000_000 + b"\n"),
        ),
        (
            "csv-wide-header",
            "csv-header-10000000.csv",
            "CSV: one header line of 10,000,000 columns",
            lambda path: counted(path, 1, lambda i: b",".join([b"a"] * 10_000_000) + b"\n"),
        ),
        (
            "csv-rows",
            "csv-rows-1000000.csv",
            "CSV: a recipe table of 1,000,000 rows",
            lambda path: counted(path, 1_000_000, lambda i: b"Bread %d,1 cup flour,Bake it.\n" % i, head=b"Title,Ingredients,Directions\n"),
        ),
        (
            "recipekeeper-nested-blocks",
            "recipekeeper-nested-blocks.html",
            "a Recipe Keeper page of 100 runs of 150 recipe blocks nested in each other's unclosed sections",
            recipe_keeper_nested_blocks,
        ),
        (
            "html-attributes",
            "html-attributes-1000000.html",
            "HTML: one element with 1,000,000 distinct attributes",
            lambda path: counted(
                path,
                1_000_000,
                lambda i: b' a%d="1"' % i,
                head=b"<!DOCTYPE html>\n<html><head><title>Lemon Tart</title></head><body><h1>Lemon Tart</h1><div",
                tail=b">x</div><h2>Ingredients</h2><ul><li>2 lemons</li><li>100 g sugar</li></ul>"
                b"<h2>Method</h2><ol><li>Mix and bake.</li></ol></body></html>\n",
            ),
        ),
        (
            "html-reopened-font",
            "html-font-60000.html",
            'HTML: 60,000 reopened <font color="...">x<p>, each with another colour',
            lambda path: counted(
                path,
                60_000,
                lambda i: b'<font color="#%06x">x<p>' % (i + 1),
                head=b"<!DOCTYPE html>\n<html><head><title>Lemon Tart</title></head><body><h1>Lemon Tart</h1>\n",
                tail=b"<h2>Ingredients</h2><ul><li>2 lemons</li><li>100 g sugar</li></ul>"
                b"<h2>Method</h2><ol><li>Mix and bake.</li></ol></body></html>\n",
            ),
        ),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--folder", default="/tmp/brindlewick-hostile", help="where the files go (default %(default)s)")
    parser.add_argument("--only", default="", help="a comma-separated list of case names (see --list)")
    parser.add_argument("--list", action="store_true", help="name the cases and stop")
    arguments = parser.parse_args()

    chosen = [name for name in arguments.only.split(",") if name]
    known = {name for name, *_ in cases()}
    unknown = [name for name in chosen if name not in known]
    if unknown:
        parser.error("no such case: " + ", ".join(unknown))
    if arguments.list:
        for name, file_name, what, _ in cases():
            print(f"{name:28} {file_name:40} {what}")
        return 0

    repository = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    folder = os.path.realpath(arguments.folder)
    if folder == repository or folder.startswith(repository + os.sep):
        parser.error("the files are too large for the repository; write them elsewhere")
    os.makedirs(folder, exist_ok=True)
    for name, file_name, what, write in cases():
        if chosen and name not in chosen:
            continue
        path = os.path.join(folder, file_name)
        partial = path + ".partial"
        write(partial)
        os.replace(partial, path)
        print(f"{file_name}: {os.path.getsize(path):,} bytes, {what}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
