#!/usr/bin/env bash
# Sets up, builds everything (the program, the tests and the benchmarks), lints the QML and runs every
# test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BRINDLEWICK_BUILD_DIR:-$root/build}"

BRINDLEWICK_BUILD_DIR="$build_dir" "$root/tools/build.sh" "$@"
# The QML lint and the tests both run, and either failing fails the run.
status=0
BRINDLEWICK_BUILD_DIR="$build_dir" "$root/tools/qmllint.sh" || status=1
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$(nproc)" || status=1
exit "$status"
