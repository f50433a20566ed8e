#!/usr/bin/env bash
# Installs what the build needs from Debian's packages (only what is missing).
set -euo pipefail
PKGS=(build-essential cmake ninja-build ccache pkg-config lld
      qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev
      qt6-charts-dev qt6-multimedia-dev libxlsxwriter-dev libminizip-dev libcups2-dev libssl-dev
      fonts-dejavu-core cups cups-bsd cups-client
      libpq-dev)
# What only the tests need (./test.sh sets TEBRIN_PRUEBAS=1): a virtual display with a window
# manager for the tests of activation, focus and window placement, xdotool for the clicks those
# tests give through the window system, and the locales data for
# the test that reads numbers under a decimal-comma locale (es_CO, generated below).
if [ "${TEBRIN_PRUEBAS:-0}" = 1 ]; then PKGS+=(xvfb openbox xdotool locales); fi
# The database server itself only for the tests that run on it (TEBRIN_PRUEBAS_SERVIDOR=1).
if [ "${TEBRIN_PRUEBAS_SERVIDOR:-0}" = 1 ]; then PKGS+=(postgresql); fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [ "${TEBRIN_PRUEBAS:-0}" = 1 ] && ! locale -a 2>/dev/null | grep -qix 'es_CO.utf8'; then
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO localedef -i es_CO -f UTF-8 es_CO.UTF-8 || echo "No se pudo generar la configuración regional es_CO.UTF-8" >&2
fi
# Precompiled headers and ccache get along only with these.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Objects are shared between checkouts of the project (a build in another folder hits the
# cache): the compiler's working folder is left out of the cache key.
export CCACHE_NOHASHDIR=1
