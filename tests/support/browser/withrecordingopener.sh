#!/bin/sh
# Runs a test on the X server CTest hands it (the resource "displays", an id of "x" and the display
# number) with a recording xdg-open first on PATH: whatever the desktop is asked to open is written, one
# address per line, to the file named by BW_XDG_OPEN_RECORD, and nothing is opened.
set -u
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cat >"$folder/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$*" >>"$BW_XDG_OPEN_RECORD"
OPENER
chmod +x "$folder/xdg-open"
export BW_XDG_OPEN_RECORD="$folder/opened.txt"
export PATH="$folder:$PATH"
allocation="${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}"
case "$allocation" in
  id:x*) display="${allocation#id:x}"; export DISPLAY=":${display%%,*}" ;;
esac
if [ -z "${DISPLAY:-}" ]; then
  echo "withrecordingopener.sh: no X display; the README's test command starts one" >&2
  exit 77
fi
"$@"
