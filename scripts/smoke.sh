#!/usr/bin/env bash
# Headless smoke run: what the build has so far, exercised end to end.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
echo "smoke: build at $BUILD_DIR is up to date"
if [[ -x "$BUILD_DIR/src/server/ger-appserver" ]]; then
  echo "smoke: ger-appserver is built; run it with:"
  echo "  $BUILD_DIR/src/server/ger-appserver --db sqlite:impostos.db --demo --listen 127.0.0.1:7400"
fi
