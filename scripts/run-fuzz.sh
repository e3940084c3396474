#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for its share of a bounded time on a
# copy of its seeds (the checked-in seeds stay as they are):
#   fuzz_sysexreader  the System Exclusive reader and the console-input write path, seeds in
#                     server/fuzz/corpus/, two thirds of the time;
#   fuzz_meterreply   the meter replies through the meter observer, seeds built with the
#                     emulated console's encoder, the other third.
# usage: scripts/run-fuzz.sh [seconds]   (default 60, at least 2)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"

if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 2 ]; then
    echo "usage: $0 [seconds]   (a whole number, at least 2)" >&2
    exit 2
fi
# libFuzzer takes a total time of 0 as no limit at all: each share is a second or more.
meter_seconds=$((seconds / 3 > 0 ? seconds / 3 : 1))
sysex_seconds=$((seconds - meter_seconds))

bash "$root/scripts/install-deps.sh"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCONSOLE_FUZZ=ON
cmake --build "$build" --target fuzz_sysexreader fuzz_meterreply meterreply_seeds

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/sysex" "$work/meter"
cp "$root"/server/fuzz/corpus/* "$work/sysex"/
"$build/fuzz/meterreply_seeds" "$work/meter"

# The harnesses live for the whole run on purpose; Qt keeps global state too. An input that
# hangs ends the run instead of holding it past its time.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$build/fuzz/fuzz_sysexreader" -max_total_time="$sysex_seconds" -timeout=20 -max_len=4096 \
    -print_final_stats=1 "$work/sysex"
"$build/fuzz/fuzz_meterreply" -max_total_time="$meter_seconds" -timeout=20 -max_len=1024 \
    -print_final_stats=1 "$work/meter"
