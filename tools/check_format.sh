#!/bin/bash
# Fails when a file listed in tools/formatted.txt is not in the house style
# (.clang-format), or a listed file is gone. The list grows as files are
# formatted (tools/format.sh); the others are left for their next edit.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (Debian: clang-format)" >&2; exit 1; }

mapfile -t files < <(grep -v -e '^#' -e '^$' tools/formatted.txt)
bad=0
for f in "${files[@]}"; do
  if [ ! -f "$f" ]; then
    echo "$f: listed in tools/formatted.txt but not there"
    bad=1
  elif ! clang-format --dry-run --Werror "$f" 2>/dev/null; then
    echo "$f: not in the house style (tools/format.sh $f)"
    bad=1
  fi
done
[ $bad -eq 0 ] || exit 1
echo "format: ${#files[@]} files in the house style"
