# Helpers for the tests of the source checks (CheckModuleIncludes, CheckModuleState):
# run a check on a planted tree, which must fail, and compare its report.

# Runs CHECK on TREE; fails unless the check fails. Sets `report` in the caller.
function(run_check_on_planted_tree)
  execute_process(COMMAND ${CMAKE_COMMAND} -DAV_SOURCE_DIR=${TREE} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(text "${out}${err}")
  if(rc EQUAL 0)
    message(FATAL_ERROR "the check passed a tree with planted faults:\n${text}")
  endif()
  set(report "${text}" PARENT_SCOPE)
endfunction()

# Fails unless every given line stands in the report.
function(expect_report_lines report)
  foreach(line IN LISTS ARGN)
    string(FIND "${report}" "${line}" at)
    if(at LESS 0)
      message(FATAL_ERROR "the report lacks\n  ${line}\nreport:\n${report}")
    endif()
  endforeach()
endfunction()
