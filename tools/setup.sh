#!/usr/bin/env bash
# Installs every package that the build, the tests and the demo need on a fresh
# Debian 12 machine. Idempotent: packages already present are skipped.
set -euo pipefail

packages=(
  cmake g++ googletest g++-mingw-w64-i686 wine wine32:i386 xvfb xauth
  libboost-dev python3 python3-pyftpdlib
  libodbc2:i386 libodbcinst2:i386 libsqliteodbc:i386 odbcinst
  librapidxml-dev shared-mime-info w3c-sgml-lib imagemagick fonts-wqy-microhei fonts-wine fonts-liberation
  openssl curl nginx-light
  g++-multilib locales
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  updated=
else
  updated=${ORBAL_APT_UPDATED:-}
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  [ -n "$updated" ] || as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Tests run a second time under LANG=zh_CN.UTF-8 (code page 936 in Wine);
# without the host locale Wine cannot map non-ASCII file names there.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  echo "setup: generating the zh_CN.UTF-8 locale"
  as_root sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
