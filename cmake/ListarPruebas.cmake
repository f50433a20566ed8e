# Run after a test program is built: asks it for its test classes and writes one CTest
# test per class into OUT, so that a failure names the class.
#   cmake -DPROGRAMA=<exe> -DNOMBRE=<test name> -DOUT=<file> -DENTORNO=<env list, | between entries>
#         [-DSERVIDOR=ON -DCARPETA_PG=<socket folder> -DSALVO=<classes, | between>] -P ListarPruebas.cmake
# With SERVIDOR each class (but those of SALVO) is also a test "<name>_pg.<class>" that runs
# on the private database server started by the test "servidor_pg_arrancar"; crash tests
# ("Choque" classes) too: their harness restores a server database as it restores a file.
cmake_policy(SET CMP0057 NEW)
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
string(REPLACE "|" ";" ENTORNO "${ENTORNO}")
string(REPLACE "|" ";" SALVO "${SALVO}")
execute_process(COMMAND "${PROGRAMA}" --tebrin-clases
  OUTPUT_VARIABLE clases RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAMA} --tebrin-clases failed (${rc}): ${err}")
endif()
string(REPLACE "\n" ";" clases "${clases}")
set(texto "")
foreach(clase IN LISTS clases)
  string(STRIP "${clase}" clase)
  if(clase STREQUAL "")
    continue()
  endif()
  # Crash tests are the longest: on a fresh build directory (no timing data yet) CTest
  # starts them first so that they do not run alone at the end.
  set(costo "")
  if(clase MATCHES "Choque")
    set(costo " COST 1000")
  endif()
  string(APPEND texto "add_test([=[${NOMBRE}.${clase}]=] [=[${PROGRAMA}]=] [=[${clase}]=])\n")
  string(APPEND texto "set_tests_properties([=[${NOMBRE}.${clase}]=] PROPERTIES ENVIRONMENT [=[${ENTORNO}]=] TIMEOUT 1200${costo})\n")
  if(SERVIDOR AND NOT clase IN_LIST SALVO)
    set(pg "${NOMBRE}_pg.${clase}")
    string(APPEND texto "add_test([=[${pg}]=] [=[${PROGRAMA}]=] [=[${clase}]=])\n")
    string(APPEND texto "set_tests_properties([=[${pg}]=] PROPERTIES ENVIRONMENT [=[${ENTORNO};TEBRIN_MOTOR=pg;TEBRIN_PRUEBAS_PG=${CARPETA_PG}]=] TIMEOUT 1200${costo} FIXTURES_REQUIRED servidor_pg LABELS servidor)\n")
  endif()
endforeach()
file(WRITE "${OUT}.tmp" "${texto}")
file(RENAME "${OUT}.tmp" "${OUT}")
