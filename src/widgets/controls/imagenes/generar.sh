#!/usr/bin/env bash
# Renders the program's own SVG pictures into the PNG files the resources carry:
# NAME.png (32 x 32) and NAME@2x.png (64 x 64) for the control and dialog pictures,
# galeria/NAME.png at the SVG's own size for the gallery's samples.
# Run it after changing an SVG; the PNGs are kept in the source tree.
set -euo pipefail
cd "$(dirname "$0")"
render() {  # svg size out
  /usr/bin/convert -background none -density 384 "$1" -resize "$2" -depth 8 -strip "$3"
}
for d in . ../../foundation/imagenes; do
  for s in "$d"/*.svg; do
    b=${s%.svg}
    render "$s" 32x32 "$b.png"
    render "$s" 64x64 "$b@2x.png"
  done
done
for s in galeria/*.svg; do
  b=${s%.svg}
  case "$b" in
    */paisaje) render "$s" 400x200 "$b.png" ;;
    *) render "$s" 64x64 "$b.png" ;;
  esac
done
