#!/usr/bin/env bash
# Frames per second of the first level at 1280x720 under a virtual X display (Mesa's software
# rasteriser), with the frame-time split the window build prints and the peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v xvfb-run >/dev/null || { echo "level_fps: xvfb-run is not installed"; exit 0; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
XDG_DATA_HOME="$home" /usr/bin/time -f "bench: peak memory %M KB" \
  xvfb-run -a -s "-screen 0 1280x720x24" ./build/groundworks --scene data/scenes/level.json --bench 10 2>&1 | grep '^bench:'
