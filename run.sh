#!/usr/bin/env bash
# Sets up if needed and starts the client (by default against the local demo peers).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
exec ./build/qixgame "$@"
