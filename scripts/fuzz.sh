#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for SECONDS (default 30), two at a time; any finding fails the run.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 14400 script_line unlock_record
# New inputs that reach new code go to build/fuzz/corpus/TARGET (kept between runs), findings to
# build/fuzz/findings/TARGET/ (crash-*, timeout-*, oom-*): replay one with
#   build/fuzz/targets/fuzz_TARGET build/fuzz/findings/TARGET/crash-...
# and make it a test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift || true
"$here/scripts/setup.sh" fuzz
cd "$here"
jobs=${KP_FUZZ_JOBS:-2}

run_one() {
  local name=$1 binary=$2
  shift 2
  mkdir -p "build/fuzz/corpus/$name" "build/fuzz/findings/$name"
  local log="build/fuzz/findings/$name/last-run.log"
  local status=0
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$name/" "build/fuzz/corpus/$name" "$@" >"$log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $name: $runs executions in ${seconds} s, no finding"
  else
    echo "fuzz: $name: FINDING after $runs executions (exit $status); see $log"
    grep -E 'ERROR|fuzz check failed|SUMMARY|Test unit written' "$log" | head -5 | sed 's/^/  /'
  fi
  return "$status"
}

mapfile -t lines < build/fuzz/fuzz-targets.txt
failed=0
running=0
for line in "${lines[@]}"; do
  read -r name binary seeds <<<"$line"
  if [ $# -gt 0 ] && [[ ! " $* " == *" $name "* ]]; then continue; fi
  # shellcheck disable=SC2086
  run_one "$name" "$binary" $seeds &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
