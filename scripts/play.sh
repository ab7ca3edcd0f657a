#!/usr/bin/env bash
# Builds the game and runs it; extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$("$root/scripts/build.sh" --target popline | tail -n 1)"
exec "$build_dir/app/popline" "$@"
