#!/usr/bin/env bash
# Installs what is missing, checks the format of the C++ files, builds with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every unit test, builds the
# thread-heavy tests with ThreadSanitizer and runs them, then builds every library,
# program and benchmark optimised and runs there the tests whose results depend on the
# optimiser (label "optimised") and the whole-program drivers, which work the real
# program through its views; the random walk of the real program runs under the
# sanitizers beside the unit tests. Warnings are errors in all three builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# Relative paths in the cache keys, so another checkout of the same sources hits the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"

# A full disk shows up as a compiler crash in the middle of a build, so each stage says what is free,
# and when it began, which times the stages.
stage() {
  echo "== $1 ($(date -u +%H:%M:%S), $(df -h --output=avail . | tail -1 | tr -d ' ') free on disk)"
}

stage "Format"
# ZOV_CHECK_FORMAT=0 skips it while iterating on a change.
if [ "${ZOV_CHECK_FORMAT:-1}" = 1 ]; then
  git ls-files -z -- '*.h' '*.hpp' '*.cpp' | xargs -0 -r clang-format --dry-run -Werror
fi

# Line tables are all a sanitizer report needs; full debug information only slows the
# compiler and the linker down.
debug_flags=(-DCMAKE_CXX_FLAGS_DEBUG=-g1 "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
# Every build uses clang, which compiles markedly faster than GCC, with precompiled
# headers, which save clang about a third of a cold build, and compiles each target's
# sources in batches (unity build), which saves about half of what remains.
clang_flags=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZOV_PCH=ON -DZOV_UNITY=ON)
# The sanitizer builds link their libraries as shared objects, so that their test executables
# do not each carry a copy of every library (docs/architecture.md).
sanitizer_flags=(-DCMAKE_BUILD_TYPE=Debug -DZOV_WERROR=ON -DZOV_BUILD_BENCH=OFF -DZOV_SHARED_LIBS=ON)
# The walk and the drivers work the program through its test hooks (the UI driver, the faults and
# held writes a test asks for), which a user's program, built by scripts/run.sh, leaves out.
hooks_flags=(-DZOV_TEST_HOOKS=ON)

stage "AddressSanitizer + UndefinedBehaviorSanitizer: every test"
cmake -S . -B build-asan -G Ninja -DZOV_SANITIZE=address "${sanitizer_flags[@]}" \
  "${clang_flags[@]}" "${hooks_flags[@]}" "${debug_flags[@]}"
cmake --build build-asan -j "$jobs"
cmake -S . -B build-tsan -G Ninja -DZOV_SANITIZE=thread "${sanitizer_flags[@]}" \
  "${clang_flags[@]}" "${hooks_flags[@]}" "${debug_flags[@]}" >/dev/null
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOV_WERROR=ON -DZOV_BUILD_BENCH=ON \
  "${clang_flags[@]}" "${hooks_flags[@]}" "${debug_flags[@]}" >/dev/null
# Many of the tests wait (for the program a walk drives, for a device that stops answering, for a
# sweep), so the other two builds go on beside them at the lowest priority, in a process group of
# their own that goes with the script: the tests keep the cores they need, the builds take the rest.
# A session of its own is also a scheduling group of its own, which the kernel (autogroup) gives
# an equal share whatever the nice value of its processes, so the group itself is lowered too:
# otherwise the builds took a third of the cores from the tests and the walk beside them.
setsid -w bash -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null
  nice -n 19 cmake --build build-tsan -j "$1" --target zov_tsan_tests &&
  nice -n 19 cmake --build build-release -j "$1" --target zov_optimised' builds "$jobs" >build-asan/builds.log 2>&1 &
builds=$!
# The random walk of the real program (label "walk": three seeds, six minutes each) mostly waits for
# the program, so its seeds run at once, beside the unit tests, in a process group of their own
# that goes with the script.
setsid -w ctest --test-dir build-asan -j 3 -L "^walk$" --output-on-failure --timeout 600 \
  >build-asan/walk.log 2>&1 &
walk=$!
trap 'kill -- "-$walk" "-$builds" 2>/dev/null || kill "$walk" "$builds" 2>/dev/null || true' EXIT
# The whole-program drivers (label "driver") run once, in the optimised build below.
ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 600 -LE "^(driver|walk)$"
walk_status=0
wait "$walk" || walk_status=$?
cat build-asan/walk.log
if [ "$walk_status" != 0 ]; then
  echo "The random walk failed (above); its actions replay as the README says." >&2
  exit "$walk_status"
fi

stage "ThreadSanitizer and RelWithDebInfo builds (begun beside the tests above)"
builds_status=0
wait "$builds" || builds_status=$?
trap - EXIT
tail -n 200 build-asan/builds.log
if [ "$builds_status" != 0 ]; then
  echo "A build failed (above; all of it in build-asan/builds.log)." >&2
  exit "$builds_status"
fi

stage "ThreadSanitizer: thread-heavy tests"
ctest --test-dir build-tsan -j "$jobs" -L tsan --output-on-failure --timeout 600 --no-tests=ignore

stage "RelWithDebInfo: every library, program and benchmark; the tests labelled optimised"
ctest --test-dir build-release -j "$jobs" -L "^optimised$" --output-on-failure --timeout 600
# The drivers mostly wait for the simulated devices' sweeps, which take real time, so they all
# run at once whatever the number of cores.
ctest --test-dir build-release -j 16 -L "^driver$" --output-on-failure --timeout 600
