#!/usr/bin/env bash
# Set-up (packages, build), a demo database, the application server, then the register in the
# desktop host. Arguments go to ger-host (for example --offscreen --screenshot impostos.png).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
export BUILD_DIR
bash "$ROOT/scripts/setup.sh"

SERVER="$BUILD_DIR/src/server/ger-appserver"
HOST="$BUILD_DIR/src/qt/ger-host"
DATA_DIR=${IMPOSTOS_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/impostos}
export IMPOSTOS_DB=${IMPOSTOS_DB:-sqlite:$DATA_DIR/impostos.db}
export IMPOSTOS_SERVER_HOST=${IMPOSTOS_SERVER_HOST:-127.0.0.1}
export IMPOSTOS_SERVER_PORT=${IMPOSTOS_SERVER_PORT:-7400}

# Without a display the register cannot open in a window; an image of it still can.
offscreen=0
for arg in "$@"; do [[ "$arg" == "--offscreen" ]] && offscreen=1; done
if [[ $offscreen == 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "run: não há tela disponível (DISPLAY não definido)." >&2
  echo "run: para gerar uma imagem do cadastro sem tela, use:" >&2
  echo "  bash scripts/run.sh --offscreen --screenshot impostos.png" >&2
  exit 1
fi

# The demo database is created once; later runs keep what the user saved.
if [[ "$IMPOSTOS_DB" == sqlite:* ]]; then
  db_file=${IMPOSTOS_DB#sqlite:}
  if [[ ! -s "$db_file" ]]; then
    mkdir -p "$(dirname "$db_file")"
    echo "run: criando o banco de demonstração em $db_file"
    "$SERVER" --db "$IMPOSTOS_DB" --demo --init --listen "$IMPOSTOS_SERVER_HOST:0" >/dev/null
  fi
fi

answers() { (exec 3<>"/dev/tcp/$IMPOSTOS_SERVER_HOST/$IMPOSTOS_SERVER_PORT") 2>/dev/null; }
server_pid=
stop_server() {
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap stop_server EXIT
if answers; then
  echo "run: usando o servidor de aplicação em $IMPOSTOS_SERVER_HOST:$IMPOSTOS_SERVER_PORT"
else
  log="$DATA_DIR/ger-appserver.log"
  mkdir -p "$DATA_DIR"
  "$SERVER" --db "$IMPOSTOS_DB" --demo --listen "$IMPOSTOS_SERVER_HOST:$IMPOSTOS_SERVER_PORT" >"$log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 100); do
    answers && break
    kill -0 "$server_pid" 2>/dev/null || { echo "run: o servidor não iniciou; veja $log" >&2; cat "$log" >&2; exit 1; }
    sleep 0.1
  done
  answers || { echo "run: o servidor não respondeu em $IMPOSTOS_SERVER_HOST:$IMPOSTOS_SERVER_PORT" >&2; exit 1; }
  echo "run: servidor de aplicação iniciado em $IMPOSTOS_SERVER_HOST:$IMPOSTOS_SERVER_PORT (encerrado com o programa)"
fi

status=0
"$HOST" --server "$IMPOSTOS_SERVER_HOST:$IMPOSTOS_SERVER_PORT" --db "$IMPOSTOS_DB" "$@" || status=$?
exit $status
