#!/usr/bin/env python3
"""Draws the executable's icon: the program's SVG icon at 48 x 48 through the build's own renderer, and
that one PNG picture as the single image of an icon file, as Windows reads it from Vista on.

Usage: make_icon.py ICON.svg SVGRENDER WORK_FOLDER ICON.ico"""
import os
import re
import struct
import subprocess
import sys

SIZE = 48


def main():
    svg_path, renderer, work, target = sys.argv[1:5]
    with open(svg_path, encoding="utf-8") as f:
        svg = f.read()
    # The renderer draws at the size the picture declares; the view box keeps the drawing whole.
    sized, count = re.subn(r'(<svg\b[^>]*?)\swidth="[^"]*"\s+height="[^"]*"',
                           rf'\1 width="{SIZE}" height="{SIZE}"', svg, count=1)
    if count != 1:
        sys.exit(f"make_icon: {svg_path} declares no width and height")
    os.makedirs(work, exist_ok=True)
    sized_path = os.path.join(work, f"icon{SIZE}.svg")
    png_path = os.path.join(work, f"icon{SIZE}.png")
    with open(sized_path, "w", encoding="utf-8") as f:
        f.write(sized)
    subprocess.run([renderer, sized_path, png_path], check=True,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    with open(png_path, "rb") as f:
        png = f.read()
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        sys.exit(f"make_icon: {png_path} is not a PNG picture")
    width, height, depth, colour = struct.unpack(">IIBB", png[16:26])
    if (width, height) != (SIZE, SIZE) or (depth, colour) != (8, 6):
        sys.exit(f"make_icon: the picture is {width} x {height}, depth {depth}, colour type {colour}")
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(png), 6 + 16)
    with open(target, "wb") as f:
        f.write(header + entry + png)


if __name__ == "__main__":
    main()
