#!/bin/bash
# Builds the libFuzzer targets with clang in build-fuzz and runs them side by
# side, each for a bounded time. Exits non-zero on any crash, hang, sanitizer
# report or failed check.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz
seconds=${FUZZ_SECONDS:-25}
targets=(case_file_fuzz unit_file_fuzz solver_fuzz)

cmake -S . -B "$build" -DVENTARO_FUZZ=ON -DVENTARO_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j8 --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"
# The targets run side by side, each for the full time.
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp fuzz/corpus/"$t"/* "$work/$t/" 2>/dev/null || true
  echo "fuzzing $t for ${seconds}s"
  "./$build/$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$build/artifacts/$t-" "$work/$t" >"$work/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if ! wait "${pids[$i]}"; then
    echo "FAILED: $t"
    tail -n 60 "$work/$t.log"
    status=1
  else
    echo "$t: $(grep -E '^(#[0-9]+ +DONE|Done)' "$work/$t.log" | tail -n 1 || true)"
  fi
done
exit $status
