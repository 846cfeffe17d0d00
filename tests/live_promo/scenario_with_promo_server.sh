#!/usr/bin/env bash
# Runs a scenario against the local promotion server over real HTTP: starts the server on a free
# port, runs the scenario pointed at it, stops the server, prints its log of the game's requests, and
# checks that each SERVED pattern (an extended regular expression) matches a line of that log.
#   scenario_with_promo_server.sh GROUNDWORKS PROMO_DIR SCENARIO [SERVED...]
set -euo pipefail
bin=$1 promo_dir=$2 scenario=$3
shift 3
log=$(mktemp)
. "$(dirname "$0")/../../tools/promo_server.sh"
trap 'stop_promo_server; rm -f "$log"' EXIT
start_promo_server "$bin" "$promo_dir" "$log" || { cat "$log"; echo "the promotion server did not start"; exit 1; }
status=0
"$bin" scenario "$scenario" --promo-host "$promo_host" || status=$?
stop_promo_server
echo "--- the promotion server's log of the game's requests:"
cat "$log"
[ "$status" -eq 0 ] || exit "$status"
for served in "$@"; do
  grep -Eq -- "$served" "$log" || { echo "the promotion server never logged a line matching: $served"; exit 1; }
done
