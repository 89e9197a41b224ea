#!/usr/bin/env bash
# Headless smoke run: a fresh demo database, the application server on a free loopback port, and
# the register opened offscreen by ger-host on its record page, written as a PNG.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
SERVER="$BUILD_DIR/src/server/ger-appserver"
HOST="$BUILD_DIR/src/qt/ger-host"
OUT="$BUILD_DIR/smoke"
mkdir -p "$OUT"
rm -f "$OUT/impostos.db" "$OUT/register.png"

db="sqlite:$OUT/impostos.db"
"$SERVER" --db "$db" --demo --init --listen 127.0.0.1:0 >/dev/null
"$SERVER" --db "$db" --listen 127.0.0.1:0 >"$OUT/server.log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$OUT/server.log" | head -1)
  [[ -n "$port" ]] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$OUT/server.log" >&2; exit 1; }
  sleep 0.1
done
[[ -n "$port" ]] || { echo "smoke: the server announced no port" >&2; exit 1; }
echo "smoke: ger-appserver on 127.0.0.1:$port"

IMPOSTOS_CONFIG="$OUT/none.conf" "$HOST" --offscreen --server "127.0.0.1:$port" --db "$db" \
  --screenshot "$OUT/register.png" --script "$ROOT/tests/qt/register_record_page.script"
[[ -s "$OUT/register.png" ]] || { echo "smoke: no screenshot was written" >&2; exit 1; }
echo "smoke: the register's record page is in $OUT/register.png"
