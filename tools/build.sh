#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $BRINDLEWICK_BUILD_DIR).
# Extra arguments go to the CMake configure step, e.g. -DBRINDLEWICK_SANITIZERS=ON.
# BRINDLEWICK_PACKAGES names the group of packages to install first (tools/setup-debian.sh; all by
# default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BRINDLEWICK_BUILD_DIR:-$root/build}"

"$root/tools/setup-debian.sh" "${BRINDLEWICK_PACKAGES:-all}"
# The layer check reads the build's targets from CMake's file API, which answers a query that exists
# before the configure step.
mkdir -p "$build_dir/.cmake/api/v1/query"
touch "$build_dir/.cmake/api/v1/query/codemodel-v2"
cmake -S "$root" -B "$build_dir" -G Ninja "$@"
cmake --build "$build_dir"
