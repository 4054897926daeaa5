#!/usr/bin/env bash
# Refreshes the committed translations/zov3_<code>.ts with the texts of the
# user-interface sources, for translators. The build does the same on copies.
set -euo pipefail
cd "$(dirname "$0")/.."
list=$(mktemp)
trap 'rm -f "$list"' EXIT
find qml_cpp views -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.qml' \) -not -path '*/tests/*' | sort >"$list"
lupdate -silent -no-obsolete -locations none -I . @"$list" -ts translations/zov3_*.ts
