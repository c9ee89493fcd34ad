#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz and runs each one briefly on a
# copy of its seed corpus fuzz/corpus/<target>/. A crash fails the run and shows the input.
#   FUZZ_SECONDS (20)  time per target        FUZZ_TARGETS  names to run (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
# clang with libFuzzer; only the fuzz targets and what they link are built.
BUILD_DIR=build-fuzz
EXTRA_PACKAGES="clang libclang-rt-14-dev" BUILD_DIR=$BUILD_DIR CC=clang CXX=clang++ \
  CMAKE_OPTIONS="-DRAVENMOOR_FUZZ=ON -DRAVENMOOR_BENCH=OFF" BUILD_TARGETS=fuzz_targets ./scripts/setup.sh

SECONDS_EACH=${FUZZ_SECONDS:-20}
read -r -a targets <<< "${FUZZ_TARGETS:-$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//' | tr '\n' ' ')}"
bin="$PWD/$BUILD_DIR/fuzz"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One target on a copy of its corpus (new inputs stay out of the repository).
run_target() {
  local name=$1 dir="$work/$1"
  if [ ! -d "fuzz/corpus/$name" ]; then
    echo "fuzz: $name FAILED: no seed corpus fuzz/corpus/$name/"
    return 1
  fi
  mkdir -p "$dir/corpus"
  cp -r "fuzz/corpus/$name/." "$dir/corpus/"
  if (cd "$dir" && "$bin/$name" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 \
        -timeout=20 -print_final_stats=1 -artifact_prefix="$dir/" corpus >"$dir/log" 2>&1); then
    echo "fuzz: $name ok ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $name FAILED"
    tail -n 80 "$dir/log"
    for input in "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-*; do
      [ -e "$input" ] || continue
      echo "input $(basename "$input"), base64:"
      base64 "$input"
    done
    return 1
  fi
}

failed=0
running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
