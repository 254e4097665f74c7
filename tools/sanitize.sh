#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/ (or
# $BRINDLEWICK_SANITIZE_BUILD_DIR) and runs CTest tests under it:
#   tools/sanitize.sh [ctest name pattern] [targets...]
# By default the hand-over's tests: the forwarded-input runs, the crash and race loops and the bus
# endpoint, whose peers and program are built with the same sanitizers. A sanitizer finding aborts the
# process it is in, which fails its test. A whole sanitized build takes several minutes on many cores,
# so the README's test command leaves it out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BRINDLEWICK_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
pattern="${1:-^router\.buslinks$}"
shift $(($# < 1 ? $# : 1))
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(buslinks_tests)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEWICK_SANITIZERS=ON \
  -DBRINDLEWICK_BUILD_BENCHMARKS=OFF >/dev/null
ninja -C "$build" "${targets[@]}"
# Qt and the system libraries keep caches until exit, which the leak checker would report as leaks of
# ours; every other finding stops the process at once.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --test-dir "$build" --output-on-failure --no-tests=error -R "$pattern"
