#!/usr/bin/env bash
# Installs what is missing, builds, and runs the editor in the stand-in host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -x "$BUILD_DIR/bin/editorhost" ]; then
    exec "$BUILD_DIR/bin/editorhost" "$@"
fi
echo "The stand-in host and the emulated console are not built yet."
echo "Built so far:"
for f in "$BUILD_DIR"/lib/libappserverlib.so "$BUILD_DIR"/lib/libimagelib.so \
         "$BUILD_DIR"/consoleditor.bundle/Contents/MacOS/libconsoleditor.so; do
    [ -e "$f" ] && echo "  $f"
done
echo "Pictures embedded in the image library:"
cat "$BUILD_DIR"/images/embed_images.txt 2>/dev/null || true
