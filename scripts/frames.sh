#!/usr/bin/env bash
# Builds the console tool zunar-frames for this machine, optimised and
# without the tests' sanitizers (the frames preset), and runs it with the
# given arguments in the current folder. The project's frames/ folder gets
# the sample frames 001-003 if it holds none, so that the README's examples
# have something to show. Only the tool writes to stdout.
set -euo pipefail
here="$PWD"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh >&2
cmake --preset frames >/dev/null
cmake --build --preset frames --target zunar-frames >&2
python3 scripts/make_sample_frames.py frames >&2
cd "$here"
exec "$root/build/frames/zunar-frames" "$@"
