#!/usr/bin/env bash
# Installs what is missing, builds, stages the application folder and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset default
cmake --build --preset default
# The main window finds its date picker through the per-user control registry.
./build/platform/control_hosting/register-control build/datepicker/libdayplate.so
echo "run.sh: the main window is not built yet." >&2
exit 1
