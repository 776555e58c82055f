#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UBSan in build-fuzz/
# and runs each for a while, seeded from fuzz/corpus/<target>/.
#   scripts/fuzz.sh                    every target, 60 s each
#   scripts/fuzz.sh 20                 every target, 20 s each (or FUZZ_TIME=20)
#   scripts/fuzz.sh 300 fuzz_profile   the named targets only
#   scripts/fuzz.sh --list             the target names
# A crash, leak, time-out, out-of-memory or failed property keeps its input in
# build-fuzz/findings/<target>/ and makes the script fail (after all targets ran).
# Rerun one: build-fuzz/fuzz/<target> build-fuzz/findings/<target>/<file>
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/packages.sh

TIME="${FUZZ_TIME:-60}"
if [ "${1:-}" = "--list" ]; then
  for f in fuzz/fuzz_*.cpp; do basename "$f" .cpp; done
  exit 0
fi
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  TIME="$1"
  shift
fi
TARGETS=("$@")
if ((${#TARGETS[@]} == 0)); then
  for f in fuzz/fuzz_*.cpp; do TARGETS+=("$(basename "$f" .cpp)"); done
fi
for t in "${TARGETS[@]}"; do
  if [ ! -f "fuzz/$t.cpp" ]; then
    echo "no fuzz target $t (see $0 --list)" >&2
    exit 2
  fi
done

PACKAGES=(
  cmake clang libclang-rt-14-dev make pkg-config ccache
  libgtest-dev libgmock-dev libsqlite3-dev libjsoncpp-dev libpugixml-dev
)
install_missing "${PACKAGES[@]}"

BUILD=build-fuzz
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQX_FUZZ=ON -DQX_BENCH=OFF \
  -DQX_WERROR=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]}"

# Work files of the targets go to memory when it can be had (the stores write files per input).
if [ -z "${QX_FUZZ_TMP:-}" ]; then
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then QX_FUZZ_TMP=/dev/shm; else QX_FUZZ_TMP="$PWD/$BUILD/work"; fi
fi
mkdir -p "$QX_FUZZ_TMP"
export QX_FUZZ_TMP
# intercept_tls_get_addr=0: see test.sh (the leak scan's misreading of dynamic TLS blocks).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Leaks inside fontconfig and Qt's own start-up (the targets that show forms) are theirs.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"

failed=()
for t in "${TARGETS[@]}"; do
  corpus="$BUILD/corpus/$t"
  findings="$BUILD/findings/$t"
  mkdir -p "$corpus" "$findings"
  echo "== $t: $TIME s"
  if "$BUILD/fuzz/$t" -max_total_time="$TIME" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$t" >"$BUILD/$t.log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$BUILD/$t.log" | tr '\n' ' '
    echo
  else
    echo "   FINDING (log: $BUILD/$t.log):"
    grep -E 'property failed|ERROR: |SUMMARY|runtime error|Test unit written' "$BUILD/$t.log" | head -n 8 | sed 's/^/   /'
    failed+=("$t")
  fi
done

if ((${#failed[@]})); then
  echo "findings in: ${failed[*]} (inputs kept in $BUILD/findings/)"
  exit 1
fi
echo "no findings in ${#TARGETS[@]} targets"
