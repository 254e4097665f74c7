#!/usr/bin/env bash
# Cross-builds the Windows host program (host/windows) with mingw-w64 into build/windows-host (or
# $BRINDLEWICK_BUILD_DIR/windows-host), with its tests; with --test it then runs those tests, the ones
# under Wine on an X server of their own.
# The icon is drawn by the native build's brindlewick-svgrender, which is built first when missing.
# Usage: tools/build-windows-host.sh [--test]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BRINDLEWICK_BUILD_DIR:-$root/build}"
windows_dir="$build_dir/windows-host"
test=0
for argument in "$@"; do
  case "$argument" in
    --test) test=1 ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
  esac
done

if ! command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "build-windows-host.sh: x86_64-w64-mingw32-g++ is missing (tools/setup-debian.sh build installs it)" >&2
  exit 1
fi
# The native build's renderer, built only when it is missing: tools/test.sh runs this beside other
# builds in the same folder.
svgrender="$build_dir/tools/svgrender/brindlewick-svgrender"
if [ ! -x "$svgrender" ]; then
  [ -f "$build_dir/build.ninja" ] || cmake -S "$root" -B "$build_dir" -G Ninja >/dev/null
  cmake --build "$build_dir" --target brindlewick_svgrender
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root/host/windows" -B "$windows_dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/host/windows/mingw-w64-x86_64.cmake" \
  -DBRINDLEWICK_SVGRENDER="$svgrender" "${launcher[@]}" >/dev/null
cmake --build "$windows_dir" --target brindlewick brindlewick_host_tests brindlewick_testhost

[ "$test" -eq 1 ] || exit 0

if ! command -v wine64 >/dev/null && [ ! -x /usr/lib/wine/wine64 ]; then
  echo "build-windows-host.sh: wine64 is not installed: SKIPPED the Windows host's tests under Wine" \
       "(tools/setup-debian.sh run installs it); only its binary checks run" >&2
  exec ctest --test-dir "$windows_dir" --output-on-failure --no-tests=error -L windows-host -LE wine
fi
# Wine's windows go to an X server of their own, so that they take no focus from the end-to-end
# journeys' servers.
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
if [ ! -s "$display_file" ]; then
  echo "build-windows-host.sh: the X server for the tests under Wine did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$display_file")"
ctest --test-dir "$windows_dir" --output-on-failure --no-tests=error -L windows-host
