#!/usr/bin/env bash
# Runs every benchmark and prints one table. Each figure stands next to a
# floor or a peer measured in the same run, as a ratio, because the machines
# here are shared and noisy; nothing fails on a time.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# OpenCV (Debian's python3-opencv) is the circle finder's peer; only the
# benchmarks need it, so only they install it.
if ! dpkg-query -W -f='${Status}' python3-opencv 2>/dev/null | grep -q "install ok installed"; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends python3-opencv >/dev/null
fi
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target zunar same_controls_window minimal_window window_bench startup_bench >/dev/null

source scripts/wine-session.sh
windows_path() { echo "Z:$(realpath "$1" | tr / '\\')"; }

# The Wine benchmarks first: after frames_bench has made and read its 10,000
# files, each round trip to the Wine server took three times as long for a
# while here, which slowed the window's handlers but not their blit floors.
wine build/windows/window_bench.exe 2>/dev/null
(cd build && wine windows/startup_bench.exe "$(windows_path windows/zunar.exe)" \
  "$(windows_path windows/same_controls_window.exe)" "$(windows_path windows/minimal_window.exe)" 2>/dev/null)
build/bench/convert_bench
# The circle finder beside OpenCV's HoughCircles on the same frames, same run.
finder_frames=$(mktemp -d)
build/bench/finder_bench "$finder_frames"
/usr/bin/python3 bench/finder_opencv_peer.py "$finder_frames" build/bench/libzunar_finder_timing.so
rm -rf "$finder_frames"
build/bench/frames_bench build/bench/zunar-frames
build/bench/mark_bench build/bench/zunar-frames
/usr/bin/python3 bench/series_real_set.py build/bench/zunar-frames
printf '%-44s %12s\n' "release zunar.exe size" "$(stat -c %s build/windows/zunar.exe) bytes"
printf '%-44s %12s\n' "peer: same_controls_window.exe size" \
  "$(stat -c %s build/windows/same_controls_window.exe) bytes"
printf '%-44s %12s\n' "peer: minimal_window.exe size" "$(stat -c %s build/windows/minimal_window.exe) bytes"
