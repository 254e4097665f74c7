#!/usr/bin/env bash
# Rebuilds the file import fixtures from their sources and rewrites what the import of each is expected
# to give (tests/fixtures/files/imported/ and the readers' reference files beside the fixtures), then
# shows what changed. Run it after a reader or the dispatcher changes, and read the diff before
# committing it. Uses build/ (or $BRINDLEWICK_BUILD_DIR), configured as tools/build.sh does.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BRINDLEWICK_BUILD_DIR:-$root/build}"

python3 "$root/tools/build_file_fixtures.py"
cmake --build "$build_dir" --target import_files_tests
BRINDLEWICK_UPDATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen TZ=UTC LC_ALL=C.UTF-8 \
  "$build_dir/tests/services/import/files/import_files_tests" --gtest_filter='Fixtures/FileImportGolden.*:Fixtures/FileReaderGolden.*'
git -C "$root" status --short -- tests/fixtures/files
