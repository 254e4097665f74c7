#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $BRINDLEWICK_BUILD_DIR).
# Extra arguments go to the CMake configure step, e.g. -DBRINDLEWICK_SANITIZERS=ON.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BRINDLEWICK_BUILD_DIR:-$root/build}"

"$root/tools/setup-debian.sh"
cmake -S "$root" -B "$build_dir" -G Ninja "$@"
cmake --build "$build_dir"
