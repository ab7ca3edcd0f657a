#!/usr/bin/env bash
# Configures and builds into build/ (or build-sanitize/ with POPLINE_SANITIZE=1).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build_dir="$root/build"
flags=()
if [ "${POPLINE_SANITIZE:-0}" = "1" ]; then
  build_dir="$root/build-sanitize"
  flags+=(-DPOPLINE_SANITIZE=ON)
fi
jobs="${POPLINE_JOBS:-$(nproc)}"
cmake -S "$root" -B "$build_dir" -G Ninja "${flags[@]}" >&2
cmake --build "$build_dir" --parallel "$jobs" "$@" >&2
echo "$build_dir"
