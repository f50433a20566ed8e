#!/usr/bin/env bash
# Renders the sign-in screen's SVG pictures (written by generar.py) into the PNG files the
# resources carry. Run it after changing a picture; the PNGs are kept in the source tree.
set -euo pipefail
cd "$(dirname "$0")"
python3 generar.py
render() {  # svg size out
  /usr/bin/convert -background none -density 384 "$1" -resize "$2" -depth 8 -strip "$3" 2>/dev/null ||
    convert -background none -density 384 "$1" -resize "$2" -depth 8 -strip "$3"
}
for s in menu/*.svg; do render "$s" 64x64 "${s%.svg}.png"; done
for n in clave tablet soporte remoto manual usuario; do render "$n.svg" 64x64 "$n.png"; done
render icono.svg 256x256 icono.png
render fondo.svg 480x300 fondo.png
