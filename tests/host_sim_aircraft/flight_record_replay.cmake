# Runs simhost twice on one scenario into the same output folder and compares
# the printed output and the flight log byte for byte: a recorded flight is
# replayed bit for bit on virtual time.
#   cmake -DSIMHOST=... -DMODULES=... -DDATA=... -DOUT=... -DSCENARIO=... -DLOG=relative/flight.csv -P this
foreach(run 1 2)
  file(REMOVE_RECURSE ${OUT})
  execute_process(COMMAND ${SIMHOST} --modules ${MODULES} --data ${DATA} --out ${OUT} ${SCENARIO}
                  OUTPUT_VARIABLE printed${run} ERROR_VARIABLE errors${run} RESULT_VARIABLE result${run})
  if(NOT result${run} EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${result${run}}):\n${printed${run}}${errors${run}}")
  endif()
  if(NOT EXISTS ${OUT}/${LOG})
    message(FATAL_ERROR "run ${run} wrote no flight log ${OUT}/${LOG}")
  endif()
  file(READ ${OUT}/${LOG} log${run} HEX)
endforeach()
if(NOT printed1 STREQUAL printed2)
  message(FATAL_ERROR "the printed output differs between two runs:\n--- run 1\n${printed1}\n--- run 2\n${printed2}")
endif()
if(NOT log1 STREQUAL log2)
  message(FATAL_ERROR "the flight log ${LOG} differs between two runs")
endif()
string(LENGTH "${log1}" hexLength)
math(EXPR bytes "${hexLength} / 2")
message(STATUS "two runs alike: ${bytes} bytes of flight log and the printed output")
