#!/usr/bin/env bash
# Installs what is missing, builds and starts TebrinPOS on its data folder.
# Arguments go to the program: ./run.sh --home DIR, ./run.sh --demo
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEBRIN_TESTS=OFF -DTEBRIN_BENCH=OFF >/dev/null
cmake --build build --target tebrinpos
exec build/tebrinpos "$@"
