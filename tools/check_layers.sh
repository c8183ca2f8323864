#!/bin/bash
# Fails when a source file includes a folder on its own floor or a higher one.
# The floors are the layers of the program; a folder may include itself and
# any folder on a lower floor.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}

declare -A floor=(
  [core]=0
  [engine]=1 [units]=1 [console]=1 [platform]=1
  [fluids]=2 [case]=2
  [formats]=3
  [tui]=4 [print]=4 [sizing]=4
  [sheet]=5 [files]=5
  [screens]=6
  [app]=7
)

bad=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  own=${rel%%/*}
  [ "$own" = "$rel" ] && continue   # main.cpp sits above every folder
  if [ -z "${floor[$own]:-}" ]; then
    echo "$rel: folder '$own' has no floor"
    bad=1
    continue
  fi
  while IFS= read -r to; do
    [ "$to" = "$own" ] && continue
    if [ -z "${floor[$to]:-}" ]; then
      echo "$rel includes unknown folder $to/"
      bad=1
    elif [ "${floor[$to]}" -ge "${floor[$own]}" ]; then
      echo "$rel (floor ${floor[$own]}) includes $to/ (floor ${floor[$to]})"
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\)\/.*/\1/p' "$file")
done < <(find "$src" -name '*.h' -print0 -o -name '*.cpp' -print0)

if [ $bad -ne 0 ]; then
  echo "includes run against the layers"
  exit 1
fi
echo "layers: every include points down"
