#!/usr/bin/env bash
# The crash test on loopback: the load test runs against a release diceworlds-server that is killed with
# SIGKILL in the middle and started again; the load test's players resend every unanswered write with
# its id and finally compare their documents with their own record (exit 0: nothing lost or doubled).
#   scripts/with-postgres.sh server/kill-test.sh [--players 200] [--seconds 20]   (killed at a third)
set -euo pipefail
cd "$(dirname "$0")/.."
: "${DICEWORLDS_PG_URL:?run under scripts/with-postgres.sh or set DICEWORLDS_PG_URL}"
cmake --preset release >/dev/null && cmake --build --preset release --target diceworlds-server diceworlds-loadtest >/dev/null
players=200
seconds=20
while [ $# -gt 0 ]; do
  case "$1" in
    --players) players="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
DICEWORLDS_SERVER_KEY=$(openssl rand -hex 32)
export DICEWORLDS_SERVER_KEY
log=build/kill-test-server.log
: >"$log"
start_server() {
  build/release/server/diceworlds-server --port "$port" --config content/remote_config.json \
    --pictures content/in_app --connections 32 >>"$log" 2>&1 &
  server=$!
  for _ in $(seq 100); do
    curl -sf "http://127.0.0.1:$port/health" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the server did not start" >&2
  exit 1
}
start_server
trap 'kill -TERM $server 2>/dev/null || true' EXIT
build/release/server/diceworlds-loadtest --url "http://127.0.0.1:$port" --players "$players" --seconds "$seconds" \
  --grace-seconds 60 &
load=$!
# Killed once the players are a third into their play (their sign-ins come first).
until [ "$(grep -c 'PATCH /v1/documents/' "$log")" -gt 1000 ]; do sleep 0.1; done
sleep "$(python3 -c "print($seconds / 3)")"
kill -KILL "$server"
wait "$server" 2>/dev/null || true
echo "killed the server (SIGKILL) after $(grep -c 'PATCH /v1/documents/' "$log") logged updates" >&2
sleep 1
start_server
wait "$load"
