#!/usr/bin/env bash
# Measures a clean build of the whole tree (program, tests, benchmarks): configures and builds into a
# scratch folder with ccache off, then prints the wall and CPU time, the compile and link steps that took
# the most CPU time and the slowest steps of .ninja_log.
# Usage: tools/build-times.sh [-j N] [--keep] [--top N] [--baseline] [extra CMake configure arguments...]
# --baseline builds the same sources the way the tree was built before its build work: GCC, one unit per
# file, no precompiled headers, test code at the build type's flags, full debug information, the QML's
# bindings as C++ and the GNU linker. Only what a setting can turn back is turned back (moc still runs
# only where it is needed), so the baseline is, if anything, cheaper than the old build was.
# e.g. tools/build-times.sh -j 3 -DCMAKE_CXX_COMPILER=g++ for a GCC build (clang is the default).
# The figures are only comparable between runs on the same machine with the same number of jobs. On a
# machine that other work shares, the wall times of the steps grow with the load and their CPU times
# hardly do, so the CPU figures are the ones to compare.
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
    --baseline)
      configure_args+=(-DCMAKE_CXX_COMPILER=g++ -DBRINDLEWICK_UNITY_BUILD=OFF -DBRINDLEWICK_PRECOMPILED_HEADERS=OFF
        -DBRINDLEWICK_LIGHT_TEST_CODE=OFF -DBRINDLEWICK_FULL_DEBUG_INFO=ON -DBRINDLEWICK_QML_NATIVE_CODE=ON
        -DBRINDLEWICK_USE_LLD=OFF)
      shift ;;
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
steps_file="$scratch/steps"

# Every compile and link runs through this launcher, which writes the step's CPU seconds (user and
# system time) and its output file to one line of $steps_file.
cat >"$scratch/step" <<'STEP'
#!/usr/bin/env bash
output=
previous=
for argument in "$@"; do
  [ "$previous" = -o ] && output="$argument"
  previous="$argument"
done
# The step's own output goes where it would have gone; only the report of `time` is caught.
exec 3>&1 4>&2
TIMEFORMAT='%3U %3S'
status=0
cpu=$( { time "$@" 1>&3 2>&4; } 2>&1 ) || status=$?
printf '%s\t%s\n' "$(awk '{ printf "%.1f", $1 + $2 }' <<<"$cpu")" "${output#"$PWD"/}" >>"$BRINDLEWICK_STEPS_FILE"
exit "$status"
STEP
chmod +x "$scratch/step"
export BRINDLEWICK_STEPS_FILE="$steps_file"
: >"$steps_file"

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

run_timed configure cmake -S "$root" -B "$scratch/build" -G Ninja "-DCMAKE_CXX_COMPILER_LAUNCHER=$scratch/step" \
  "-DCMAKE_CXX_LINKER_LAUNCHER=$scratch/step" "${configure_args[@]}"
# The benchmarks are outside the default target (tools/test.sh builds them beside the tests); the
# measurement takes them in.
run_timed build cmake --build "$scratch/build" -j "$jobs" --target all brindlewick_benchmarks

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
# The same, user and system time apart.
cpu_split() {
  sed -n 2p "$1" | awk '{
    for (i = 1; i <= 2; ++i) {
      n = split($i, part, /[ms]/)
      t[i] = part[1] * 60 + part[2]
    }
    printf "user %.1f s, system %.1f s", t[1], t[2]
  }'
}

# The compiler CMake settled on: named in the cache when given on the command line, else only in the
# compiler's own settings file.
compiler="$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$scratch"/build/CMakeFiles/*/CMakeCXXCompiler.cmake | head -n 1)"
echo "Clean build of $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo 'the work tree') with $jobs jobs on $(nproc) cores, $("$compiler" --version | head -n 1)"
while read -r label start end; do
  printf '  %-9s wall %7.1f s   cpu %8.1f s (%s)\n' "$label" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" \
    "$(cpu_seconds "$scratch/$label.times")" "$(cpu_split "$scratch/$label.times")"
done <"$times_file"
awk -F'\t' '{ total += $1; if ($2 ~ /\.(o|pch)$/) { compile += $1; ++units } else { link += $1; ++links } }
  END { printf "  of that: %d compile steps %.1f s cpu, %d link steps %.1f s cpu, the rest (moc, QML, archives) %.1f s\n", units, compile, links, link, '"$(cpu_seconds "$scratch/build.times")"' - total }' "$steps_file"

echo "The $top compile and link steps with the most CPU time (seconds each):"
sort -rn "$steps_file" | sed -n "1,${top}p" | awk -F'\t' '{ printf "%8.1f  %s\n", $1, $2 }'

echo "Slowest $top steps (.ninja_log, wall seconds each):"
# .ninja_log: start ms, end ms, restat mtime, output, command hash; a step that writes several outputs
# appears once per output with the same times, so keep the first output of each command.
awk -F'\t' 'NR > 1 && !seen[$5]++ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$scratch/build/.ninja_log" |
  sort -rn | sed -n "1,${top}p"

if [ "$keep" -eq 1 ]; then
  echo "The build is kept in $scratch/build"
fi
