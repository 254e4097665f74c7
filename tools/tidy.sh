#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the C++ files of app/ and host/, in parallel, with the
# build's compile_commands.json; fails on any finding. The build folder must be built (the files that moc
# and the catalogue generate are read).
# Usage: tools/tidy.sh [file regex]   (BRINDLEWICK_BUILD_DIR, build/ by default; TIDY_JOBS, the cores)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BRINDLEWICK_BUILD_DIR:-$root/build}"
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "tidy.sh: no compile_commands.json in $build_dir; configure and build first" >&2
  exit 2
fi
# The build compiles most files in unity units, and compile_commands.json names those units: clang-tidy
# reads each unit of app/ and host/ once (and the files built on their own), and reports what it finds in
# our files, never in the build folder's generated ones.
# The units reuse precompiled headers that another target makes with its own include folders;
# clang-tidy reads the units without them, from a copy of the database that leaves them out.
database="$(mktemp -d)"
trap 'rm -rf "$database"' EXIT
python3 - "$build_dir/compile_commands.json" "$database/compile_commands.json" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
pch = re.compile(r" -Xclang -include(-pch)? -Xclang \S+cmake_pch\.hxx(\.pch)?")
for entry in entries:
    entry["command"] = pch.sub("", entry["command"])
json.dump(entries, open(sys.argv[2], "w"))
PY
files="${1:-^($root/(app|host)/.*\.cpp|$build_dir/(app|host)/.*/Unity/unity_[0-9]+_cxx\.cxx)$}"
run-clang-tidy -quiet -p "$database" -j "${TIDY_JOBS:-$(nproc)}" -header-filter "^$root/(app|host)/" "$files"
