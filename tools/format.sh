#!/bin/bash
# Formats C++ files in the house style (.clang-format) in place and adds them
# to tools/formatted.txt, the files CI keeps formatted. Without arguments: the
# C++ files changed against main, committed or not, and new ones. Format
# whole files you are working on anyway: a tree-wide run would collide with
# everyone's edits.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (Debian: clang-format)" >&2; exit 1; }

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <({ git diff --name-only --diff-filter=d main -- '*.cpp' '*.h'
                         git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
fi
[ ${#files[@]} -gt 0 ] || { echo "nothing to format"; exit 0; }
clang-format -i "${files[@]}"
{ cat tools/formatted.txt; printf '%s\n' "${files[@]}"; } | grep -v '^#' | sort -u >tools/formatted.txt.new
{ grep '^#' tools/formatted.txt; cat tools/formatted.txt.new; } >tools/formatted.txt.tmp
rm tools/formatted.txt.new
mv tools/formatted.txt.tmp tools/formatted.txt
printf 'formatted: %s\n' "${files[@]}"
