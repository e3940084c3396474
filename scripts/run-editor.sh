#!/usr/bin/env bash
# Installs what is missing, builds, and runs the editor in the stand-in host. Without a
# display it runs the host headless on a short session and leaves a screenshot of it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
host="$BUILD_DIR/bin/editorhost"
# Arguments go to the host (--midi jack, --console-only, ...). A script of one's own, or the
# console alone, needs no display either.
case " $* " in
*" --script "* | *" --console-only "*) exec "$host" "$@" ;;
esac
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$host" "$@"
fi
shot="$BUILD_DIR/editorhost.png"
echo "No display: running the editor headless; the host window is saved as $shot"
# As in the window, the first sixteen inputs are brought up at the console so the meters move.
{
    printf 'connect\nports console\nactivate\nshow\n'
    for c in $(seq 0 15) $(seq 32 39); do
        printf 'console set kInputFader kFader %d %d\n' "$c" $((700 + (c * 53) % 200))
    done
    printf 'sleep 1500\nscreenshot %s\ndisconnect\nquit\n' "$shot"
} |
    exec "$host" --headless "$@" --script -
