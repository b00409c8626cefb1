#!/usr/bin/env bash
# Builds both builds from nothing and runs every test: the frame core on
# Linux with sanitizers, and the Windows program and its tests under Wine on
# a virtual display. Ends with CTest's summary of all of them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset native >/dev/null
cmake --build --preset native
cmake --preset windows >/dev/null
cmake --build --preset windows

source scripts/wine-session.sh

# One CTest run over both builds, so there is one summary at the end.
printf 'subdirs("native")\nsubdirs("windows")\n' > build/CTestTestfile.cmake
ctest --test-dir build --output-on-failure "$@"
