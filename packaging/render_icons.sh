#!/usr/bin/env bash
# Renders the PNG sizes of the program icon from its two drawings (rsvg-convert from librsvg2-bin).
# Run after changing an SVG, look at the PNGs, and commit them with it.
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 32; do
  rsvg-convert -w "$size" -h "$size" hr.vornak.Vornak-small.svg -o "hr.vornak.Vornak-$size.png"
done
for size in 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" hr.vornak.Vornak.svg -o "hr.vornak.Vornak-$size.png"
done
