#!/usr/bin/env bash
# Prints the table of performance goals from the outputs of ./dev bench, one file per benchmark in
# the folder given (bench_NAME.txt for build/bench/bench_NAME, NAME.txt for bench/NAME.sh).
set -uo pipefail
dir=$1

# The last figure that follows `key` in a benchmark's output; empty when there is none.
figure() { [ -f "$dir/$1.txt" ] && awk -v k="$2" '$1 == k { v = $2 } END { if (v != "") print v }' "$dir/$1.txt"; }
# The window benches (bench/*_fps.sh): the frame rate of their first run, the largest peak memory
# (in MB) of their runs.
fps() { [ -f "$dir/$1.txt" ] && sed -n 's/^bench: .*: \([0-9.]*\) fps.*/\1/p' "$dir/$1.txt" | head -1; }
peak_mb() {
  [ -f "$dir/$1.txt" ] && awk '/^bench: peak memory/ { if ($4 > m) m = $4 } END { if (m != "") printf "%.1f", m / 1000 }' "$dir/$1.txt"
}

row() { # goal, figure, unit, comparison (le|ge; none: a figure shown beside a goal), limit
  local goal=$1 value=$2 unit=$3 op=$4 limit=${5:-} verdict
  if [ -z "$value" ]; then
    verdict="no figure"
    value="-"
    unit=""
  elif awk -v v="$value" 'BEGIN { exit !(v >= 1e8) }'; then
    verdict="falls short"  # the benchmark's way of saying "never"
    value="never"
    unit=""
  elif [ "$op" = none ]; then
    verdict="(no goal)"
  elif awk -v v="$value" -v l="$limit" -v op="$op" 'BEGIN { exit !((op == "le" && v <= l) || (op == "ge" && v >= l)) }'; then
    verdict="pass"
  else
    verdict="falls short"
  fi
  printf '| %-44s | %12s | %-11s |\n' "$goal" "$value$unit" "$verdict"
}

echo
echo "Performance goals"
printf '| %-44s | %12s | %-11s |\n' "goal" "figure" "result"
printf '|%s|%s|%s|\n' "----------------------------------------------" "--------------" "-------------"
row "machine-world overhead <= 1.15" "$(figure bench_machine_overhead overhead_ratio)" "" le 1.15
row "pile overhead, both piles awake <= 1.10" "$(figure bench_pile awake_overhead_ratio)" "" le 1.10
row "pile overhead over 10 s, sleeping included" "$(figure bench_pile overhead_ratio)" "" none
row "pile asleep within 5 s of game time" "$(figure bench_pile pile_asleep_s)" " s" le 5
row "heaviest level <= 1 ms per frame headless" "$(figure bench_levels heaviest_level_ms)" " ms" le 1
row "level load <= 50 ms" "$(figure bench_levels level_load_ms)" " ms" le 50
row "cold start to the first frame <= 300 ms" "$(figure cold_start cold_start_ms)" " ms" le 300
row "peak memory <= 150 MB" "$(figure bench_levels peak_rss_mb)" " MB" le 150
row "first level >= 60 fps at 1280x720 (Mesa)" "$(fps level_fps)" " fps" ge 60
row "first level window peak memory <= 150 MB" "$(peak_mb level_fps)" " MB" le 150
row "64 machines >= 60 fps, shadows high (Mesa)" "$(fps machines_fps)" " fps" ge 60
row "64 machines window peak memory <= 150 MB" "$(peak_mb machines_fps)" " MB" le 150
row "level 1 in the browser <= 2x native" "$(figure web web_level1_ratio)" "x" le 2
row "browser download <= 25 MB compressed" "$(figure web web_download_mb)" " MB" le 25
row "browser first frame <= 5 s after opening" "$(figure web web_first_frame_ms)" " ms" le 5000
