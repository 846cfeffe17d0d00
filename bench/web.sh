#!/usr/bin/env bash
# The browser build (build-web) in headless Chromium on loopback, against the native build:
#   web_level1_ratio     level 1 played through (its completion scenario, logic and physics, no
#                        drawing) per frame in the page over the same natively, headless; the load
#                        of the level (a one-frame run of the same build) is taken off both sides
#   web_download_mb      what the page downloads (page, script, WebAssembly, data), gzip-compressed
#   web_first_frame_ms   from the page's opening to its first drawn frame, fresh browser each time
# Best of three for the times. Each figure is the last word of its line.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/groundworks.wasm ] || { echo "web: no build-web (./dev web)"; exit 0; }
command -v chromium >/dev/null || { echo "web: chromium is not installed"; exit 0; }
page=tools/web/chromium_page.py
log=$(mktemp)
. tools/promo_server.sh
trap 'stop_promo_server; rm -f "$log"' EXIT
start_promo_server ./build/groundworks data/promo "$log" --page build-web || { cat "$log"; exit 1; }
full=tests/scenarios/levels/level01_complete.scenario.json load=bench/web/level1_load.scenario.json

best() { sort -n | head -1; }
native_ms() { # scenario: wall milliseconds of a native headless run
  local start end
  start=$(date +%s%N)
  ./build/groundworks scenario "$1" >/dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
browser_ms() { # scenario: milliseconds of the same run inside the page
  python3 "$page" --timeout 300 "http://$promo_host/index.html?scenario=/$1" window.groundworksResult |
    sed -n 's/^result: .*"runMs": \([0-9.]*\).*/\1/p'
}
frames=$(./build/groundworks scenario "$full" | sed -n 's/^scenario passed: .* \([0-9]*\) frames)$/\1/p')
[ -n "$frames" ] || { echo "web: $full did not pass natively"; exit 1; }
n_full=$(for _ in 1 2 3; do native_ms "$full"; done | best)
n_load=$(for _ in 1 2 3; do native_ms "$load"; done | best)
b_full=$(for _ in 1 2 3; do browser_ms "$full"; done | best)
b_load=$(for _ in 1 2 3; do browser_ms "$load"; done | best)
[ -n "$b_full" ] && [ -n "$b_load" ] || { echo "web: the page did not report its runs"; exit 1; }
awk -v f="$frames" -v nf="$n_full" -v nl="$n_load" -v bf="$b_full" -v bl="$b_load" 'BEGIN {
  n = (nf - nl) / f; b = (bf - bl) / f
  printf "web: level 1, %d frames: native %.3f ms per frame (%d ms run, %d ms load), browser %.3f ms (%.0f ms, %.0f ms)\n", f, n, nf, nl, b, bf, bl
  printf "web_level1_ratio %.2f\n", b / n }'

bytes=0 raw=0
for f in index.html page.js groundworks.js groundworks.wasm groundworks.data; do
  raw=$((raw + $(stat -c %s "build-web/$f")))
  bytes=$((bytes + $(gzip -9 -c "build-web/$f" | wc -c)))
done
awk -v b="$bytes" -v r="$raw" 'BEGIN { printf "web: the page downloads %.1f MB, %.1f MB gzip-compressed\n", r / 1048576, b / 1048576
  printf "web_download_mb %.1f\n", b / 1048576 }'

first=$(for _ in 1 2 3; do
  python3 "$page" --touch --size 390x844 --timeout 120 "http://$promo_host/index.html" \
    "window.groundworksResult || window.groundworksFirstFrame || null" | sed -n 's/^result: \([0-9.]*\)$/\1/p'
done | best)
[ -n "$first" ] || { echo "web: the page drew no first frame"; exit 1; }
echo "web: first frame $first ms after the page opened (loopback, fresh browser)"
echo "web_first_frame_ms ${first%.*}"
