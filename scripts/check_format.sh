#!/usr/bin/env bash
# Every C++ file the repository tracks is formatted as .clang-format says; lists the ones that are not.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/vornak-format.$$; then
    grep -E "error:" /tmp/vornak-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
    rm -f /tmp/vornak-format.$$
    echo "run: clang-format -i FILE"
    exit 1
fi
rm -f /tmp/vornak-format.$$
echo "format: ok (${#files[@]} files)"
