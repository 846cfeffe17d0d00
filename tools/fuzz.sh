#!/usr/bin/env bash
# Runs each fuzz program of build-fuzz for SECONDS (default 600), at most GW_FUZZ_PARALLEL (4) at
# a time, each in a single process. Corpora grow under build-fuzz/corpus/<target>/, seeded from
# tests/fuzz/<target>/ and from the game's data and tests; an input that crashes, hangs or runs out
# of memory is written to tests/fuzz/<target>/, to be kept and replayed by ./dev test.
# Prints one line per target: seconds, executions, coverage (edges, features), corpus, outcome.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
parallel=${GW_FUZZ_PARALLEL:-4}
targets=(${GW_FUZZ_TARGETS:-scene scenario settings image bindings promo mesh texture})
out=build-fuzz/fuzz-logs
mkdir -p "$out"

add_seeds() { # corpus dir, files...
  local dir=$1; shift
  for f in "$@"; do cp "$f" "$dir/seed-$(sha1sum < "$f" | cut -c1-16)"; done
}

seed() { # target
  local t=$1 dir=build-fuzz/corpus/$1
  mkdir -p "$dir"
  add_seeds "$dir" tests/fuzz/"$t"/*
  case $t in
    scene) mapfile -t files < <(find data tests/scenarios -name '*.json' ! -name '*.scenario.json' -size -64k) ;;
    scenario) mapfile -t files < <(find tests/scenarios -name '*.scenario.json' -size -64k) ;;
    bindings) files=(data/input_bindings.json) ;;
    promo) mapfile -t files < <(find data/promo tests/scenarios -name '*.xml' -size -64k) ;;
    mesh) mapfile -t files < <(find data/meshes tests/scenarios -name '*.gltf' -size -64k) ;;
    texture) mapfile -t files < <(find data/textures -type f -size -64k) ;;
    *) files=() ;;
  esac
  [ ${#files[@]} -gt 0 ] && add_seeds "$dir" "${files[@]}"
  return 0
}

run() { # target
  local t=$1 dict=()
  case $t in
    scene | scenario | bindings) dict=(-dict=tests/fuzz/json.dict) ;;
    promo) dict=(-dict=tests/fuzz/xml.dict) ;;
  esac
  ./build-fuzz/tests/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=tests/fuzz/"$t"/ "${dict[@]}" build-fuzz/corpus/"$t" \
    > "$out/$t.log" 2>&1
  echo $? > "$out/$t.rc"
}

for t in "${targets[@]}"; do
  seed "$t"
  run "$t" &
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
done
wait

failed=0
printf '%-10s %8s %12s %8s %8s %8s  %s\n' target seconds executions edges features corpus outcome
for t in "${targets[@]}"; do
  log=$out/$t.log
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}')
  secs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | awk '{print $5}')
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(echo "$last" | grep -o 'cov: [0-9]*' | awk '{print $2}')
  ft=$(echo "$last" | grep -o 'ft: [0-9]*' | awk '{print $2}')
  corp=$(echo "$last" | grep -o 'corp: [0-9]*' | awk '{print $2}')
  outcome=ok
  if [ "$(cat "$out/$t.rc")" != 0 ]; then
    outcome="FAILED: $(grep -o 'Test unit written to .*' "$log" | head -1) (see $log)"
    failed=1
  fi
  printf '%-10s %8s %12s %8s %8s %8s  %s\n' "$t" "${secs:--}" "${execs:--}" "${cov:--}" "${ft:--}" "${corp:--}" "$outcome"
done
exit $failed
