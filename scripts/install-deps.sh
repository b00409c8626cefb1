#!/usr/bin/env bash
# Installs from Debian's packages whatever the build, the program and the
# tests need and this machine lacks. Safe to run again: it installs nothing
# that is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-dev python3  # libclang-rt-dev: the fuzzer and sanitizer runtimes of that clang
  libgtest-dev googletest libyuv-dev                              # tests and benchmarks
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64  # the Windows program
  wine wine64 fonts-wine                                          # runs it here, with its fonts
  xvfb xauth xdotool imagemagick                                  # virtual display, real input, screenshots
  libstb-dev libpng-dev                                           # zunar-frames' PNG writer; PNG reader of its tests
  chromium python3-pil                                            # its review page in a real browser, screenshots read back
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Neither root nor sudo is available here; as root, run:" >&2
    echo "  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
