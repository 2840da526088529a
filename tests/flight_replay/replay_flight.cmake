# Flies a scenario RUNS times (1 or 2), each into its own folder. Every run must
# pass; with two runs, the printed output (but for the folder names) and every
# file the first run wrote (flight log, pictures) must be the same byte for byte
# in the second.
#   cmake -DSIMHOST=... -DMODULES=... -DDATA=... -DSCENARIO=... -DOUT=... -DRUNS=2 -P replay_flight.cmake
foreach(var SIMHOST MODULES DATA SCENARIO OUT RUNS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "replay_flight: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(run RANGE 1 ${RUNS})
  execute_process(
    COMMAND ${SIMHOST} --modules ${MODULES} --data ${DATA} --out ${OUT}/run${run} ${SCENARIO}
    OUTPUT_FILE ${OUT}/run${run}.txt
    ERROR_FILE ${OUT}/run${run}.err
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(READ ${OUT}/run${run}.txt printed)
    file(READ ${OUT}/run${run}.err errors)
    message(FATAL_ERROR "run ${run} failed (${result}):\n${printed}\n${errors}")
  endif()
endforeach()
if(RUNS LESS 2)
  return()
endif()

# The printed output names each run's own folder: that is the one difference allowed.
file(READ ${OUT}/run1.txt printed1)
file(READ ${OUT}/run2.txt printed2)
string(REPLACE "${OUT}/run1" "<out>" printed1 "${printed1}")
string(REPLACE "${OUT}/run2" "<out>" printed2 "${printed2}")
if(NOT printed1 STREQUAL printed2)
  message(FATAL_ERROR "the printed output of the two runs differs: ${OUT}/run1.txt ${OUT}/run2.txt")
endif()
file(GLOB_RECURSE written RELATIVE ${OUT}/run1 ${OUT}/run1/*)
if(NOT written)
  message(FATAL_ERROR "the first run wrote no file to compare")
endif()
foreach(f IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/run1/${f} ${OUT}/run2/${f} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${f} differs between the two runs")
  endif()
endforeach()
list(LENGTH written count)
message(STATUS "two runs, identical: the printed output and ${count} file(s)")
