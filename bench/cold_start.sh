#!/usr/bin/env bash
# Cold start: wall time from starting the game binary until its first frame of the first scene of
# the build (data/build.json) has run, headless; the process then exits, so the figure also holds
# the exit. Best of five. Last line: "cold_start_ms X".
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
data=$(pwd)/data
# The build is a list of scene files, or an object whose "scenes" is that list.
first=$(tr -d '\n' <data/build.json | sed -n 's/.*"scenes"[[:space:]]*:[[:space:]]*\[[[:space:]]*"\([^"]*\)".*/\1/p')
[ -n "$first" ] || first=$(grep -o '"[^"]*"' data/build.json | head -1 | tr -d '"')
printf '{"build": ["%s"], "steps": [{"frames": 1}]}\n' "$data/$first" >"$tmp/first_frame.scenario.json"
best=""
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  ./build/groundworks scenario "$tmp/first_frame.scenario.json" >"$tmp/out.txt" || { cat "$tmp/out.txt"; exit 1; }
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "first scene: $first"
echo "cold_start_ms $best"
