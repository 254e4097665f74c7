#!/usr/bin/env bash
# Runs one fuzz target for a while (docs/ARCHITECTURE.md, "Fuzzing"):
#   tools/fuzz.sh <target> [seconds] [more arguments for the fuzzer]
# With a libFuzzer build in build-fuzz/ (or $BRINDLEWICK_FUZZ_BUILD_DIR) it runs the coverage-guided
# program over the seeds and the recorded crashes, keeping what it learns in a corpus folder of the
# build tree; otherwise it runs the GCC build's driver from build/ (or $BRINDLEWICK_BUILD_DIR).
# An input over 10 s counts as a failure, and a run stops at 2 GB of memory.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ $# -lt 1 ]]; then
  echo "usage: $0 <target> [seconds] [more arguments]" >&2
  echo "targets: $(cd "$root/fuzz" && ls *_fuzz.cpp | sed 's/_fuzz.cpp//' | tr '\n' ' ')" >&2
  exit 2
fi
target="$1"
seconds="${2:-600}"
shift $(($# < 2 ? $# : 2))

fuzz_build="${BRINDLEWICK_FUZZ_BUILD_DIR:-$root/build-fuzz}"
gcc_build="${BRINDLEWICK_BUILD_DIR:-$root/build}"
fixtures="$root/tests/fixtures/fuzz/$target"

if [[ -x "$fuzz_build/fuzz/fuzz_$target" ]]; then
  # The longest input the target is made for (fuzz/CMakeLists.txt, MAX_LEN).
  max_len="$(cat "$fuzz_build/fuzz/fuzz_$target.max_len" 2>/dev/null || echo 65536)"
  corpus="$fuzz_build/fuzz/corpus/$target"
  artifacts="$fuzz_build/fuzz/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  inputs=("$corpus" "$fuzz_build/fuzz/seeds/$target")
  [[ -d "$fixtures" ]] && inputs+=("$fixtures")
  exec "$fuzz_build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "${inputs[@]}"
elif [[ -x "$gcc_build/fuzz/fuzz_$target" ]]; then
  exec "$gcc_build/fuzz/fuzz_$target" --seconds="$seconds" --timeout=10 --artifacts="$gcc_build/fuzz/artifacts" "$@"
else
  echo "$0: no fuzz_$target in $fuzz_build/fuzz or $gcc_build/fuzz; build it first" >&2
  exit 1
fi
