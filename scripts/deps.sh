#!/usr/bin/env bash
# Installs the Debian packages that are missing: with "run", those that building and running the
# player need; with "test" (the default), those and what the tests, the fuzzers, the benchmarks
# and the end-to-end tests under Xvfb need too.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-liberation
  libcdio-dev libcdio-paranoia-dev libcue-dev libsndfile1-dev libsystemd-dev
  libdiscid-dev libcurl4-openssl-dev nlohmann-json3-dev
)
if [ "${1:-test}" = test ]; then
  packages+=(
    clang
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool x11-utils imagemagick sox libxtst-dev
    dbus-daemon dbus-bin desktop-file-utils appstream groff-base
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
