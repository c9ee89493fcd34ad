#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan
# and runs every test; a sanitizer report or a leak fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-asan
BUILD_DIR=$BUILD_DIR CMAKE_OPTIONS="-DRAVENMOOR_SANITIZE=ON -DRAVENMOOR_BENCH=OFF" ./scripts/setup.sh
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300
