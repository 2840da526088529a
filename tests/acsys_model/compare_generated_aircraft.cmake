# Runs the aircraft generator into OUT and compares its files with EXPECTED.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "aircraftgen failed: ${rc}")
endif()
foreach(name Aircraft.cfg MRVN_B763.air)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${EXPECTED}/${name}
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${EXPECTED}/${name} differs from what aircraftgen writes; run aircraftgen ${EXPECTED}")
  endif()
endforeach()
