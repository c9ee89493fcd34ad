#!/usr/bin/env bash
# Builds everything and starts the host program; arguments go to the host. The build's lines go
# to standard error, so standard output holds only the host's "host: ..." lines.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh >&2
BUILD_DIR=${BUILD_DIR:-build}
exec "$BUILD_DIR/app/ravenmoor" "$@"
