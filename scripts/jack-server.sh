#!/usr/bin/env bash
# Starts or stops a JACK server of its own name with the dummy driver and without real-time
# scheduling, as CI and the JACK tests need one: no sound card, no privileges.
#   scripts/jack-server.sh start NAME   returns once a client reaches the server
#   scripts/jack-server.sh stop NAME    ends the server this script started under NAME
# The server's log and pid file are in ${JACK_SERVER_DIR:-/tmp}/jack-server-NAME.{log,pid}.
set -euo pipefail

usage() {
    echo "usage: $0 start|stop NAME" >&2
    exit 2
}

[ $# -eq 2 ] || usage
action=$1
name=$2
case "$name" in
    "" | *[!A-Za-z0-9._-]*)
        echo "jack-server: the name \"$name\" must be letters, digits, '.', '_' or '-'" >&2
        exit 2
        ;;
esac
dir=${JACK_SERVER_DIR:-/tmp}
log=$dir/jack-server-$name.log
pidfile=$dir/jack-server-$name.pid
timeout=${JACK_SERVER_TIMEOUT:-10}

running() {
    [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null
}

answers() {
    JACK_DEFAULT_SERVER=$name JACK_NO_START_SERVER=1 timeout 5 jack_lsp >/dev/null 2>&1
}

# A server that dies without its shutdown (killed, or the machine's session ended under it)
# keeps its entry in JACK's shared registry of servers, which holds eight; once they are all
# stale no server starts ("Too many servers already active"). While no jackd runs at all
# every entry is stale, so the registry and this user's JACK segments go, as a reboot would.
clear_stale_registry() {
    local shm=/dev/shm
    [ -e "$shm/jack-shm-registry" ] || return 0
    pgrep -x jackd >/dev/null 2>&1 && return 0
    local uid
    uid=$(id -u)
    echo "jack-server: no jackd runs; clearing JACK's stale server registry in $shm"
    rm -rf "$shm/jack-shm-registry" "$shm"/jack-"$uid"-* "$shm"/jack_*_"$uid"_* \
        "$shm"/jack_sem."$uid"_* "$shm/jack_db-$uid"
}

start() {
    if ! command -v jackd >/dev/null; then
        echo "jack-server: no jackd; install jackd2 (scripts/install-deps.sh)" >&2
        exit 1
    fi
    if running; then
        echo "jack-server: \"$name\" runs already (pid $(cat "$pidfile"))" >&2
        exit 1
    fi
    if answers; then
        echo "jack-server: a server named \"$name\" answers already, not started by this script" >&2
        exit 1
    fi
    clear_stale_registry
    mkdir -p "$dir"
    jackd -n "$name" --no-realtime -d dummy -r 48000 -p 256 >"$log" 2>&1 </dev/null &
    echo $! >"$pidfile"
    local waited=0
    while ! answers; do
        if ! running; then
            echo "jack-server: jackd -n $name ended at start; its log ($log):" >&2
            tail -n 20 "$log" >&2
            rm -f "$pidfile"
            exit 1
        fi
        if [ "$waited" -ge $((timeout * 10)) ]; then
            echo "jack-server: jackd -n $name did not answer within ${timeout} s; its log ($log):" >&2
            tail -n 20 "$log" >&2
            stop
            exit 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    echo "jack-server: \"$name\" runs (pid $(cat "$pidfile"), log $log)"
}

stop() {
    if ! [ -f "$pidfile" ]; then
        echo "jack-server: no server \"$name\" started by this script" >&2
        return 0
    fi
    local pid
    pid=$(cat "$pidfile")
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null || true
        local waited=0
        while kill -0 "$pid" 2>/dev/null; do
            if [ "$waited" -ge $((timeout * 10)) ]; then
                echo "jack-server: jackd -n $name (pid $pid) ignored SIGTERM; killed" >&2
                kill -KILL "$pid" 2>/dev/null || true
                break
            fi
            sleep 0.1
            waited=$((waited + 1))
        done
    fi
    rm -f "$pidfile"
    echo "jack-server: \"$name\" stopped"
}

case "$action" in
    start) start ;;
    stop) stop ;;
    *) usage ;;
esac
