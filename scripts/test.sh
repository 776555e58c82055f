#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Warnings are errors in every mode.
#   scripts/test.sh             build/ with the normal flags (Debug)
#   scripts/test.sh --release   build-release/, optimised (Release)
#   scripts/test.sh --clang     build-clang/ with clang++ (Debug)
#   scripts/test.sh --sanitize  build-asan/ with AddressSanitizer and UBSan
#   scripts/test.sh --clang-sanitize  build-clang-asan/ with clang++, AddressSanitizer and UBSan
#                                     (calls through a pointer of another function type included)
#   --build-only (with any of them) installs and builds but runs no tests (scripts/demo.sh).
#   JOBS=N (environment) builds and tests N at a time (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/packages.sh

MODE=""
BUILD_ONLY=0
for arg in "$@"; do
  case "$arg" in
    --release | --clang | --sanitize | --clang-sanitize) MODE="$arg" ;;
    --build-only) BUILD_ONLY=1 ;;
    *)
      echo "usage: $0 [--release | --clang | --sanitize | --clang-sanitize] [--build-only]" >&2
      exit 2
      ;;
  esac
done

PACKAGES=(
  cmake g++ make pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 libjsoncpp-dev zlib1g-dev libminizip-dev libpugixml-dev
  libzip-dev firebird-dev firebird3.0-server-core firebird3.0-utils
  python3 socat zip unzip
  libxml2-utils
  qt6-base-dev qt6-image-formats-plugins fonts-dejavu-core file
)
case "$MODE" in --clang | --clang-sanitize) PACKAGES+=(clang) ;; esac

install_missing "${PACKAGES[@]}"
# The Firebird server program for the tests' private servers; the system's service stays off.
install_without_services firebird3.0-server

case "$MODE" in
  "")
    BUILD=build
    CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Debug)
    ;;
  --release)
    BUILD=build-release
    CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Release)
    ;;
  --clang)
    BUILD=build-clang
    CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++)
    ;;
  --sanitize | --clang-sanitize)
    if [ "$MODE" = --sanitize ]; then
      BUILD=build-asan
      CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON -DCMAKE_CXX_FLAGS=-O1)
    else
      # clang's UBSan checks the type of every call through a function pointer (-fsanitize=function).
      BUILD=build-clang-asan
      CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON -DCMAKE_CXX_FLAGS=-O1 -DCMAKE_CXX_COMPILER=clang++)
    fi
    # intercept_tls_get_addr=0: the runtimes of GCC 12 and clang 14 take a dynamic TLS block that
    # malloc put 16 bytes into a page for an old glibc's block with a header, read the words before
    # it as its bounds, and the leak scan at exit then dies on that range (a library loaded by
    # dlopen with TLS, as libjpeg under Qt's jpeg plugin, hits it by chance of the heap's layout).
    # Leak checking stays whole: memory held from a dlopened library's thread_local still counts
    # as reachable, memory lost is still reported.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # Leaks inside fontconfig and Qt's own start-up are theirs, not ours.
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    ;;
esac
CMAKE_ARGS+=(-DQX_WERROR=ON)

JOBS=${JOBS:-$(nproc)}  # JOBS=N shares the machine
cmake -S . -B "$BUILD" "${CMAKE_ARGS[@]}"
cmake --build "$BUILD" -j"$JOBS"
if [ "$BUILD_ONLY" = 1 ]; then exit 0; fi
cd "$BUILD"
ctest --output-on-failure -j"$JOBS" --timeout 300
