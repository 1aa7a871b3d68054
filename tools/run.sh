#!/usr/bin/env bash
# Installs what is missing, builds, stages the application folder and starts the program
# in it: the program takes the folder it starts in as its application folder (settings file,
# pointer files, manual pages and samples live below it).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset default
cmake --build --preset default
# The main window finds its date picker through the per-user control registry, which
# register-control and the program find in one place whatever folder each starts in
# ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config). A registry that cannot be
# changed (unreadable, too large, its lock held, a configuration folder whose name is not
# text) is left as it is, and the program starts without the picker, as it would started by
# hand.
if ! ./build/platform/control_hosting/register-control build/datepicker/libdayplate.so; then
  echo "run.sh: the date picker could not be registered; the program starts without it" >&2
fi
app_folder=build/app
if [[ ! -d "$app_folder" ]]; then
  echo "run.sh: the application folder $app_folder was not staged by the build" >&2
  exit 1
fi
# The settings file lives in data0/, which the program itself never creates.
mkdir -p "$app_folder/data0"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run.sh: no display found (DISPLAY is not set); start it from a desktop session," >&2
  echo "        or under a virtual display: xvfb-run -s '-screen 0 1280x1024x24' ./tools/run.sh" >&2
  exit 1
fi
cd "$app_folder"
exec ../umbrane "$@"
