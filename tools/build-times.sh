#!/usr/bin/env bash
# Measures a clean build of the whole tree (program, tests, benchmarks): configures and builds into a
# scratch folder with ccache off, then prints the wall and CPU time and the slowest steps of .ninja_log.
# Usage: tools/build-times.sh [-j N] [--keep] [--top N] [extra CMake configure arguments...]
# The figures are only comparable between runs on the same machine with the same number of jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

jobs="$(nproc)"
keep=0
top=10
configure_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="$2"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    --keep) keep=1; shift ;;
    --top) top="$2"; shift 2 ;;
    *) configure_args+=("$1"); shift ;;
  esac
done

"$root/tools/setup-debian.sh"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/brindlewick-build-times.XXXXXX")"
if [ "$keep" -eq 0 ]; then
  trap 'rm -rf "$scratch"' EXIT
fi

export CCACHE_DISABLE=1
times_file="$scratch/times"

# bash's `times` reports the CPU time of this shell's finished children, which is every compiler and
# linker the build ran; /usr/bin/time is not part of a minimal Debian.
run_timed() {
  local label="$1"
  shift
  local start end
  start=$(date +%s.%N)
  (
    status=0
    "$@" >"$scratch/$label.log" 2>&1 || status=$?
    times >"$scratch/$label.times"
    exit "$status"
  ) || {
    echo "The $label step failed; its output:" >&2
    tail -n 50 "$scratch/$label.log" >&2
    exit 1
  }
  end=$(date +%s.%N)
  echo "$label $start $end" >>"$times_file"
}

run_timed configure cmake -S "$root" -B "$scratch/build" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER= "${configure_args[@]}"
run_timed build cmake --build "$scratch/build" -j "$jobs"

# `times` prints two lines: the shell's own user/system time, then its children's.
cpu_seconds() {
  sed -n 2p "$1" | awk '{
    total = 0
    for (i = 1; i <= 2; ++i) {
      n = split($i, part, /[ms]/)
      total += part[1] * 60 + part[2]
    }
    printf "%.1f", total
  }'
}

echo "Clean build of $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo 'the work tree') with $jobs jobs on $(nproc) cores"
while read -r label start end; do
  printf '  %-9s wall %7.1f s   cpu %8.1f s\n' "$label" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" "$(cpu_seconds "$scratch/$label.times")"
done <"$times_file"

echo "Slowest $top steps (.ninja_log, wall seconds each):"
# .ninja_log: start ms, end ms, restat mtime, output, command hash; a step that writes several outputs
# appears once per output with the same times, so keep the first output of each command.
awk -F'\t' 'NR > 1 && !seen[$5]++ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$scratch/build/.ninja_log" |
  sort -rn | sed -n "1,${top}p"

if [ "$keep" -eq 1 ]; then
  echo "The build is kept in $scratch/build"
fi
