#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, AddressSanitizer, UBSan, libFuzzer) and runs
# each one for a number of executions, starting from the seed corpus beside its source.
#   tools/fuzzing/run-fuzzers.sh [RUNS] [TARGET-NAME-PART]
# RUNS defaults to 1000000. New inputs libFuzzer finds go to build-fuzz/corpus/<target>, never
# into the seed folders of the source tree; an input that breaks an invariant is kept as
# build-fuzz/findings/<target>/crash-* and the script stops with its log.
set -euo pipefail

runs=${1:-1000000}
only=${2:-}
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

status=0
while IFS= read -r binary; do
  target=$(basename "$binary")
  [[ -n "$only" && "$target" != *"$only"* ]] && continue
  folder=$(dirname "${binary#build-fuzz/}")
  name=${target#umbrane_}
  name=${name#dayplate_}
  name=${name%_fuzzer}
  seeds="$folder/corpus/$name"
  work="build-fuzz/corpus/$target"
  findings="build-fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  echo "== $target: $runs runs, seeds $seeds"
  if ! "$binary" "$work" "$seeds" -runs="$runs" -artifact_prefix="$findings/" -print_final_stats=1 \
      >"$findings/log.txt" 2>&1; then
    echo "$target broke an invariant or crashed; see $findings/log.txt" >&2
    tail -n 30 "$findings/log.txt" >&2
    status=1
  fi
  grep -E '^stat::number_of_executed_units' "$findings/log.txt" || true
done < <(find build-fuzz -path '*/fuzz/*_fuzzer' -type f -perm -u+x | sort)
exit $status
