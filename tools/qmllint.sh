#!/usr/bin/env bash
# Lints the QML module Brindlewick with its qmllint target in build/ (or $BRINDLEWICK_BUILD_DIR) and fails
# on any message qmllint prints, warnings and infos alike.
#
# Qt 6.4's qmllint has no warning limit: it exits non-zero on a message of warning level and zero on
# infos (unused imports, multiline strings), and the CMake target runs nothing at all when the module
# lists no QML file. So the target's JSON report is read as well: it must name every QML file below
# app/ and hold no message, and no .qmllint.ini may lower the levels for the linted files.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BRINDLEWICK_BUILD_DIR:-$root/build}"
report="$build_dir/brindlewick_app_qmllint.json"

status=0
rm -f "$report"
# One run, for the report: its exit status says less than the report, which is checked below, and each
# message is printed from it with its file, line and column.
cmake --build "$build_dir" --target brindlewick_app_qmllint_json >/dev/null 2>&1 || true

python3 - "$report" "$root/app" <<'EOF' || status=1
import json
import os
import sys

report_path, app_dir = sys.argv[1], sys.argv[2]
if not os.path.isfile(report_path):
    sys.exit(f"qmllint: no report at {report_path}; the lint target did not run")
with open(report_path, encoding="utf-8") as report_file:
    report = json.load(report_file)

linted = {os.path.realpath(entry["filename"]) for entry in report["files"]}
expected = set()
for folder, _, names in os.walk(app_dir):
    expected.update(os.path.realpath(os.path.join(folder, name)) for name in names if name.endswith(".qml"))

failures = []
for path in sorted(expected - linted):
    failures.append(f"{path}: not linted")
for entry in report["files"]:
    for message in entry["warnings"]:
        failures.append(f"{entry['filename']}:{message.get('line', 0)}:{message.get('column', 0)}: "
                        f"{message['type']}: {message['message']}")
    if not entry["success"] and not entry["warnings"]:
        failures.append(f"{entry['filename']}: not read")

# qmllint takes its levels from the nearest .qmllint.ini above each file.
settings = set()
for path in linted:
    folder = os.path.dirname(path)
    while True:
        candidate = os.path.join(folder, ".qmllint.ini")
        if os.path.exists(candidate):
            settings.add(candidate)
        parent = os.path.dirname(folder)
        if parent == folder:
            break
        folder = parent
failures.extend(f"{path}: qmllint settings change the levels of the check" for path in sorted(settings))

if not expected:
    failures.append(f"{app_dir}: no QML files found")
for failure in failures:
    print(failure)
print(f"qmllint: {len(linted)} files linted, {len(failures)} problems")
sys.exit(1 if failures else 0)
EOF

exit "$status"
