#!/usr/bin/env bash
# Starts the program, or says in one line why it cannot be shown here.
set -euo pipefail
program="$1"
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: run it under a virtual one with 'xvfb-run -a $program', or use '$program --headless --help'." >&2
    exit 0
fi
exec "$program" "$@"
