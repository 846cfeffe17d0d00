# The local promotion server on a free port, for scripts that point the game at it. Source this file:
#   start_promo_server GROUNDWORKS DIR LOG [OPTION...]   starts `groundworks serve-promo DIR --port 0`
#       (with the options, e.g. --page FOLDER) with its output in LOG and waits for its "serving" line;
#       sets promo_pid, and promo_host to HOST:PORT (empty, and a status of 1, when the server did
#       not come up)
#   stop_promo_server                        stops it and waits for it
start_promo_server() {
  local bin=$1 dir=$2 log=$3
  shift 3
  "$bin" serve-promo "$dir" --port 0 "$@" >"$log" 2>&1 &
  promo_pid=$!
  promo_host=""
  # A sanitizer build on a busy machine can take seconds to start.
  for _ in $(seq 200); do
    promo_host=$(sed -n 's|^serve-promo: serving .* on http://\([0-9.:]*\) .*|\1|p' "$log")
    [ -n "$promo_host" ] && return 0
    kill -0 "$promo_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

stop_promo_server() {
  [ -n "${promo_pid:-}" ] || return 0
  kill "$promo_pid" 2>/dev/null || true
  wait "$promo_pid" 2>/dev/null || true
}
