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

# The tests leave cores idle while the Qt Quick tests wait on their sheets, banners and frames, so the
# benchmarks build beside them and the QML lint runs after that build (one ninja at a time in the build
# folder); any of the three failing fails the run.
status=0
{
  cmake --build "$build_dir" --target brindlewick_benchmarks
  BRINDLEWICK_BUILD_DIR="$build_dir" "$root/tools/qmllint.sh"
} >"$side_log" 2>&1 &
side=$!
# The robot's journeys (tests/e2e) use the program through a real window: an X server of their own on a
# free display, with OpenGL through Mesa as on a desktop without a graphics card, ended with the run.
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$side_log" "$install_log" "$display_file"' EXIT
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$display_file" ]; then
  echo "test.sh: the X server for the end-to-end journeys did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$display_file")"

# Twice as many tests as cores run at once: most Qt Quick tests spend their time waiting for frames,
# sheets and timers rather than computing, and one job per core left the cores a third idle.
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$((2 * $(nproc)))" || status=1
wait "$side" || status=1
cat "$side_log"
exit "$status"
