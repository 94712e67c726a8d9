#!/usr/bin/env bash
# Builds the sanitizer preset and runs every test, then the fuzz targets for 30 s each.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" sanitize
cd "$here"
ctest --preset sanitize
# Installed as a user would: into a prefix of its own, started from there for a screenshot.
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build/sanitize --prefix "$prefix" >/dev/null
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prefix/bin/kidplay" --data-dir "$prefix/data" \
  --screenshot "$prefix/menu.png" --after 7
test -s "$prefix/menu.png" && test -s "$prefix/share/icons/hicolor/256x256/apps/kidplay.png"
echo "installed game drew the menu"
"$here/scripts/fuzz.sh" 30
