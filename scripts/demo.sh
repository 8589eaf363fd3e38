#!/usr/bin/env bash
# Builds the viewer and opens the bundled sample in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing "${build_packages[@]}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORLANTA_TESTS=OFF -DMORLANTA_BENCH=OFF >/dev/null
cmake --build build/release --target morlanta
exec ./build/release/morlanta "${1:-samples/tour.txt}"
