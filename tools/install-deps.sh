#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the build, the tests and the program need,
# and only those that are missing; with --fuzz also what the fuzz targets need. Safe to run
# again: it does nothing when all are present.
set -euo pipefail

# --fuzz adds clang and its libFuzzer and sanitizer runtimes, which only the fuzz targets
# need (tools/fuzzing/run-fuzzers.sh).
packages=(
  cmake
  ninja-build
  g++
  qt6-base-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  nlohmann-json3-dev
  fonts-ipafont-gothic
  xauth
  xvfb
  qt6-translations-l10n
)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
