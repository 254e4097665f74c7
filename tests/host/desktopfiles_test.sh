#!/usr/bin/env bash
# The desktop files as installed: the desktop entry, the MIME package, the D-Bus service, the metainfo
# and the icons go into a temporary prefix, are validated with the desktop's own tools, registered with
# the MIME and desktop databases of that prefix and asked for with xdg-mime; then, on a session bus of
# the test's own that reads the prefix, a call to the application id and gio open start the program
# through D-Bus activation, and later ones hand over to it.
# Usage: desktopfiles_test.sh <build folder> <application id> <version> <probe program>
set -euo pipefail
build="$1" id="$2" version="$3" probe="$4"
work="$(mktemp -d)"
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "desktopfiles_test: $*" >&2
  exit 1
}

prefix="$work/prefix"
data="$prefix/share"
cmake --install "$build" --component desktop --prefix "$prefix" >/dev/null
desktop="$data/applications/$id.desktop"
metainfo="$data/metainfo/$id.metainfo.xml"
for file in "$desktop" "$metainfo" "$data/mime/packages/$id.xml" "$data/dbus-1/services/$id.service" \
  "$data/icons/hicolor/48x48/apps/$id.png" "$data/icons/hicolor/512x512/apps/$id.png" "$data/icons/hicolor/scalable/apps/$id.svg"; do
  [ -f "$file" ] || fail "$file was not installed"
done

# The validators: the desktop entry without a word, the metainfo passing (its hints are printed).
report="$(desktop-file-validate "$desktop" 2>&1)" || true
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejected $metainfo"

# The entry lists the scheme and every type of the MIME package, and starts by D-Bus activation; the
# metainfo has the build's release.
grep -qx "DBusActivatable=true" "$desktop" || fail "the desktop entry is not D-Bus activatable"
grep -qx "Exec=brindlewick %U" "$desktop" || fail "the desktop entry does not start the program with its URIs"
mime_types="$(grep -x "MimeType=.*" "$desktop" | cut -d= -f2)"
case ";$mime_types" in *";x-scheme-handler/brindlewick;"*) ;; *) fail "the desktop entry lacks the link scheme" ;; esac
for type in $(grep -o '<mime-type type="[^"]*"' "$data/mime/packages/$id.xml" | cut -d'"' -f2); do
  case ";$mime_types" in *";$type;"*) ;; *) fail "the desktop entry lacks $type" ;; esac
done
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"

# The program of the prefix, here the program with its probe, in the PATH as an installed one is: the
# desktop lists an entry only when its TryExec program is found.
mkdir -p "$prefix/bin"
ln -s "$probe" "$prefix/bin/brindlewick"
export PATH="$prefix/bin:$PATH"

# The databases of the prefix, and what the desktop's own lookup makes of them (the GNOME form of
# xdg-mime asks GIO, which reads the shared MIME database).
update-mime-database "$data/mime"
update-desktop-database "$data/applications" 2>/dev/null
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_DIRS="$data:/usr/share" XDG_CURRENT_DESKTOP=GNOME XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
handler="$(xdg-mime query default x-scheme-handler/brindlewick)"
[ "$handler" = "$id.desktop" ] || fail "xdg-mime names \"$handler\" for the link scheme"
samples="$work/samples"
mkdir -p "$samples"
printf '*  Exported from  MasterCook  *\n\n                                  Soup\n' >"$samples/soup.mxp"
printf 'PK\003\004\024\000\000\000\000\000' >"$samples/export.paprikarecipes"
printf '>> servings: 2\nBoil @water{1%%l}.\n' >"$samples/tea.cook"
for sample in soup.mxp:text/x-mastercook export.paprikarecipes:application/x-paprika-recipes tea.cook:text/x-cooklang; do
  file="${sample%%:*}" wanted="${sample#*:}"
  found="$(xdg-mime query filetype "$samples/$file")"
  [ "$found" = "$wanted" ] || fail "xdg-mime gives \"$found\" for $file, not $wanted"
done

# D-Bus activation over the prefix: the bus reads its services from XDG_DATA_DIRS, and starts the
# service's program with the bus's own environment.
export QT_QPA_PLATFORM=offscreen BRINDLEWICK_PROBE_LOG="$work/probe.log"
: >"$BRINDLEWICK_PROBE_LOG"
export id work
dbus-run-session -- bash -euo pipefail -c '
  fail() { echo "desktopfiles_test: $*" >&2; exit 1; }
  seen() {
    for _ in $(seq 300); do
      grep -qx "\[Probe\] location $1" "$BRINDLEWICK_PROBE_LOG" && return 0
      sleep 0.1
    done
    fail "the program did not open $1; its probe wrote: $(cat "$BRINDLEWICK_PROBE_LOG")"
  }
  owner() { gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.GetConnectionUnixProcessID "$id" | grep -o "[0-9][0-9]*" | tail -1; }
  path="/$(echo "$id" | tr . /)"
  timeout 30 gdbus call --session --dest "$id" --object-path "$path" --method org.freedesktop.Application.Open \
    "[\"brindlewick://recipe/r1\"]" "{}" >/dev/null || fail "the call to $id did not start the program"
  seen /recipe/r1
  first="$(owner)"
  timeout 30 gio open brindlewick://recipe/r2 || fail "gio open did not hand over"
  seen /recipe/r2
  [ "$(owner)" = "$first" ] || fail "a second program took the name"
  kill "$first"
  for _ in $(seq 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
  timeout 30 gio open brindlewick://recipe/r3 || fail "gio open did not start the program"
  seen /recipe/r3
  second="$(owner)"
  timeout 30 gio open brindlewick://recipe/r4 || fail "the second gio open did not hand over"
  seen /recipe/r4
  [ "$(owner)" = "$second" ] || fail "a second program took the name"
  kill "$second"
'
echo "desktopfiles_test: passed"
