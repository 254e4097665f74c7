#!/usr/bin/env bash
# Sets up, builds and starts Brindlewick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BRINDLEWICK_BUILD_DIR:-$root/build}"

BRINDLEWICK_BUILD_DIR="$build_dir" "$root/tools/build.sh"
exec "$build_dir/bin/brindlewick" "$@"
