#!/usr/bin/env python3
"""Checks the includes of every target the build knows against the layers and the links.

A file may include a header of its own layer or of a lower one, never of a higher one; and a header that
a library lists among its sources only where the including target is that library or links it, directly
or through the libraries it links. Targets, their sources, include folders and links come from CMake's
file API in the build folder (the top-level CMakeLists.txt writes the query), so a folder moved in the
tree needs no change here beyond the table below.

Usage: tools/layercheck.py BUILD_DIR
Prints one line per fault and exits 1 when there is any, 0 otherwise.
"""
import glob
import json
import os
import re
import subprocess
import sys

# The layers, lowest first; a layer is a folder prefix of the source tree, and the longest prefix that
# matches names a file's layer. The prefixes on one line are one layer and may include each other.
# docs/ARCHITECTURE.md ("Layers") shows the same table.
LAYERS = [
    ["app/utils"],
    ["app/platform"],
    ["app/l10n"],
    ["app/theme"],
    ["app/data"],
    ["app/database"],
    ["app/models"],
    ["app/services"],
    ["app/providers"],
    ["app/router"],
    ["app/lifecycle"],
    ["app/ui/layouts"],
    ["app/ui/widgets"],
    ["app/ui/shell"],
    ["app/ui/neighbours"],
    ["app/ui/screens"],
    ["app/root"],
    ["app/main"],
    ["host"],
    ["tests", "bench", "fuzz", "tools"],
]

CODE = (".h", ".hpp", ".cpp", ".cc", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
LINKING = {"EXECUTABLE", "SHARED_LIBRARY", "MODULE_LIBRARY", "STATIC_LIBRARY", "OBJECT_LIBRARY", "INTERFACE_LIBRARY"}
# A program's headers are its own: another program may share one that needs nothing linked.
LIBRARIES = LINKING - {"EXECUTABLE"}


def layer_of(rel):
    """The index of the layer of a path relative to the source folder, or None outside every layer."""
    best, best_len = None, -1
    stem = os.path.splitext(rel)[0]
    for index, prefixes in enumerate(LAYERS):
        for prefix in prefixes:
            if (rel.startswith(prefix + "/") or stem == prefix) and len(prefix) > best_len:
                best, best_len = index, len(prefix)
    return best


def read_codemodel(build_dir):
    reply = os.path.join(build_dir, ".cmake", "api", "v1", "reply")
    indexes = sorted(glob.glob(os.path.join(reply, "index-*.json")))
    if not indexes:
        # A build folder configured before the query existed: generating it again answers the query.
        query = os.path.join(build_dir, ".cmake", "api", "v1", "query", "codemodel-v2")
        os.makedirs(os.path.dirname(query), exist_ok=True)
        open(query, "a").close()
        subprocess.run(["cmake", build_dir], check=True, stdout=subprocess.DEVNULL)
        indexes = sorted(glob.glob(os.path.join(reply, "index-*.json")))
    with open(indexes[-1]) as f:
        index = json.load(f)
    with open(os.path.join(reply, index["reply"]["codemodel-v2"]["jsonFile"])) as f:
        codemodel = json.load(f)
    targets = {}
    for entry in codemodel["configurations"][0]["targets"]:
        with open(os.path.join(reply, entry["jsonFile"])) as f:
            target = json.load(f)
        if target["type"] in LINKING:
            targets[target["id"]] = target
    return codemodel["paths"]["source"], codemodel["paths"]["build"], targets


def linked(targets, target_id):
    """The target and every target it depends on, directly or transitively. An object library's objects
    link into the targets that use it, so what those link counts as linked too."""
    seen, todo = set(), [target_id]
    if targets[target_id]["type"] == "OBJECT_LIBRARY":
        todo += [i for i, t in targets.items() if any(d["id"] == target_id for d in t.get("dependencies", []))]
    while todo:
        current = todo.pop()
        if current in seen:
            continue
        seen.add(current)
        todo.extend(d["id"] for d in targets.get(current, {}).get("dependencies", []))
    return seen


def check(build_dir):
    source_dir, build_root, targets = read_codemodel(build_dir)
    owners = {}
    for target_id, target in targets.items():
        if target["type"] not in LIBRARIES:
            continue
        for source in target.get("sources", []):
            path = os.path.normpath(os.path.join(source_dir, source["path"]))
            owners.setdefault(path, set()).add(target_id)

    def in_tree(path):
        return path.startswith(source_dir + os.sep) and not path.startswith(build_root + os.sep)

    faults = set()
    for target_id, target in sorted(targets.items()):
        folders = [i["path"] for group in target.get("compileGroups", []) for i in group.get("includes", [])]
        reach = linked(targets, target_id)
        # A target that compiles a library's code itself (a test built with a sanitizer) owns its headers.
        own = {os.path.normpath(os.path.join(source_dir, s["path"])) for s in target.get("sources", [])}
        for source in target.get("sources", []):
            path = os.path.normpath(os.path.join(source_dir, source["path"]))
            if not path.endswith(CODE) or not in_tree(path) or not os.path.exists(path):
                continue
            rel = os.path.relpath(path, source_dir)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for quote, name in INCLUDE.findall(text):
                candidates = ([os.path.dirname(path)] if quote == '"' else []) + folders
                header = next((os.path.normpath(os.path.join(c, name)) for c in candidates
                               if os.path.isfile(os.path.join(c, name))), None)
                if header is None or not in_tree(header):
                    continue
                header_rel = os.path.relpath(header, source_dir)
                low, high = layer_of(header_rel), layer_of(rel)
                if low is not None and high is not None and low > high:
                    faults.add(f"{rel}: includes {header_rel} of the higher layer {LAYERS[low][0]}")
                owning = owners.get(header, set())
                if owning and header not in own and not owning & reach:
                    names = ", ".join(sorted(targets[o]["name"] for o in owning))
                    faults.add(f"{rel}: includes {header_rel} of {names}, which {target['name']} does not link")
    return sorted(faults)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    faults = check(os.path.abspath(sys.argv[1]))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
