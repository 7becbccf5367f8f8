#!/usr/bin/env bash
# Builds Vornak and starts it with the example project (or the .vrk file given).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default
cmake --build --preset default
if [ -x build/default/src/ui/vornak ]; then
  exec build/default/src/ui/vornak "$@"
fi
# Until the window exists: the calculation report of the project (or of the example).
if [ $# -gt 0 ]; then build/default/src/vornak-cli report "$@" || true; else build/default/src/vornak-cli report --example || true; fi
