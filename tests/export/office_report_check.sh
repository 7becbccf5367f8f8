#!/usr/bin/env bash
# Opens report documents written by vornak-cli in LibreOffice (headless), converts them to PDF and
# checks with pdftotext that every section heading, every figure caption and the final verdict of
# the plain-text report are there.
#   office_report_check.sh VORNAK_CLI FORMAT OUTDIR [PROJECT.vrk ...]   (FORMAT: rtf or docx;
#   no project: the built-in example). The PDFs stay in OUTDIR for looking at them.
set -euo pipefail

cli=$1 format=$2 outdir=$3
shift 3
for tool in soffice pdftotext; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)" >&2; exit 1; }
done
mkdir -p "$outdir"
# A profile of its own, so parallel conversions never share LibreOffice's user directory.
profile=$(mktemp -d /tmp/vornak_lo_profile.XXXXXX)
trap 'rm -rf "$profile"' EXIT

projects=("$@")
[ ${#projects[@]} -eq 0 ] && projects=("")
status=0
for project in "${projects[@]}"; do
  name=example
  [ -n "$project" ] && name=$(basename "$project" .vrk)
  doc="$outdir/$name.$format"
  rc=0
  source=(--example)
  [ -n "$project" ] && source=("$project")
  "$cli" "$format" "${source[@]}" "$doc" --date 16.12.2026 || rc=$?
  if [ "$rc" -gt 1 ]; then echo "$name: vornak-cli $format exited $rc" >&2; status=1; continue; fi
  rm -f "$outdir/$name.pdf"
  soffice -env:UserInstallation="file://$profile" --headless --convert-to pdf --outdir "$outdir" "$doc" \
    >/dev/null 2>&1 || true
  if [ ! -s "$outdir/$name.pdf" ]; then echo "$name: LibreOffice made no PDF of $doc" >&2; status=1; continue; fi

  text=$(pdftotext -enc UTF-8 "$outdir/$name.pdf" - | tr -s '[:space:]' ' ')
  report=$("$cli" report "${source[@]}" | tr -d '\r' || true)
  mapfile -t expected < <(
    printf '%s\n' "$report" | grep -B1 -E '^=+$' | grep -v -E '^(=+|--)$'  # headings
    printf '%s\n' "$report" | sed -n 's/^\[Slika: .*\]$/Slika/p' | awk '{ print "Slika " NR ":" }'
    printf '%s\n' "$report" | grep -v '^$' | tail -n 1 | tr -s '[:space:]' ' ' | sed 's/ $//'  # verdict
  )
  missing=0
  for line in "${expected[@]}"; do
    if [[ "$text" != *"$line"* ]]; then echo "$name.$format: not in the PDF: $line" >&2; missing=1; fi
  done
  pages=$(pdfinfo "$outdir/$name.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  if [ "$missing" -eq 0 ]; then
    echo "$name.$format: ${#expected[@]} headings, captions and verdict found in ${pages:-?} pages"
  else
    status=1
  fi
done
exit $status
