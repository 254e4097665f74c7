#!/usr/bin/env bash
# Sets up, builds everything (the program, the tests and the benchmarks), lints the QML and runs every
# test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BRINDLEWICK_BUILD_DIR:-$root/build}"

BRINDLEWICK_BUILD_DIR="$build_dir" "$root/tools/build.sh" "$@"
# The tests leave cores idle while the Qt Quick tests wait on their sheets, banners and frames, so the
# benchmarks build beside them and the QML lint runs after that build (one ninja at a time in the build
# folder); any of the three failing fails the run.
status=0
side_log="$(mktemp)"
trap 'rm -f "$side_log"' EXIT
{
  cmake --build "$build_dir" --target brindlewick_benchmarks
  BRINDLEWICK_BUILD_DIR="$build_dir" "$root/tools/qmllint.sh"
} >"$side_log" 2>&1 &
side=$!
# Twice as many tests as cores run at once: most Qt Quick tests spend their time waiting for frames,
# sheets and timers rather than computing, and one job per core left the cores a third idle.
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$((2 * $(nproc)))" || status=1
wait "$side" || status=1
cat "$side_log"
exit "$status"
