#!/usr/bin/env bash
# Formats the C++ sources with the project's .clang-format (clang-format 14);
# --check lists the files that would change and fails if any would.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -E '^(src|tests|bench|tools)/')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
