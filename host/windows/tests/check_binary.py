#!/usr/bin/env python3
"""Checks the built Windows program: a 64-bit GUI executable with exactly one export, the icon group 101
with one 48 x 48 PNG image, the manifest, and the version resource's values.

Usage: check_binary.py brindlewick.exe"""
import shutil
import struct
import subprocess
import sys

faults = []


def check(condition, fault):
    if not condition:
        faults.append(fault)


def run(*command):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout


def resource(exe, kind, name=None):
    command = ["wrestool", "-x", "--raw", f"--type={kind}"]
    if name is not None:
        command.append(f"--name={name}")
    return run(*command, exe)


def utf16(text):
    return text.encode("utf-16-le")


def version_string(block, key):
    """The value of a key of the version resource's string table (keys and values are zero-ended
    UTF-16, the value aligned to four bytes)."""
    at = block.find(utf16(key) + b"\0\0")
    if at < 0:
        return None
    at += len(utf16(key)) + 2
    while at % 4:
        at += 1
    end = at
    while end + 1 < len(block) and block[end:end + 2] != b"\0\0":
        end += 2
    return block[at:end].decode("utf-16-le")


def main():
    exe = sys.argv[1]
    for tool in ("x86_64-w64-mingw32-objdump", "wrestool"):
        if shutil.which(tool) is None:
            sys.exit(f"check_binary: {tool} is missing (tools/setup-debian.sh installs it)")

    headers = run("x86_64-w64-mingw32-objdump", "-p", exe).decode()
    check("Magic\t\t\t020b\t(PE32+)" in headers, "not a 64-bit (PE32+) executable")
    check("Subsystem\t\t00000002\t(Windows GUI)" in headers, "not a Windows GUI program")
    exports = []
    if "[Ordinal/Name Pointer] Table" in headers:
        table = headers.split("[Ordinal/Name Pointer] Table", 1)[1]
        for line in table.splitlines()[1:]:
            if not line.strip():
                break
            exports.append(line.split("]", 1)[1].strip())
    check(exports == ["CloudCorePluginRegisterWithRegistrar"], f"exports {exports}, not the one registration entry")

    group = resource(exe, 14, 101)
    check(len(group) >= 6, "no icon group 101")
    if len(group) >= 6:
        _, kind, count = struct.unpack("<HHH", group[:6])
        check(kind == 1 and count == 1, f"icon group 101 holds {count} images")
        if count == 1 and len(group) >= 20:
            width, height, _, _, _, bits, size, image_id = struct.unpack("<BBBBHHIH", group[6:20])
            check((width, height, bits) == (48, 48, 32), f"the icon image is {width} x {height} at {bits} bits")
            image = resource(exe, 3, image_id)
            check(image[:8] == b"\x89PNG\r\n\x1a\n", "the icon image is not stored as PNG")
            if image[:8] == b"\x89PNG\r\n\x1a\n":
                check(struct.unpack(">II", image[16:24]) == (48, 48), "the PNG picture is not 48 x 48")
            check(size == len(image), "the icon group gives the wrong image size")

    manifest = resource(exe, 24).decode("utf-8", "replace")
    for needle in ('level="asInvoker"', 'uiAccess="false"', ">PerMonitorV2<",
                   'Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"'):
        check(needle in manifest, f"the manifest lacks {needle}")

    version = resource(exe, 16, 1)
    fixed = version.find(struct.pack("<I", 0xFEEF04BD))
    check(fixed >= 0, "the version resource has no fixed part")
    if fixed >= 0:
        file_ms, file_ls, product_ms, product_ls = struct.unpack("<IIII", version[fixed + 8:fixed + 24])
        numbers = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        check(numbers(file_ms, file_ls) == (2, 1, 1, 65), f"file version {numbers(file_ms, file_ls)}")
        check(numbers(product_ms, product_ls) == (2, 1, 1, 65), f"product version {numbers(product_ms, product_ls)}")
    expected = {
        "FileVersion": "2.1.1+65",
        "ProductVersion": "2.1.1+65",
        "FileDescription": "Brindlewick",
        "ProductName": "Brindlewick",
        "CompanyName": "Kestrane",
        "InternalName": "brindlewick",
        "OriginalFilename": "brindlewick.exe",
    }
    for key, value in expected.items():
        found = version_string(version, key)
        check(found == value, f"{key} is {found!r}, not {value!r}")
    check(utf16("040904e4") in version, "no string table 040904e4")
    translation = version.find(utf16("Translation"))
    check(translation >= 0 and b"\x09\x04\xe4\x04" in version[translation:translation + 40],
          "the translation is not 0409 with code page 1252")

    for fault in faults:
        print(f"check_binary: {fault}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
