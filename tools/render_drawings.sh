#!/bin/sh
# Renders the three drawings of a set of projects to PNG for looking at them: the screen look from
# SVG through rsvg-convert and the document look from EMF through LibreOffice (which also proves
# that each metafile opens). Usage:
#   tools/render_drawings.sh OUTDIR [VORNAK_CLI]
# VORNAK_CLI defaults to build/default/src/vornak-cli. Needs rsvg-convert (librsvg2-bin) and
# soffice (LibreOffice). Writes OUTDIR/<project>_<KEY>.svg, .emf, _svg.png and _emf.png.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 OUTDIR [VORNAK_CLI]" >&2
    exit 64
fi
root=$(cd "$(dirname "$0")/.." && pwd)
out=$1
cli=${2:-$root/build/default/src/vornak-cli}
cases=$root/tests/golden/cases
mkdir -p "$out"
out=$(cd "$out" && pwd)

# A private LibreOffice profile, so a running office or another conversion does not interfere.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

# A large base drawn at 1:50: the example with B = 4.0 m and L = 3.0 m.
"$cli" example "$out/large.vrk" 2>/dev/null
sed -i 's/^B=2[.,]40*\(\r\{0,1\}\)$/B=4.0\1/; s/^L=2[.,]00*\(\r\{0,1\}\)$/L=3.0\1/' "$out/large.vrk"

# A deep foundation: the example with its base 3.5 m below the ground, so the terrain line stands
# high above the footing in the sections.
"$cli" example "$out/deep.vrk" 2>/dev/null
sed -i 's/^Df=1[.,]20*\(\r\{0,1\}\)$/Df=3.5\1/' "$out/deep.vrk"

status=0
# render NAME FILE|--example: the three drawings of FILE, or of the built-in example.
render() {
    name=$1
    shift
    for key in GEOMETRIJA NAPREZANJA NACRT; do
        base=$out/${name}_$key
        "$cli" drawing "$key" "$@" --svg "$base.svg"
        "$cli" drawing "$key" "$@" --emf "$base.emf"
        rsvg-convert -w 2400 -b white "$base.svg" -o "${base}_svg.png"
        # LibreOffice places the picture on an A4 portrait page (794 x 1123 at 96 dpi); exported at
        # three times that size. Its PNG export draws rotated texts right, its SVG export does not.
        mkdir -p "$out/lo"
        if ! soffice -env:UserInstallation=file://"$profile" --headless \
            --convert-to 'png:draw_png_Export:{"PixelWidth":{"type":"long","value":"2382"},"PixelHeight":{"type":"long","value":"3369"}}' \
            --outdir "$out/lo" "$base.emf" >/dev/null 2>"$out/lo/err" || [ ! -s "$out/lo/${name}_$key.png" ]; then
            echo "LibreOffice could not open $base.emf:" >&2
            cat "$out/lo/err" >&2
            status=1
            continue
        fi
        mv "$out/lo/${name}_$key.png" "${base}_emf.png"
        echo "${base}_svg.png ${base}_emf.png"
    done
}

render example --example
render stepped "$cases/example_stepped.vrk"
render pyramidal "$cases/example_pyramidal.vrk"
render no_tension "$cases/soil_given.vrk"
render uniform "$cases/soil_uniform.vrk"
render thirty_combinations "$cases/full_30_combinations.vrk"
render narrow "$cases/rc_fallback_narrow.vrk"
render large "$out/large.vrk"
render deep "$out/deep.vrk"
rm -rf "$out/lo"
exit $status
