#!/usr/bin/env python3
"""Checks that every JSON file of a folder is byte for byte json.dumps(indent=2, ensure_ascii=False)
of its own parse, so that the program's documents read the same in any JSON tool."""
import json
import pathlib
import sys


def main() -> int:
    folder = pathlib.Path(sys.argv[1])
    files = sorted(folder.glob("*.json"))
    if not files:
        print(f"no JSON files in {folder}")
        return 1
    failed = False
    for path in files:
        text = path.read_bytes().decode("utf-8")
        again = json.dumps(json.loads(text), indent=2, ensure_ascii=False)
        if again != text:
            failed = True
            for number, (mine, theirs) in enumerate(zip(text.splitlines(), again.splitlines()), start=1):
                if mine != theirs:
                    print(f"{path.name}:{number}: {mine!r} != {theirs!r}")
                    break
            else:
                print(f"{path.name}: differs in length or final line break")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
