#!/usr/bin/env bash
# Draws a scene with an overlay scene beside it while the game talks to the local promotion server
# over HTTP, prints the server's log of the game's requests, and checks the picture.
#   promo_screenshot.sh XVFB_RUN GROUNDWORKS CHECK PROMO_DIR SCENE OVERLAY EXPECT OUT [AFTER]
set -euo pipefail
xvfb_run=$1 bin=$2 check=$3 promo_dir=$4 scene=$5 overlay=$6 expect=$7 out=$8 after=${9:-3}
log=$(mktemp)
. "$(dirname "$0")/../../tools/promo_server.sh"
trap 'stop_promo_server; rm -f "$log"' EXIT
start_promo_server "$bin" "$promo_dir" "$log" || { cat "$log"; echo "the promotion server did not start"; exit 1; }
host=$promo_host
rm -f "$out"
"$xvfb_run" -a -s "-screen 0 1280x720x24" "$bin" --scene "$scene" --also "$overlay" --promo-host "$host" \
  --screenshot "$out" --after "$after"
echo "--- the promotion server's log of the game's requests:"
cat "$log"
"$check" "$out" "$expect"
echo "picture: $out"
