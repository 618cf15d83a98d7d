#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev nlohmann-json3-dev libboost-dev libssl-dev libglm-dev
  libstb-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core xvfb xauth
  # The desktop's services: the notifications' bus client, ALSA (only to
  # silence its error lines), and the system opener (browser, e-mail).
  libdbus-1-dev libasound2-dev xdg-utils
  # For the tests: a session bus of their own, a program that pastes from
  # the clipboard, and the browser played by a script.
  dbus-daemon xclip curl
  # The fuzz targets: Debian 12's clang with libFuzzer and the sanitizers'
  # runtimes, and the symbolizer for their reports.
  clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
