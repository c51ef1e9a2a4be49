# Runs one share of a Qt Test program's test functions, so that a long
# program runs as several ctest tests, side by side, each well within its
# time even on a busy machine.
#   cmake -DPROGRAM=<test program> -DSHARD=<i> -DSHARDS=<n> -P testshard.cmake
# Share i holds the functions i, i + n, i + 2n... in the program's order.
foreach(var PROGRAM SHARD SHARDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "testshard: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" -functions RESULT_VARIABLE status
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -functions failed (${status}): ${errors}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" found "${listing}")
set(functions "")
set(index 0)
foreach(entry IN LISTS found)
  math(EXPR share "${index} % ${SHARDS}")
  if(share EQUAL SHARD)
    string(REPLACE "()" "" name "${entry}")
    list(APPEND functions "${name}")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
if(index LESS SHARDS)
  message(FATAL_ERROR "${PROGRAM} lists ${index} test functions, fewer than its ${SHARDS} shares")
endif()

# The program's own output goes to the test's output as it comes.
execute_process(COMMAND "${PROGRAM}" ${functions} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} (share ${SHARD} of ${SHARDS}: ${functions}) failed: ${status}")
endif()
