#!/usr/bin/env bash
# A longer fuzzing run of every fuzz target in turn (libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer): frame loading, conversion
# and the sample readout; the circle finder; the marking commands.
# Usage: scripts/fuzz.sh [seconds for each target, default 600]
# A failing input is written to build/fuzz-artifacts/<target>/; once mended,
# move it into the target's regressions folder under tests/fuzz/ so that the
# test command keeps checking it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target frame_fuzz circle_finder_fuzz marking_fuzz

# target, its regressions folder, and the longest input worth trying
fuzz() {
  local target=$1 regressions=$2 max_len=$3
  mkdir -p "build/fuzz-corpus/$target" "build/fuzz-artifacts/$target"
  echo "== $target"
  "build/native/tests/$target" -max_total_time="${seconds}" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="build/fuzz-artifacts/$target/" "build/fuzz-corpus/$target" "$regressions"
}
seconds="${1:-600}"
fuzz frame_fuzz tests/fuzz/regressions 20000
fuzz circle_finder_fuzz tests/fuzz/circle_finder_regressions 14000
fuzz marking_fuzz tests/fuzz/marking_regressions 4096
