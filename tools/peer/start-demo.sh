#!/usr/bin/env bash
# Starts the demo peer (tests/scenarios/demo.peer) in the background and prints its ports:
#   tools/peer/start-demo.sh [build-folder]
# Output: one line per address ("hall main 18080", "server dizhu 9095", ...), then "pid <n>".
# A demo peer this script started earlier and that still runs is reused. The peer writes its log
# to <build-folder>/demo-peer.log and ends by itself after a day; stop it earlier with: kill <n>
# QIX_DEMO_SCENARIO names another scenario file (the tests use it).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
peer="$build/tools/qixpeer_server"
log="$build/demo-peer.log"
ports="$build/demo-peer.ports"
pidfile="$build/demo-peer.pid"

if [ -f "$pidfile" ] && [ -f "$ports" ]; then
  old="$(cat "$pidfile")"
  if kill -0 "$old" 2>/dev/null && tr '\0' ' ' <"/proc/$old/cmdline" 2>/dev/null | grep -q qixpeer_server; then
    echo "start-demo: reusing the demo peer already running (pid $old); stop it with: kill $old" >&2
    grep -v '^ready$' "$ports"
    echo "pid $old"
    exit 0
  fi
fi

if [ ! -x "$peer" ]; then
  echo "start-demo: $peer is not built" >&2
  exit 2
fi
rm -f "$ports" "$pidfile"
scenario="${QIX_DEMO_SCENARIO:-$root/tests/scenarios/demo.peer}"
QIX_RESOURCES="$root/Resources" "$peer" "$scenario" >"$ports" 2>"$log" &
pid=$!
for _ in $(seq 1 100); do
  if grep -q '^ready$' "$ports" 2>/dev/null; then
    echo "$pid" >"$pidfile"
    grep -v '^ready$' "$ports"
    echo "pid $pid"
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    taken="$(grep -o 'cannot listen on port [0-9]*' "$log" | head -n 1 | grep -o '[0-9]*$' || true)"
    if [ -n "$taken" ]; then
      echo "start-demo: port $taken is taken by another program, so the demo cannot start;" \
        "free the port (or start the client alone with QIX_NO_DEMO=1)" >&2
    else
      echo "start-demo: the peer did not start (see $log)" >&2
      tail -n 5 "$log" >&2 || true
    fi
    exit 1
  fi
  sleep 0.1
done
echo "start-demo: the peer did not report its ports in time (see $log)" >&2
exit 1
