#!/usr/bin/env bash
# The load test on loopback: a release diceworlds-server over the PostgreSQL of DICEWORLDS_PG_URL (run it
# under scripts/with-postgres.sh for a throwaway one), then diceworlds-loadtest with the given options
# (default: 200 players for 20 seconds). Prints the load test's summary line; the server's log goes to
# build/load-test-server.log. Exits with the load test's status.
#   scripts/with-postgres.sh server/load-test.sh [--players 200] [--seconds 20]
set -euo pipefail
cd "$(dirname "$0")/.."
: "${DICEWORLDS_PG_URL:?run under scripts/with-postgres.sh or set DICEWORLDS_PG_URL}"
cmake --preset release >/dev/null
cmake --build --preset release --target diceworlds-server diceworlds-loadtest >/dev/null
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
DICEWORLDS_SERVER_KEY=$(openssl rand -hex 32)
export DICEWORLDS_SERVER_KEY
build/release/server/diceworlds-server --port "$port" --config content/remote_config.json \
  --pictures content/in_app --connections "${CONNECTIONS:-32}" >build/load-test-server.log 2>&1 &
server=$!
trap 'kill -TERM $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  curl -sf "http://127.0.0.1:$port/health" >/dev/null 2>&1 && break
  sleep 0.1
done
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--players 200 --seconds 20)
build/release/server/diceworlds-loadtest --url "http://127.0.0.1:$port" "${args[@]}"
