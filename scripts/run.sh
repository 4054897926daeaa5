#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
# clang, the compiler the test command builds and checks with.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOV_BUILD_TESTS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build -j "$jobs"
if [ -x build/app/zov-solvane ]; then
  exec build/app/zov-solvane "$@"
else
  echo "Built every library; the application executable is not part of this build yet."
fi
