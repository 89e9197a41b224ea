#!/usr/bin/env bash
# A throw-away PostgreSQL cluster on a loopback port, for the test suites.
#   pg-cluster.sh start DIR PORT   creates (initdb) and starts it; prints the connection URL
#   pg-cluster.sh stop DIR         stops it and removes DIR
# As root the cluster runs as the postgres user, as PostgreSQL requires.
set -Eeuo pipefail
cmd=$1 dir=$2
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_owner() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$cmd" in
  start)
    port=$3
    # On failure show why (the logs are in DIR, which the caller removes with stop).
    trap 'echo "pg-cluster: start failed; logs follow" >&2; cat "$dir"/*.log >&2 2>/dev/null || true' ERR
    mkdir -p "$dir"
    [[ $(id -u) -eq 0 ]] && chown postgres:postgres "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -U impostos -A trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir -c fsync=off" start >/dev/null
    as_owner "$bindir/createdb" -h 127.0.0.1 -p "$port" -U impostos impostos_test
    echo "postgresql://impostos@127.0.0.1:$port/impostos_test"
    ;;
  stop)
    if [[ -d "$dir/data" ]]; then
      as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 start DIR PORT | stop DIR" >&2; exit 2 ;;
esac
