#!/usr/bin/env bash
# Holds the layers of src/ to their order: a file includes headers only of its own library or
# of one added before it in src/CMakeLists.txt (the layer order, written there once), and a
# screen includes no other area's screens (screens/<area>/). Prints each include that breaks
# a rule, with its file and line, and fails; prints nothing and passes otherwise.
# usage: tools/capas.sh [root]   (root: the project folder, the script's parent by default)
#        tools/capas.sh --prueba  (the check of the check: it must pass on the tree and fail
#                                  on a copy with an upward include and a cross-screen one planted)
set -euo pipefail
if [ "${1:-}" = --prueba ]; then
  yo=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  raiz=$(cd "$(dirname "$0")/.." && pwd)
  "$yo" "$raiz" || { echo "capas --prueba: the tree itself fails" >&2; exit 1; }
  copia=$(mktemp -d); trap 'rm -rf "$copia"' EXIT
  for plantada in 'src/data/orders/DAO_Comandas.cpp|#include "screens/till/FrmCaja.h"' \
                  'src/screens/tables/FrmPedido.cpp|#include "screens/accounting/FrmRMes.h"' \
                  'src/data/parties/DAO_Terceros.h|#include "data/orders/DAO_Comandas.h"'; do
    rm -rf "$copia/src"; cp -r "$raiz/src" "$copia/src"
    echo "${plantada#*|}" >> "$copia/${plantada%%|*}"
    if "$yo" "$copia" > "$copia/salida" 2>&1 || ! grep -q "${plantada%%|*}" <(sed 's|^|src/|' "$copia/salida"); then
      echo "capas --prueba: not caught: ${plantada%%|*} ${plantada#*|}" >&2; exit 1
    fi
  done
  echo "capas --prueba: the tree passes and every planted include is caught"
  exit 0
fi
raiz=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$raiz"
# The libraries in their order, from src/CMakeLists.txt.
librerias=$(sed -n 's/^[[:space:]]*add_subdirectory(\([^)]*\)).*/\1/p' src/CMakeLists.txt)
[ -n "$librerias" ] || { echo "capas: src/CMakeLists.txt lists no library" >&2; exit 2; }
archivos=$(cd src && find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort)
{
  echo "$librerias" | sed 's/^/L /'
  echo "$archivos" | sed 's/^/F /'
  (cd src && grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' .) |
    sed 's|^\./|I |' || true
} | awk '
function capa(p) { sub(/\/.*/, "", p); return p }
# The library a path belongs to: the longest library folder that holds it; a folder of headers
# with no library of its own (platform/ui) ranks just below the first library of its layer.
function unidad(p,   l, mejor) {
  mejor = ""
  for (l in orden) if (index(p, l "/") == 1 && length(l) > length(mejor)) mejor = l
  if (mejor != "") { rango = orden[mejor]; return mejor }
  d = p; sub(/\/[^\/]*$/, "", d)
  rango = primera[capa(p)] - 0.5
  return d
}
function normalizar(p,   n, partes, i, out, k) {
  n = split(p, partes, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (partes[i] == "." || partes[i] == "") continue
    if (partes[i] == "..") { if (k > 0) k--; continue }
    out[++k] = partes[i]
  }
  p = ""; for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") out[i]
  return p
}
$1 == "L" { n++; orden[$2] = n; c = capa($2); if (!(c in primera)) primera[c] = n; next }
$1 == "F" { existe[$2] = 1; next }
$1 == "I" {
  linea = substr($0, 3)
  split(linea, a, ":"); archivo = a[1]; num = a[2]
  inc = linea; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
  dir = archivo; sub(/\/[^\/]*$/, "", dir)
  if ((dir "/" inc) in existe || normalizar(dir "/" inc) in existe) destino = normalizar(dir "/" inc)
  else if (inc in existe) destino = inc
  else next                                   # a system or generated header
  propia = unidad(archivo); rpropio = rango
  otra = unidad(destino); rotro = rango
  if (otra == propia) next
  if (rotro > rpropio) {
    printf "%s:%s: incluye \"%s\": %s esta por encima de %s\n", archivo, num, inc, otra, propia; fallos++
  } else if (capa(propia) == "screens" && capa(otra) == "screens") {
    printf "%s:%s: incluye \"%s\": pantallas de otra area (%s)\n", archivo, num, inc, otra; fallos++
  }
}
END { if (fallos) { printf "capas: %d inclusiones fuera de orden\n", fallos; exit 1 } }
'
