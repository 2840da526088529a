# A check over the source tree, registered as two tests: the check on the tree
# itself, and the check on a small planted tree beside it, where it must fail and
# name each planted case it refuses, and only those (the runner script compares).
#   av_add_source_check(<name> <check script in cmake/> <planted tree folder>
#                       <planted test name> <runner script>)
function(av_add_source_check name check tree plantedName runner)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DAV_SOURCE_DIR=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/${check})
  add_test(NAME ${plantedName}
    COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_SOURCE_DIR}/cmake/${check}
            -DTREE=${CMAKE_CURRENT_SOURCE_DIR}/${tree}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/${runner})
endfunction()
