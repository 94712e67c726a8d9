#!/usr/bin/env bash
# Builds the optimised preset and starts the game. Without the desktop game or a display,
# runs the headless scenario runner on the demo script instead.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" release
cd "$here"
game=build/release/app/kidplay
if [ -x "$game" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$game" "$@"
fi
echo "play: no desktop game or no display here; running the headless demo instead" >&2
exec build/release/app/kidplay-run content/demo/first-run.txt
