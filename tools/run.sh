#!/usr/bin/env bash
# Installs what is missing, builds, stages the application folder and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset default
cmake --build --preset default
echo "run.sh: the main window is not built yet." >&2
exit 1
