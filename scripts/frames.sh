#!/usr/bin/env bash
# Builds the console tool zunar-frames for this machine (the native build)
# and runs it with the given arguments in the current folder. The project's
# frames/ folder gets the sample frames 001-003 if it holds none, so that the
# README's examples have something to show. Only the tool writes to stdout.
set -euo pipefail
here="$PWD"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh >&2
cmake --preset native >/dev/null
cmake --build --preset native --target zunar-frames >&2
python3 scripts/make_sample_frames.py frames >&2
cd "$here"
exec "$root/build/native/zunar-frames" "$@"
