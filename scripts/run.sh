#!/usr/bin/env bash
# Builds everything and starts the host program; arguments go to the host.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
exec "$BUILD_DIR/app/ravenmoor" "$@"
