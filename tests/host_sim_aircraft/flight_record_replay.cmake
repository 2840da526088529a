# Runs simhost twice on one scenario into the same output folder and compares
# the printed output and the files it wrote byte for byte: a recorded flight is
# replayed bit for bit on virtual time.
#   cmake -DSIMHOST=... -DMODULES=... -DDATA=... -DOUT=... -DSCENARIO=...
#         -DFILES=relative/flight.csv,relative/flight.png -P this
string(REPLACE "," ";" FILES "${FILES}")
foreach(run 1 2)
  file(REMOVE_RECURSE ${OUT})
  execute_process(COMMAND ${SIMHOST} --modules ${MODULES} --data ${DATA} --out ${OUT} ${SCENARIO}
                  OUTPUT_VARIABLE printed${run} ERROR_VARIABLE errors${run} RESULT_VARIABLE result${run})
  if(NOT result${run} EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${result${run}}):\n${printed${run}}${errors${run}}")
  endif()
  foreach(file IN LISTS FILES)
    if(NOT EXISTS ${OUT}/${file})
      message(FATAL_ERROR "run ${run} wrote no ${OUT}/${file}")
    endif()
    file(READ ${OUT}/${file} content HEX)
    set(${file}_${run} "${content}")
  endforeach()
endforeach()
if(NOT printed1 STREQUAL printed2)
  message(FATAL_ERROR "the printed output differs between two runs:\n--- run 1\n${printed1}\n--- run 2\n${printed2}")
endif()
foreach(file IN LISTS FILES)
  if(NOT "${${file}_1}" STREQUAL "${${file}_2}")
    message(FATAL_ERROR "${file} differs between two runs")
  endif()
  string(LENGTH "${${file}_1}" hexLength)
  math(EXPR bytes "${hexLength} / 2")
  message(STATUS "${file}: ${bytes} bytes alike in both runs")
endforeach()
message(STATUS "the printed output is alike in both runs")
