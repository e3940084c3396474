#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the stand-in host need.
# Idempotent: the package lists are refreshed only when something is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-5compat-dev
    libgl1-mesa-dev zlib1g-dev
    xvfb xauth
    fonts-dejavu-core fonts-dejavu-extra
    clang libclang-rt-14-dev
    libjack-jackd2-dev jackd2
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
