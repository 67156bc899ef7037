#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, once, and
# any further packages named as arguments (the benchmark's peers).
set -euo pipefail
packages=("$@" build-essential cmake pkg-config googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev
  juce-modules-source libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev
  libxcursor-dev libxext-dev libasound2-dev libcurl4-openssl-dev
  xvfb xauth libxtst-dev xdotool imagemagick fonts-dejavu-core sox)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
