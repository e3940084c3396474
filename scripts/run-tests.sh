#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless; then builds
# again with AddressSanitizer and UndefinedBehaviorSanitizer and runs the model, memory, server,
# console, window, widget, host and JACK tests that way, since that is where a stray index, a
# malformed message or an object outliving its owner would corrupt memory silently; the host's
# tests, which run the whole editor, check for leaks there too. The JACK tests need a server
# (scripts/jack-server.sh, as .ci/run starts one; without one they skip) and run in each pass
# after the others and one at a time, on a machine left quiet for them: the server runs without
# real-time scheduling, and a client that a loaded machine, or another test's clients coming and
# going, keep from finishing its cycle loses MIDI events. Last it builds the JACK MIDI ring, output
# pump and System Exclusive assembler tests with ThreadSanitizer and runs them, since a
# memory-ordering mistake between the ring's two threads passes unseen on x86.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$jobs" -LE jack "$@"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -L jack "$@"

SANITIZE_DIR=${SANITIZE_DIR:-build-sanitize}
cmake -S . -B "$SANITIZE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCONSOLE_SANITIZE=ON >/dev/null
cmake --build "$SANITIZE_DIR" --parallel "$jobs"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$SANITIZE_DIR" --output-on-failure --parallel "$jobs" \
    -L "model|memory|server|console|windows|widgets|host" -LE jack "$@"
ctest --test-dir "$SANITIZE_DIR" --output-on-failure -L jack "$@"

TSAN_DIR=${TSAN_DIR:-build-tsan}
cmake -S . -B "$TSAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCONSOLE_SANITIZE_THREAD=ON >/dev/null
cmake --build "$TSAN_DIR" --parallel "$jobs" --target tst_messagering tst_outputpump tst_sysexassembler
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$TSAN_DIR" --output-on-failure --parallel "$jobs" \
    -R '^tst_(messagering|outputpump|sysexassembler)$'
