#!/usr/bin/env bash
# Installs what is missing, builds, and runs the editor in the stand-in host. Without a
# display it runs the host headless on a short session and leaves a screenshot of it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
host="$BUILD_DIR/bin/editorhost"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ $# -gt 0 ]; then
    exec "$host" "$@"
fi
shot="$BUILD_DIR/editorhost.png"
echo "No display: running the editor headless; the host window is saved as $shot"
printf 'connect\nports console\nactivate\nshow\nsleep 200\nscreenshot %s\ndisconnect\nquit\n' "$shot" |
    exec "$host" --headless --script -
