#!/usr/bin/env bash
# Extracts the coastlines of Japan and its surroundings (120-150 E, 22-48 N) from the
# GSHHG shorelines that Debian packages for GMT, simplifies them and writes them as the
# small text resource assets/data/japan_coastline.txt that the map picker draws.
#
# A developer tool, run once by hand; the build never runs it and never downloads
# anything. It installs what it needs with apt-get, by package name.
#
# Usage: tools/extract-japan-coastline.sh [output-file]
set -euo pipefail

cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-assets/data/japan_coastline.txt}")

# The window the map picker needs (122-148 E, 46-24 N) with a margin, so that a
# coastline leaving the frame is cut outside the visible map.
region=120/150/22/48
# GSHHG "intermediate" resolution (about 1 km) is detailed enough for the picker's
# largest zoom, where a degree spans some 90 pixels.
resolution=i
# Douglas-Peucker tolerance: 0.5 km keeps the shape of bays and capes at that zoom
# while keeping the file small.
tolerance=0.5k
# Rings smaller than this many points after simplification are rocks and islets that
# would draw as a dot; they are left out.
minimum_points=4

packages=(gmt gmt-gshhg-low)
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

gshhg_version=$(dpkg-query -W -f='${Version}' gmt-gshhg-low)
gmt_version=$(gmt --version)

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
# GMT leaves a history file in the folder it runs in; keep it out of the source tree.
cd "$workdir"

# Shorelines only: -A0/0/1 keeps level 1 (land against ocean) and drops lake shores and
# islands in lakes, since the map shows land outlines.
gmt coast -R$region -D$resolution -W -A0/0/1 -M --IO_SEGMENT_MARKER='>' \
  > "$workdir/raw.txt"
gmt simplify "$workdir/raw.txt" -T$tolerance > "$workdir/simple.txt"

{
  echo "# Coastlines of Japan and its surroundings, longitude 120..150 E, latitude 22..48 N."
  echo "# Format: lines starting with '#' are comments; '>' starts a new polyline; every other"
  echo "# line is one point, 'longitude latitude' in decimal degrees (east and north positive)."
  echo "# Source: GSHHG (Global Self-consistent, Hierarchical, High-resolution Geography),"
  echo "#   Debian package gmt-gshhg-low $gshhg_version, resolution '$resolution', shoreline level 1,"
  echo "#   dumped with GMT $gmt_version 'gmt coast -R$region -D$resolution -A0/0/1 -W -M'"
  echo "#   and simplified with 'gmt simplify -T$tolerance' (Douglas-Peucker);"
  echo "#   polylines of fewer than $minimum_points points left out; coordinates rounded to 0.001 degree."
  echo "# Licence: GSHHG is distributed under the GNU Lesser General Public License, version 3"
  echo "#   or later (see assets/data/README.md). This derived file is under the same licence."
  echo "# Made by tools/extract-japan-coastline.sh."
  awk -v minimum="$minimum_points" '
    function flush() {
      if (count >= minimum) {
        print ">"
        for (i = 1; i <= count; i++) print points[i]
      }
      count = 0
    }
    /^>/ { flush(); next }
    /^#/ { next }
    NF >= 2 { points[++count] = sprintf("%.3f %.3f", $1, $2) }
    END { flush() }
  ' "$workdir/simple.txt"
} > "$output.tmp"
mv "$output.tmp" "$output"

echo "extract-japan-coastline: wrote $output ($(grep -c '^>' "$output") polylines," \
  "$(grep -vc '^[#>]' "$output") points, $(wc -c < "$output") bytes)"
