#!/usr/bin/env bash
# CTest entry of the web-ifc check: fails with a clear message when Node.js or web-ifc is missing
# (scripts/test.sh installs both) instead of passing without having read a file.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v node >/dev/null; then
  echo "Node.js is missing: scripts/deps.sh installs Debian's nodejs and npm" >&2
  exit 1
fi
if [ ! -f "$here/node_modules/web-ifc/package.json" ]; then
  echo "web-ifc is missing: run 'npm ci' in $here (scripts/test.sh does)" >&2
  exit 1
fi
exec node "$here/check_ifc.mjs" "$@"
