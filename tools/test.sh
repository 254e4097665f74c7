#!/usr/bin/env bash
# Sets up, builds everything (the program, the tests and the benchmarks), lints the QML and runs every
# test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BRINDLEWICK_BUILD_DIR:-$root/build}"
setup="$root/tools/setup-debian.sh"

side_log="$(mktemp)"
install_log="$(mktemp)"
trap 'rm -f "$side_log" "$install_log"' EXIT

# The packages that only running needs (fonts, photo formats, X) install while the build runs, which
# needs none of them: about a quarter of the set-up's time (13 of 50 s, from apt's cache). sudo asks for its
# password here rather than in the background.
install=
if ! "$setup" run --check; then
  [ "$(id -u)" -eq 0 ] || sudo -v
  "$setup" build
  "$setup" run >"$install_log" 2>&1 &
  install=$!
fi
BRINDLEWICK_PACKAGES=build BRINDLEWICK_BUILD_DIR="$build_dir" "$root/tools/build.sh" "$@"
if [ -n "$install" ] && ! wait "$install"; then
  cat "$install_log" >&2
  echo "test.sh: installing the packages the tests run with failed" >&2
  exit 1
fi

# The Windows host cross-builds and runs its tests under Wine (on an X server of its own) beside the
# rest; its output comes at the end, in build/windows-host.log as well.
windows_log="$build_dir/windows-host.log"
BRINDLEWICK_BUILD_DIR="$build_dir" "$root/tools/build-windows-host.sh" --test >"$windows_log" 2>&1 &
windows=$!

# The tests leave cores idle while the Qt Quick tests wait on their sheets, banners and frames, so the
# benchmarks build beside them and the QML lint runs after that build (one ninja at a time in the build
# folder); any of the three failing fails the run.
status=0
{
  cmake --build "$build_dir" --target brindlewick_benchmarks
  BRINDLEWICK_BUILD_DIR="$build_dir" "$root/tools/qmllint.sh"
} >"$side_log" 2>&1 &
side=$!
# The robot's journeys (tests/e2e) use the program through a real window, with OpenGL through Mesa as on
# a desktop without a graphics card. Each journey running has an X server of its own: on a shared one the
# programs take the keyboard focus from each other as their windows open, and a key meant for one sheet
# lands nowhere. CTest hands the servers out as a resource; each starts on a free display and ends with
# the run.
jobs="$((2 * $(nproc)))"
servers="$(( (jobs + 1) / 2 ))"
display_dir="$(mktemp -d)"
xservers=()
trap 'kill "${xservers[@]}" 2>/dev/null || true; rm -rf "$side_log" "$install_log" "$display_dir"' EXIT
for n in $(seq "$servers"); do
  Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$display_dir/$n" 2>/dev/null &
  xservers+=("$!")
done
displays=()
for n in $(seq "$servers"); do
  for _ in $(seq 100); do
    [ -s "$display_dir/$n" ] && break
    kill -0 "${xservers[$((n - 1))]}" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$display_dir/$n" ]; then
    echo "test.sh: an X server for the end-to-end journeys did not start" >&2
    exit 1
  fi
  displays+=("$(head -n 1 "$display_dir/$n")")
done
# A journey run by hand, or without the resource file, uses the first server.
export DISPLAY=":${displays[0]}"
resources="$display_dir/resources.json"
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": ['
  for i in "${!displays[@]}"; do
    [ "$i" -eq 0 ] || printf ', '
    printf '{"id": "x%s", "slots": 1}' "${displays[$i]}"
  done
  printf ']}]}\n'
} >"$resources"

# Twice as many tests as cores run at once: most Qt Quick tests spend their time waiting for frames,
# sheets and timers rather than computing, and one job per core left the cores a third idle.
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$jobs" --resource-spec-file "$resources" || status=1
wait "$side" || status=1
cat "$side_log"
if ! wait "$windows"; then
  status=1
  echo "test.sh: the Windows host's build or tests failed" >&2
fi
cat "$windows_log"
exit "$status"
