#!/usr/bin/env python3
"""Builds the archive fixtures of the file import tests from the text sources beside them.

Every archive and packed file under tests/fixtures/files/ that is not plain text is made here, from the
folders in tests/fixtures/files/sources/ and the table below, byte for byte the same on every run:
fixed entry times and attributes, entries in the table's order, and pictures drawn by this script. So
nothing opaque is committed without the recipe that made it.

  tools/build_file_fixtures.py            writes the fixtures
  tools/build_file_fixtures.py --check    fails, naming them, when a committed fixture differs from
                                          what the sources make (CTest runs this)
"""

import argparse
import base64
import gzip
import io
import json
import pathlib
import struct
import sys
import tempfile
import zipfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = ROOT / "tests" / "fixtures" / "files"
SOURCES = FIXTURES / "sources"
IMAGES = ROOT / "tests" / "fixtures" / "images"

# Every entry carries the same time and Unix attributes, so that a rebuild changes no byte.
ENTRY_TIME = (2026, 3, 1, 12, 0, 0)
FILE_ATTRIBUTES = (0o100644 << 16)
FOLDER_ATTRIBUTES = (0o040755 << 16) | 0x10


def png(width, height, seed):
    """A real PNG picture: a colour gradient with a little noise from a fixed seed, so that it does
    not compress to nothing (the readers tell pictures over 1024 bytes from icons)."""
    state = seed
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter: none
        for x in range(width):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            noise = (state >> 16) & 0x1F
            rows += bytes(((x * 255 // max(1, width - 1)) ^ noise, (y * 255 // max(1, height - 1)) ^ noise, (seed * 37 + noise) & 0xFF))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def jpeg(note=b""):
    """A real JPEG photo from the image fixtures, with a comment segment after its application
    segments that makes it larger than 1024 bytes: the archive readers take smaller pictures for icons.
    A note added to the comment makes another photo of the same picture."""
    photo = (IMAGES / "orientation6.jpg").read_bytes()
    at = 2
    while photo[at] == 0xFF and 0xE0 <= photo[at + 1] <= 0xEF:
        at += 2 + struct.unpack(">H", photo[at + 2 : at + 4])[0]
    comment = b"A photo of the file import fixtures, made by tools/build_file_fixtures.py. " * 6 + note
    return photo[:at] + b"\xff\xfe" + struct.pack(">H", len(comment) + 2) + comment + photo[at:]


def source(archive, path):
    return (SOURCES / archive / path).read_bytes()


def paprika_json(archive, path, photo=None):
    """A Paprika recipe object; a picture given goes inline as its photo_data, as Paprika writes it."""
    recipe = json.loads(source(archive, path))
    if photo is not None:
        recipe["photo_data"] = base64.b64encode(photo).decode("ascii")
    return json.dumps(recipe, ensure_ascii=False, indent=2).encode("utf-8")


def gzipped(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def raw_deflate(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()


def cut_in_half(data):
    return data[: len(data) // 2]


class Entry:
    """One archive entry: its name, its bytes, and whether the archive stores or deflates them."""

    def __init__(self, name, data, stored=False):
        self.name = name
        self.data = data
        self.stored = stored


def folder(name):
    return Entry(name.rstrip("/") + "/", None)


def zip_of(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for entry in entries:
            info = zipfile.ZipInfo(entry.name, date_time=ENTRY_TIME)
            info.create_system = 3
            if entry.data is None:
                info.external_attr = FOLDER_ATTRIBUTES
                info.compress_type = zipfile.ZIP_STORED
                archive.writestr(info, b"")
            else:
                info.external_attr = FILE_ATTRIBUTES
                info.compress_type = zipfile.ZIP_STORED if entry.stored else zipfile.ZIP_DEFLATED
                archive.writestr(info, entry.data, compresslevel=6)
    return buffer.getvalue()


def files_of(archive, paths):
    """Entries for source files of an archive's folder, under the same names."""
    return [Entry(path, source(archive, path)) for path in paths]


def paprika_export():
    name = "paprika-export.paprikarecipes"
    return [
        # Paprika's own form: each recipe gzip-packed, the archive storing it as it is.
        Entry("Lemon Tart.paprikarecipe", gzipped(paprika_json(name, "Lemon Tart.json")), stored=True),
        Entry("Chicken Stew.paprikarecipe", gzipped(paprika_json(name, "Chicken Stew.json", png(24, 24, 3))), stored=True),
        # Older exports and other tools: plain JSON, and raw deflate without a gzip header.
        Entry("Green Salad.paprikarecipe", paprika_json(name, "Green Salad.json")),
        Entry("Spiced Bread.paprikarecipe", raw_deflate(paprika_json(name, "Spiced Bread.json")), stored=True),
        # A recipe cut off in the middle of its gzip member: named, the others still read.
        Entry("Broken Biscuits.paprikarecipe", cut_in_half(gzipped(paprika_json(name, "Chicken Stew.json"))), stored=True),
        Entry("photos/lemon tart.JPG", jpeg(), stored=True),
    ]


def mela_export():
    name = "mela-export.melarecipes"
    return [
        Entry("pea-soup.melarecipe", source(name, "pea-soup.json")),
        Entry("flatbread.melarecipe", gzipped(source(name, "flatbread.json")), stored=True),
        Entry("no-title.melarecipe", source(name, "no-title.json")),
    ]


def cookmate_photos():
    name = "cookmate-photos.mcb"
    return files_of(name, ["cookbook.xml", "drinks.xml"]) + [folder("images"), Entry("images/plum-crumble.png", png(40, 30, 5), stored=True)]


def living_cookbook_archive():
    name = "livingcookbook-archive.fdxz"
    return files_of(name, ["data.xml", "second.fdx"]) + [folder("images"), Entry("images/primavera.png", png(40, 30, 7), stored=True)]


def living_cookbook_hixz():
    """The archive shape of the program's versions 3 and 4: a hixz document as Data.xml and the pictures
    in Images/ under the numbered names the document gives."""
    name = "livingcookbook-hixz.fdxz"
    return files_of(name, ["Data.xml"]) + [
        folder("Images"),
        Entry("Images/ImageFile1.JPG", jpeg(b"The pie."), stored=True),
        Entry("Images/ImageFile2.JPG", jpeg(b"The source of the posset."), stored=True),
    ]


def recipe_keeper_archive():
    name = "recipekeeper-archive.zip"
    return [
        folder("recipes"),
        Entry("recipes/recipes.html", source(name, "recipes/recipes.html")),
        folder("recipes/images"),
        Entry("recipes/images/banana-bread.png", png(32, 32, 11), stored=True),
    ]


def mastercook_photo():
    name = "mastercook-photo.mz2"
    return [
        folder("Plum Tart"),
        Entry("Plum Tart/Plum Tart.mx2", source(name, "Plum Tart/Plum Tart.mx2")),
        Entry("Plum Tart/Images/plum tart.jpg", jpeg()),
        # The resource fork a Mac adds beside every file: a picture name that is no picture.
        Entry("__MACOSX/Plum Tart/Images/._plum tart.jpg", bytes(2048)),
    ]


def generic_folders():
    name = "generic-folders.zip"
    paths = [
        "Export/Desserts/Cakes/lemon-drizzle.txt",
        "Desserts/rice-pudding.txt",
        "Desserts/flapjacks.cook",
        "main_dishes/beef-stew.md",
        "README.txt",
        "readme",
        "readme-first.txt",
        "__MACOSX/._lemon-drizzle.txt",
        "notes.rtf",
    ]
    folders = [folder(path) for path in ["Export", "Export/Desserts", "Export/Desserts/Cakes", "Desserts", "main_dishes", "__MACOSX"]]
    return folders + files_of(name, paths)


def generic_photo():
    name = "generic-photo.zip"
    return files_of(name, ["omelette.txt"]) + [Entry("omelette.png", png(48, 32, 13), stored=True)]


def generic_nested():
    name = "generic-nested.zip"
    deep = zip_of([Entry("too-deep.txt", source(name, "deep/too-deep.txt"))])
    inner = zip_of([Entry("scones.txt", source(name, "inner/scones.txt")), Entry("deep.zip", deep, stored=True)])
    return [Entry("shortbread.txt", source(name, "outer/shortbread.txt")), Entry("inner.zip", inner, stored=True)]


def own_backup():
    name = "own-backup.zip"
    return files_of(name, ["manifest.json", "data.json"]) + [folder("images"), Entry("images/recipe_1.png", png(16, 16, 17), stored=True)]


# Each fixture: its file name under tests/fixtures/files/ and how its bytes are made.
FIXTURES_TABLE = {
    "paprika-export.paprikarecipes": lambda: zip_of(paprika_export()),
    "paprika-single.paprikarecipe": lambda: gzipped(paprika_json("single", "paprika-porridge.json")),
    "mela-export.melarecipes": lambda: zip_of(mela_export()),
    "mela-single.melarecipe": lambda: gzipped(source("single", "mela-risotto.json")),
    "cookmate-photos.mcb": lambda: zip_of(cookmate_photos()),
    "livingcookbook-archive.fdxz": lambda: zip_of(living_cookbook_archive()),
    "livingcookbook-hixz.fdxz": lambda: zip_of(living_cookbook_hixz()),
    "recipekeeper-archive.zip": lambda: zip_of(recipe_keeper_archive()),
    "mastercook-photo.mz2": lambda: zip_of(mastercook_photo()),
    "generic-folders.zip": lambda: zip_of(generic_folders()),
    "generic-photo.zip": lambda: zip_of(generic_photo()),
    "generic-nested.zip": lambda: zip_of(generic_nested()),
    "own-backup.zip": lambda: zip_of(own_backup()),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare the committed fixtures with a fresh build instead of writing them")
    arguments = parser.parse_args()

    differing = []
    for name, make in FIXTURES_TABLE.items():
        data = make()
        target = FIXTURES / name
        if arguments.check:
            if not target.is_file() or target.read_bytes() != data:
                differing.append(name)
        elif not target.is_file() or target.read_bytes() != data:
            target.write_bytes(data)
            print(f"wrote {target.relative_to(ROOT)}")
    if differing:
        print("These fixtures differ from what their sources make; run tools/build_file_fixtures.py:", file=sys.stderr)
        for name in differing:
            print(f"  tests/fixtures/files/{name}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
