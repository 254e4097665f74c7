#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from .clang-format: prints each such file and the first of
# its differences. With --fix, formats them in place instead.
# Usage: tools/check-format.sh [--fix]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

mode=(--dry-run --Werror)
if [ "${1:-}" = --fix ]; then
  mode=(-i)
fi

# The tracked sources when the tree is a clone; every source below the project's folders otherwise (a
# tarball of it), never the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find app host tests bench tools -name '*.cpp' -o -name '*.h' | sort)
fi

printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 clang-format --style=file "${mode[@]}"
