#!/usr/bin/env bash
# A private PostgreSQL server for the tests: no TCP port, a socket in FOLDER, trust for
# local connections, the user "postgres". Run as root, the server runs as the system user
# postgres; otherwise as the current user.
#   tools/pg_prueba.sh start FOLDER     (a fresh server: whatever FOLDER held is removed)
#   tools/pg_prueba.sh stop FOLDER
set -euo pipefail
accion=${1:?start o stop}
carpeta=${2:?carpeta del servidor}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/pg_ctl" ] || { echo "No se encontró PostgreSQL (paquete postgresql)" >&2; exit 1; }
como() {
  # From /: the checkout may lie in a folder the postgres user cannot enter.
  if [ "$(id -u)" = 0 ]; then (cd / && su postgres -s /bin/sh -c "$*"); else sh -c "$*"; fi
}
case "$accion" in
  start)
    if [ -f "$carpeta/data/postmaster.pid" ]; then como "'$bin/pg_ctl' -D '$carpeta/data' -m immediate stop" >/dev/null 2>&1 || true; fi
    rm -rf "$carpeta"
    mkdir -p "$carpeta"
    [ "$(id -u)" = 0 ] && chown postgres "$carpeta"
    como "'$bin/initdb' -D '$carpeta/data' -A trust -U postgres -E UTF8 --locale=C.UTF-8" >"$carpeta/initdb.log" 2>&1
    como "'$bin/pg_ctl' -D '$carpeta/data' -o \"-k '$carpeta' -c listen_addresses='' -c max_connections=200 -c fsync=off -c synchronous_commit=off -c full_page_writes=off\" -l '$carpeta/log' -w start" >/dev/null
    ;;
  stop)
    if [ -f "$carpeta/data/postmaster.pid" ]; then
      como "'$bin/pg_ctl' -D '$carpeta/data' -m fast -w stop" >/dev/null
    fi
    ;;
  *) echo "uso: $0 start|stop CARPETA" >&2; exit 2 ;;
esac
