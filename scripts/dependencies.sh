#!/usr/bin/env bash
# Installs from Debian's archive what building ("build") or building and testing ("test")
# Vorlith needs, when it is missing. With --list it only prints the package names.
set -euo pipefail

list_only=false
if [ "${1:-}" = "--list" ]; then
    list_only=true
    shift
fi

build_packages=(build-essential cmake pkg-config juce-modules-source fst-dev libfontconfig-dev libfreetype-dev)
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth libxtst-dev clang libclang-rt-14-dev
               locales fonts-noto-cjk fonts-dejavu-core fonts-droid-fallback clang-format)

case "${1:-test}" in
    build) packages=("${build_packages[@]}") ;;
    test)  packages=("${build_packages[@]}" "${test_packages[@]}") ;;
    *)     echo "usage: $0 [--list] [build|test]" >&2; exit 2 ;;
esac

if $list_only; then
    echo "${packages[@]}"
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "missing packages: ${missing[*]}; run as root" >&2; exit 1; }
        sudo="sudo"
    fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
