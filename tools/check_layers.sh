#!/bin/bash
# Checks the includes against the one map of the layers, tools/layers.txt:
# - every folder of src/ has a line, every line a folder, and each folder it
#   names lies on a lower floor;
# - a file of src/ includes its own folder and the folders of its line only,
#   and each folder of the line is included by some file (the library links
#   exactly what its files use);
# - a test program includes only what its library reaches, the fixtures it
#   uses counted with what they include;
# - the floors of the README's architecture table are those of the map.
# Usage: check_layers.sh [REPOSITORY]   (default: the one holding this script)
set -euo pipefail
root=${1:-$(dirname "$0")/..}
root=${root%/}
[ "$(basename "$root")" = src ] && root=$(dirname "$root")   # the old form: the src folder
src=$root/src
map=$root/tools/layers.txt

declare -A floor deps testlib
bad=0
complain() {
  echo "$*"
  bad=1
}

while read -r folder second rest; do
  [[ -z $folder || $folder == \#* ]] && continue
  if [ "$folder" = tests ]; then
    read -r lib _ <<<"$rest"
    testlib[$second]=$lib
  elif [[ $second =~ ^[0-9]+$ ]]; then
    floor[$folder]=$second
    deps[$folder]=$rest
  else
    complain "layers.txt: '$folder $second $rest' is not 'folder floor folders...'"
  fi
done <"$map"

for folder in "${!floor[@]}"; do
  [ -d "$src/$folder" ] || complain "layers.txt: no folder src/$folder"
  for dep in ${deps[$folder]}; do
    if [ -z "${floor[$dep]:-}" ]; then
      complain "layers.txt: $folder names $dep, which has no line"
    elif [ "${floor[$dep]}" -ge "${floor[$folder]}" ]; then
      complain "layers.txt: $folder (floor ${floor[$folder]}) names $dep (floor ${floor[$dep]})"
    fi
  done
done
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  [ -n "${floor[$folder]:-}" ] || complain "src/$folder has no line in layers.txt"
done

# The folders a file includes ("folder/name.h").
included() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_0-9]*\)\/.*/\1/p' "$1" | sort -u; }
named() { [[ " $2 " == *" $1 "* ]]; }

# Files of src/.
declare -A used
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  own=${rel%%/*}
  [ "$own" = "$rel" ] && continue   # main.cpp sits above every folder
  [ -n "${floor[$own]:-}" ] || continue
  for to in $(included "$file"); do
    [ "$to" = "$own" ] && continue
    if [ -z "${floor[$to]:-}" ]; then
      complain "src/$rel includes unknown folder $to/"
    elif [ "${floor[$to]}" -ge "${floor[$own]}" ]; then
      complain "src/$rel (floor ${floor[$own]}) includes $to/ (floor ${floor[$to]})"
    elif ! named "$to" "${deps[$own]}"; then
      complain "src/$rel includes $to/, which the line of $own in layers.txt does not name"
    fi
    used[$own/$to]=1
  done
done < <(find "$src" \( -name '*.h' -o -name '*.cpp' \) -print0)
for folder in "${!floor[@]}"; do
  for dep in ${deps[$folder]}; do
    [ -n "${used[$folder/$dep]:-}" ] || complain "layers.txt: $folder names $dep, but no file of src/$folder includes it"
  done
done

# What a library reaches: itself and all it links, through the links.
reach() {
  local todo=("$1") seen=" " f
  while [ ${#todo[@]} -gt 0 ]; do
    f=${todo[0]}
    todo=("${todo[@]:1}")
    named "$f" "$seen" && continue
    seen+="$f "
    for dep in ${deps[$f]:-}; do todo+=("$dep"); done
  done
  echo "$seen"
}
# The source folders a test file needs, the fixtures' own includes with them.
declare -A fixture_needs
needs() {
  local file=$1 to out=""
  for to in $(included "$file"); do
    if [ "$to" = fixtures ]; then
      local name
      for name in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"fixtures\/\([^"]*\)".*/\1/p' "$file"); do
        if [ -z "${fixture_needs[$name]+set}" ]; then
          fixture_needs[$name]=""
          fixture_needs[$name]=$(needs "$root/tests/fixtures/$name")
        fi
        out+=" ${fixture_needs[$name]}"
      done
    else
      out+=" $to"
    fi
  done
  echo "$out"
}
if [ -d "$root/tests" ]; then
  for dir in "$root"/tests/*/; do
    folder=$(basename "$dir")
    [ -n "${floor[$folder]:-}" ] || continue
    lib=${testlib[$folder]:-$folder}
    reaches=$(reach "$lib")
    for file in "$dir"*.cpp "$dir"*.h; do
      [ -e "$file" ] || continue
      for to in $(needs "$file" | tr ' ' '\n' | sort -u); do
        # A folder of the tests' own (such as tests/engine/solver_cases.h) is the tests'.
        named "$to" "$reaches" || complain "${file#"$root"/} needs $to/, which ventaro_$lib does not link"
      done
    done
  done
fi

# The README's table: "| floor | `folder/` | ...".
if [ -f "$root/README.md" ]; then
  declare -A shown
  while IFS='|' read -r _ f folder _; do
    f=${f// /}
    folder=$(sed 's/[ `\/]//g' <<<"$folder")
    shown[$folder]=1
    if [ -z "${floor[$folder]:-}" ]; then
      complain "README.md: $folder/ has no line in layers.txt"
    elif [ "${floor[$folder]}" != "$f" ]; then
      complain "README.md: $folder/ on floor $f, layers.txt: floor ${floor[$folder]}"
    fi
  done < <(grep -E '^\| *[0-9]+ *\| *`[a-z_0-9]+/`' "$root/README.md")
  for folder in "${!floor[@]}"; do
    [ -n "${shown[$folder]:-}" ] || complain "README.md: the architecture table lacks $folder/"
  done
fi

if [ $bad -ne 0 ]; then
  echo "includes run against the layers (tools/layers.txt)"
  exit 1
fi
echo "layers: every include points down, every library links what it includes"
