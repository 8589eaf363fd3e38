#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test: once with g++,
# once with clang under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/packages.sh
install_missing "${build_packages[@]}" "${test_packages[@]}"

jobs=${MORLANTA_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Tiers by ctest label: "unit" (the logic on the virtual console),
# "package" (cmake --install, the manual page, the Debian package) and
# "fuzz" (each libFuzzer target on a fixed number of inputs; clang only) run
# in parallel; "e2e" (the viewer in a terminal emulator: libvterm in a
# pseudo-terminal, or a real kitty on its own X server, waiting for its
# screen) runs one at a time after them, so that a loaded machine cannot make
# them miss their deadlines.
run_tests() {
    ctest --test-dir "$1" --output-on-failure -j "$jobs" -L 'unit|package|fuzz'
    ctest --test-dir "$1" --output-on-failure -j 1 -L e2e
}

echo "== floors: every include points down =="
python3 scripts/check_floors.py

echo "== g++, -Werror =="
cmake -S . -B build/gcc -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DMORLANTA_WERROR=ON
cmake --build build/gcc -j "$jobs"
run_tests build/gcc

echo "== clang, -Werror, AddressSanitizer + UndefinedBehaviorSanitizer, the fuzz targets =="
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DMORLANTA_WERROR=ON \
      -DMORLANTA_SANITIZE=ON -DMORLANTA_BENCH=OFF -DMORLANTA_FUZZ=ON
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_tests build/asan

echo "All tests passed."
