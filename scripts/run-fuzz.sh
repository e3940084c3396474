#!/usr/bin/env bash
# Builds the libFuzzer target of the System Exclusive reader with clang and runs it for a
# bounded time on a copy of the seed corpus (the checked-in seeds stay as they are).
# usage: scripts/run-fuzz.sh [seconds]   (default 60)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"

bash "$root/scripts/install-deps.sh"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCONSOLE_FUZZ=ON
cmake --build "$build" --target fuzz_sysexreader

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$root"/server/fuzz/corpus/* "$corpus"/

# The harness lives for the whole run on purpose; Qt keeps global state too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$build/fuzz/fuzz_sysexreader" -max_total_time="$seconds" -max_len=4096 \
    -print_final_stats=1 "$corpus"
