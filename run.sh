#!/usr/bin/env bash
# Sets up if needed and starts the client.  By default the local demo peers (a scripted hall and
# game tables on 127.0.0.1) are started first; QIX_NO_DEMO=1 skips them, for example when
# Resources/config.json points at a real hall service.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "no display: DISPLAY and WAYLAND_DISPLAY are not set, so the client's window cannot be shown" >&2
  echo "(start it from a desktop session, or as: xvfb-run -a ./run.sh)" >&2
  exit 1
fi
if [[ "${QIX_NO_DEMO:-0}" != 1 ]]; then
  tools/peer/start-demo.sh build
fi
exec ./build/qixgame "$@"
