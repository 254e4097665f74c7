#!/usr/bin/env bash
# Sets up, builds everything (the program, the tests and the benchmarks), lints the QML and runs every
# test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BRINDLEWICK_BUILD_DIR:-$root/build}"

BRINDLEWICK_BUILD_DIR="$build_dir" "$root/tools/build.sh" "$@"
# The QML lint runs beside the tests (it is one process) and prints when they are done; either
# failing fails the run.
status=0
lint_log="$(mktemp)"
trap 'rm -f "$lint_log"' EXIT
BRINDLEWICK_BUILD_DIR="$build_dir" "$root/tools/qmllint.sh" >"$lint_log" 2>&1 &
lint=$!
# Twice as many tests as cores run at once: most Qt Quick tests spend their time waiting for frames,
# sheets and timers rather than computing, and one job per core left the cores a third idle.
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$((2 * $(nproc)))" || status=1
wait "$lint" || status=1
cat "$lint_log"
exit "$status"
