#!/usr/bin/env bash
# Builds the sanitizer preset and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" sanitize
cd "$here"
ctest --preset sanitize
