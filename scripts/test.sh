#!/usr/bin/env bash
# Builds everything and runs every test; extra arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$("$root/scripts/build.sh" | tail -n 1)"
cd "$build_dir"
ctest --output-on-failure --parallel "${POPLINE_JOBS:-$(nproc)}" "$@"
