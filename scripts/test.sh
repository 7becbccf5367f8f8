#!/usr/bin/env bash
# Builds Vornak and runs every test (unit, golden, command line, window offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The IFC reader check's npm packages, exactly as locked.
(cd tests/export/ifc_reader && npm ci --no-audit --no-fund --loglevel=error)
cmake --preset default
cmake --build --preset default
VORNAK_REQUIRE_TEST_LOCALE=1 QT_QPA_PLATFORM=offscreen ctest --preset default --timeout 600 "$@"
