#!/usr/bin/env bash
# Applies .clang-format to every tracked C++ file (*.h, *.cpp).
#   scripts/format.sh           rewrites the files that differ
#   scripts/format.sh --check   lists the files that differ, changes nothing; exits 1 when any does
# CLANG_FORMAT names the binary (default clang-format; the rules are written for version 14).
set -euo pipefail

mode=apply
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  -h|--help)
    sed -n '2,5s/^# \{0,1\}//p' "$0"
    exit 0 ;;
  *)
    echo "format.sh: unknown argument '$1' (try --help)" >&2
    exit 2 ;;
esac

cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "format.sh: $clang_format not found (Debian: apt-get install clang-format)" >&2
  exit 2
fi
echo "format.sh: $("$clang_format" --version)" >&2

mapfile -d '' files < <(git ls-files -z -- '*.h' '*.cpp')
if [ ${#files[@]} -eq 0 ]; then
  echo "format.sh: no tracked C++ files" >&2
  exit 0
fi

if [ "$mode" = apply ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P 4 "$clang_format" -i --style=file
  echo "format.sh: formatted ${#files[@]} files" >&2
  exit 0
fi

# Check: a file differs when clang-format's output is not byte for byte the file.
differ=$(printf '%s\0' "${files[@]}" | CLANG_FORMAT=$clang_format xargs -0 -n 1 -P 4 sh -c \
  '"$CLANG_FORMAT" --style=file "$1" | cmp -s - "$1" || printf "%s\n" "$1"' sh | sort)
if [ -n "$differ" ]; then
  printf '%s\n' "$differ"
  echo "format.sh: $(printf '%s\n' "$differ" | wc -l) of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
echo "format.sh: all ${#files[@]} files match .clang-format" >&2
