#!/usr/bin/env bash
# Runs a command beside a PostgreSQL server of its own: a cluster made with initdb in a folder, listening
# on 127.0.0.1 only, stopped (and, when the folder was temporary, removed) when the command ends,
# whatever way it ends. The command finds it in DICEWORLDS_PG_URL.
#   scripts/with-postgres.sh [--data FOLDER] COMMAND [ARGS...]
# Without --data the cluster lives in a temporary folder and is thrown away. initdb refuses to run as
# root, so as root the cluster belongs to the "postgres" user that Debian's package creates.
set -euo pipefail

data=""
if [ "${1:-}" = "--data" ]; then
  data="$2"
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [--data FOLDER] COMMAND [ARGS...]" >&2; exit 2; }

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }

temporary=""
if [ -z "$data" ]; then
  temporary=$(mktemp -d /tmp/diceworlds-pg-XXXXXX)
  data="$temporary"
fi
mkdir -p "$data"
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$data"
  as_owner=(runuser -u postgres --)
fi

if [ ! -f "$data/cluster/PG_VERSION" ]; then
  # The cluster takes connections on this machine's loopback only, with a password made for it and kept
  # beside it (readable by its owner alone), so other users of the machine cannot reach the saves.
  (umask 077 && openssl rand -hex 24 >"$data/password")
  [ "$(id -u)" -eq 0 ] && chown postgres "$data/password"
  "${as_owner[@]}" "$bin/initdb" -D "$data/cluster" -U postgres --auth=scram-sha-256 --pwfile="$data/password" \
    --no-sync -E UTF8 >"$data/initdb.log"
fi
password=$(cat "$data/password")
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

stop() {
  "${as_owner[@]}" "$bin/pg_ctl" -D "$data/cluster" -m fast -w stop >/dev/null 2>&1 || true
  if [ -n "$temporary" ]; then rm -rf "$temporary"; fi
}
trap stop EXIT
trap 'exit 130' INT TERM

"${as_owner[@]}" "$bin/pg_ctl" -D "$data/cluster" -l "$data/server.log" -w \
  -o "-p $port -k $data -c listen_addresses=127.0.0.1 -c max_connections=300" start >/dev/null
export DICEWORLDS_PG_URL="postgresql://postgres:$password@127.0.0.1:$port/postgres"
echo "PostgreSQL at postgresql://postgres@127.0.0.1:$port/postgres (data in $data)"
"$@"
