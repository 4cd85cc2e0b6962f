#!/usr/bin/env bash
# Installs what building and testing Vorlith needs, from Debian's archive, when it is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    juce-modules-source fst-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth clang libxtst-dev
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
