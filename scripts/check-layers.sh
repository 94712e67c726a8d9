#!/usr/bin/env bash
# Checks the layer rules on every #include of the game code (see README.md, "The layers"):
#   engine/ includes only engine/; kit/ only engine/ and kit/;
#   a game folder (shell/, playroom/, unicorn/, minigames/<name>/) includes engine/, kit/, the
#   shell's behaviours and its own files: never another minigame, never content/ or app/;
#   its behaviours never include its scene/ folder; a scene/ folder includes only its own
#   behaviours, shell, kit and engine;
#   no game or kit file includes an SDL, Box2D or SQLite header.
# Prints every breach and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(engine kit shell playroom)
[ -d unicorn ] && folders+=(unicorn)
for d in minigames/*/; do [ -d "$d" ] && folders+=("${d%/}"); done

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${folders[@]}" |
  awk -F: '
    function fail(why) { printf "%s:%s: %s: %s\n", file, line, why, inc; bad = 1 }
    {
      file = $1; line = $2; text = substr($0, length($1) + length($2) + 3)
      if (!match(text, /[<"][^>"]+[>"]/)) next
      inc = substr(text, RSTART + 1, RLENGTH - 2)
      system_header = substr(text, RSTART, 1) == "<"
      n = split(file, part, "/")
      if (part[1] == "minigames") { game = part[1] "/" part[2]; rest = 3 } else { game = part[1]; rest = 2 }
      in_scene = part[rest] == "scene"

      if (system_header) {
        if (game != "engine" && inc ~ /^(SDL2?\/|SDL[._]|box2d\/|sqlite3)/) fail("a game or kit file includes a platform header")
        next
      }
      if (game == "engine") { if (inc !~ /^engine\//) fail("the engine includes a layer above it"); next }
      if (inc ~ /^engine\//) next
      if (game == "kit") { if (inc !~ /^kit\//) fail("the kit includes a layer above it"); next }
      if (inc ~ /^kit\//) next
      if (inc ~ /^(content|app|tests|bench)\//) { fail("a game includes a layer above it"); next }
      if (inc ~ /^shell\/scene\// && game != "shell") { fail("a minigame includes the menu builder"); next }
      if (inc ~ /^shell\//) next
      if (index(inc, game "/") != 1) { fail("a minigame includes another"); next }
      if (!in_scene && index(inc, game "/scene/") == 1) fail("a behaviour includes its scene/ folder")
    }
    END { exit bad }'
