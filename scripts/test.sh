#!/usr/bin/env bash
# Set-up (packages, build) and every test: unit suites, server suites against SQLite and a
# PostgreSQL cluster started here, and the acceptance scripts.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
export BUILD_DIR
bash "$ROOT/scripts/setup.sh"

pgdir=$(mktemp -d /tmp/impostos-pg.XXXXXX)
chmod 755 "$pgdir"
cleanup() { bash "$ROOT/scripts/pg-cluster.sh" stop "$pgdir"; }
trap cleanup EXIT
# A random loopback port; another cluster may hold it, so a few are tried.
IMPOSTOS_TEST_PG_URL=
for attempt in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 30000))
  if IMPOSTOS_TEST_PG_URL=$(bash "$ROOT/scripts/pg-cluster.sh" start "$pgdir" "$port"); then break; fi
  echo "test: PostgreSQL did not start on port $port (attempt $attempt)" >&2
  bash "$ROOT/scripts/pg-cluster.sh" stop "$pgdir"
  mkdir -p "$pgdir" && chmod 755 "$pgdir"
  IMPOSTOS_TEST_PG_URL=
done
[[ -n "$IMPOSTOS_TEST_PG_URL" ]] || { echo "test: could not start PostgreSQL" >&2; exit 1; }
export IMPOSTOS_TEST_PG_URL
echo "test: PostgreSQL cluster at $IMPOSTOS_TEST_PG_URL"

cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
