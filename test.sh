#!/usr/bin/env bash
# Sets up if needed, builds, and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
build_dir=${BUILD_DIR:-build}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QIX_HEADLESS=1
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" "$@"
