#!/usr/bin/env bash
# Builds the sanitizer preset and runs every test, then the fuzz targets for 30 s each.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" sanitize
cd "$here"
ctest --preset sanitize
"$here/scripts/fuzz.sh" 30
