#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
# clang, the compiler the test command builds and checks with; without the test hooks (ZOV_TEST_HOOKS).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOV_BUILD_TESTS=OFF -DZOV_TEST_HOOKS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build -j "$jobs"
if [ ! -x build/app/zov-solvane ]; then
  echo "run.sh: the build did not produce build/app/zov-solvane; see the build output above." >&2
  exit 1
fi
exec build/app/zov-solvane "$@"
