#!/usr/bin/env bash
# Starts the stand-in host headless on a script, waits until it has answered READY (the line
# before a long command), sends it SIGNAL (TERM or INT) and checks that it ends within a few
# seconds through its teardown: exit code 3, the long command answered ANSWER, no teardown
# problem, no sanitizer report.
#   RunInterrupted.sh HOST SCRIPT WORKDIR SIGNAL READY ANSWER
set -u
host=$1 script=$2 workdir=$3 signal=$4 ready=$5 answer=$6
# Teardown included, with room for a loaded machine under the sanitizers; the long command
# would take ten minutes.
limit_ms=20000
start_limit_s=60

# Named after the script too: the tests of several scripts run at once in one directory.
name=$(basename "$script" .hostscript)
out="$workdir/interrupted-$name-$signal.out"
err="$workdir/interrupted-$name-$signal.err"
cd "$workdir" || exit 1
"$host" --headless --script "$script" >"$out" 2>"$err" &
pid=$!

report() {
    echo "--- output"
    cat "$out"
    echo "--- errors (last lines)"
    tail -n 40 "$err"
}
# Alive and not yet a zombie (a child that ended stays one until waited for).
running() {
    local stat
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}
fail() {
    echo "FAIL: $*"
    report
    kill -KILL "$pid" 2>/dev/null
    exit 1
}

for ((i = 0; i < start_limit_s * 10; ++i)); do
    grep -qxF -- "$ready" "$out" && break
    running || fail "the host ended before the signal"
    sleep 0.1
done
grep -qxF -- "$ready" "$out" || fail "no \"$ready\" within $start_limit_s s"
# Well into the long command: the pass of the loop after READY's command (a window shown,
# painted) can take over a second on a loaded machine under the sanitizers, and a signal that
# comes before the long command begins ends the run without naming it.
sleep 3

sent=$(date +%s%N)
kill -s "$signal" "$pid"
for ((i = 0; i < 2 * limit_ms / 100; ++i)); do
    running || break
    sleep 0.1
done
elapsed_ms=$((($(date +%s%N) - sent) / 1000000))
# Should the signal have been ignored, the host goes now.
running && kill -KILL "$pid"
wait "$pid"
rc=$?

[[ $rc == 3 ]] || fail "exit code $rc after SIG$signal, not 3 (a torn-down interrupted run)"
((elapsed_ms <= limit_ms)) || fail "ended $elapsed_ms ms after SIG$signal, more than $limit_ms"
grep -qxF -- "$answer" "$out" || fail "missing output line: $answer"
grep -q "^error: teardown" "$out" && fail "the teardown found problems"
grep -qF "editorhost: SIG$signal, tearing down" "$err" || fail "no teardown notice on stderr"
grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$err" &&
    fail "a sanitizer report"
echo "ended $elapsed_ms ms after SIG$signal"
report
