#!/usr/bin/env bash
# A private PostgreSQL server for the tests: no TCP port, a socket in FOLDER, trust for
# local connections, the user "postgres". Run as root, the server runs as the system user
# postgres; otherwise as the current user.
#   tools/pg_prueba.sh start FOLDER     (a fresh server: whatever FOLDER held is removed)
#   tools/pg_prueba.sh stop FOLDER [fast|immediate]
#                                        (immediate: as a server that dies, without a word to
#                                        its clients)
#   tools/pg_prueba.sh resume FOLDER    (the stopped server of FOLDER started again, its data kept)
set -euo pipefail
accion=${1:?start o stop}
carpeta=${2:?carpeta del servidor}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/pg_ctl" ] || { echo "No se encontró PostgreSQL (paquete postgresql)" >&2; exit 1; }
como() {
  # From /: the checkout may lie in a folder the postgres user cannot enter.
  if [ "$(id -u)" = 0 ]; then (cd / && su postgres -s /bin/sh -c "$*"); else sh -c "$*"; fi
}
arrancar() {
  como "'$bin/pg_ctl' -D '$carpeta/data' -o \"-k '$carpeta' -c listen_addresses='' -c max_connections=200 -c fsync=off -c synchronous_commit=off -c full_page_writes=off\" -l '$carpeta/log' -w start" >/dev/null
}
case "$accion" in
  start)
    if [ -f "$carpeta/data/postmaster.pid" ]; then como "'$bin/pg_ctl' -D '$carpeta/data' -m immediate stop" >/dev/null 2>&1 || true; fi
    rm -rf "$carpeta"
    mkdir -p "$carpeta"
    [ "$(id -u)" = 0 ] && chown postgres "$carpeta"
    como "'$bin/initdb' -D '$carpeta/data' -A trust -U postgres -E UTF8 --locale=C.UTF-8" >"$carpeta/initdb.log" 2>&1
    arrancar
    ;;
  resume)
    arrancar
    ;;
  stop)
    modo=${3:-fast}
    case "$modo" in fast|immediate) ;; *) echo "modo de parada: fast o immediate" >&2; exit 2 ;; esac
    if [ -f "$carpeta/data/postmaster.pid" ]; then
      como "'$bin/pg_ctl' -D '$carpeta/data' -m $modo -w stop" >/dev/null
    fi
    ;;
  *) echo "uso: $0 start|stop|resume CARPETA" >&2; exit 2 ;;
esac
