#!/usr/bin/env bash
# Frames per second of a scene of 64 machines (data/scenes/bench_machines.json) at 1280x720 under
# a virtual X display (Mesa's software rasteriser), with shadows high and off, the frame-time
# split the window build prints and the peak memory of each run.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v xvfb-run >/dev/null || { echo "machines_fps: xvfb-run is not installed"; exit 0; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for shadows in high off; do
  echo "machines_fps: shadows $shadows"
  XDG_DATA_HOME="$home" /usr/bin/time -f "bench: peak memory %M KB" \
    xvfb-run -a -s "-screen 0 1280x720x24" ./build/groundworks --scene data/scenes/bench_machines.json \
    --shadows "$shadows" --bench 10 2>&1 | grep '^bench:'
done
