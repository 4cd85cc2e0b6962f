#!/usr/bin/env bash
# Generates the Japanese and Chinese locales that the editor's language tests run under, when
# they are missing (Debian's "locales" package ships only their sources).
set -euo pipefail

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

for locale in ja_JP zh_CN; do
    if ! locale -a | grep -qx "${locale}.utf8"; then
        $sudo localedef -i "$locale" -f UTF-8 "${locale}.UTF-8"
    fi
done
