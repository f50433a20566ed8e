#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test: on SQLite, and the data tests on a private PostgreSQL server too
# (the "_pg" tests; TEBRIN_PRUEBAS_SERVIDOR=0 leaves them out).
# Fails on a failed test or a sanitizer report.
set -euo pipefail
cd "$(dirname "$0")"
export TEBRIN_PRUEBAS_SERVIDOR="${TEBRIN_PRUEBAS_SERVIDOR:-1}"
export TEBRIN_PRUEBAS=1
source tools/setup.sh
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$PWD"
# The layers of src/: no include climbs above its library's place in src/CMakeLists.txt, no
# screen includes another area's screens (and the check itself still catches one planted).
tools/capas.sh --prueba
# The benchmarks are timed in Release builds (README, "Building by hand"), not here.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTEBRIN_SANITIZE=ON -DTEBRIN_BENCH=OFF >/dev/null
cmake --build build-test
# A smaller quarantine of freed memory than the default 256 MB: the tests allocate and free
# at a great rate, and a large one costs them a third of their time in page faults.
# The runtime's own tracking of dynamic TLS blocks reads past glibc 2.36's and makes the leak
# check at exit crash ("Tracer caught signal 11") in a program that loaded a library with TLS
# late: left off, the leak check still scans every thread's stack and static TLS.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=23:quarantine_size_mb=32:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
# Crash tests kill and restart a sanitized child at every statement: on a slow or busy
# machine one function can take longer than Qt Test's default five minutes.
export QTEST_FUNCTION_TIMEOUT=900000
resultado=0
if [ "${TEBRIN_PRUEBAS_SERVIDOR:-0}" = 1 ]; then
  # CTest starts the private server before the first "_pg" test and stops it after the last;
  # the trap stops it should the run itself be interrupted.
  carpeta_pg=$(sed -n 's/^TEBRIN_PRUEBAS_PG:PATH=//p' build-test/CMakeCache.txt)
  trap 'tools/pg_prueba.sh stop "$carpeta_pg" || true' EXIT
  (cd build-test && ctest --output-on-failure -j "$(nproc)") || resultado=$?
else
  (cd build-test && ctest --output-on-failure -j "$(nproc)" -LE servidor) || resultado=$?
fi
# CTest shows a passing program's output only in its log: the test functions that were skipped
# (a tool missing on this machine, a case that does not apply to one engine) are listed here.
omitidas=$(grep -h '^SKIP   : ' build-test/Testing/Temporary/LastTest.log 2>/dev/null | sort -u || true)
if [ -n "$omitidas" ]; then
  echo "Test functions skipped in this run ($(printf '%s\n' "$omitidas" | wc -l)):"
  printf '%s\n' "$omitidas"
fi
# A failed test's output is long (the walk's runs most of all): what failed, and where, is
# repeated last, where a reader of the run's tail finds it (only from the tests that failed:
# passing ones print such lines too, from children that fail on purpose).
if [ "$resultado" != 0 ]; then
  echo "What failed:"
  awk '/^[0-9]+\/[0-9]+ Testing: / { nombre = $3; n = 0; paso = 0; next }
       /^Test Passed\./ { paso = 1; next }
       /^(FAIL!|   Loc: |   Actual|   Expected)|FALTA: |ERROR: AddressSanitizer|runtime error:/ { l[n++] = $0; next }
       /^"[^"]*" end time/ { if (!paso) { print "== " nombre; for (i = 0; i < n && i < 60; i++) print l[i] } }' \
    build-test/Testing/Temporary/LastTest.log 2>/dev/null || true
fi
exit "$resultado"
