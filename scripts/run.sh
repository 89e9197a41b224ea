#!/usr/bin/env bash
# Set-up (packages, build), then runs the register.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
export BUILD_DIR
bash "$ROOT/scripts/setup.sh"
exec bash "$ROOT/scripts/smoke.sh"
