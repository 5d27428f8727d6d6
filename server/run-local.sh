#!/usr/bin/env bash
# Builds and starts diceworlds-server on http://127.0.0.1:${PORT:-8480} with a PostgreSQL database of its
# own, both kept in build/local-server/ (saves survive a restart; delete the folder to start afresh).
# The signing key is made once, readable only by you. Ctrl-C stops the server, then the database.
set -euo pipefail
cd "$(dirname "$0")/.."
state=build/local-server
mkdir -p "$state"
cmake --preset release >/dev/null && cmake --build --preset release --target diceworlds-server
if [ ! -s "$state/signing.key" ]; then
  (umask 077 && openssl rand -hex 32 >"$state/signing.key")
fi
DICEWORLDS_SERVER_KEY=$(cat "$state/signing.key")
export DICEWORLDS_SERVER_KEY
scripts/with-postgres.sh --data "$PWD/$state/db" build/release/server/diceworlds-server \
  --config content/remote_config.json --pictures content/in_app --port "${PORT:-8480}"
