#!/usr/bin/env bash
# A longer fuzzing run of frame loading, conversion and the sample readout
# (libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer).
# Usage: scripts/fuzz.sh [seconds, default 600]
# A failing input is written to build/fuzz-artifacts/; once mended, move it
# into tests/fuzz/regressions/ so that the test command keeps checking it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target frame_fuzz
mkdir -p build/fuzz-corpus build/fuzz-artifacts
build/native/tests/frame_fuzz -max_total_time="${1:-600}" -max_len=20000 -print_final_stats=1 \
  -artifact_prefix=build/fuzz-artifacts/ build/fuzz-corpus tests/fuzz/regressions
