#!/usr/bin/env bash
# Builds the game and opens its window; extra arguments go to the game.
# Without a display the game runs headless for a few seconds instead, and says so.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$("$root/scripts/build.sh" --target popline | tail -n 1)"
game="$build_dir/app/popline"
no_window=3  # the game's exit code when no window can be opened
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play.sh: no display found, so the game runs headless (--headless) instead of opening its window" >&2
  exec "$game" --headless "$@"
fi
set +e
"$game" "$@"
code=$?
set -e
if [[ $code -eq $no_window ]]; then
  echo "play.sh: the window could not be opened, so the game runs headless (--headless) instead" >&2
  exec "$game" --headless "$@"
fi
exit $code
