# av_module_resources(<module target> <resources.txt>)
# Builds the bitmaps a resources file lists into a gauge module as its exported
# GaugeResources table (host/gauge/gauges.h), as a resource compiler puts bitmaps
# into a gauge file. Each line of the file: a resource id (decimal or 0x hex) and
# a file name in the same folder; '#' starts a comment.
#
# This file is also the script that writes the table (cmake -P, with
# AV_RESOURCE_LIST and AV_RESOURCE_OUT set).
set(AV_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# Reads a resources file into "id;file;id;file..." (files with their folder).
function(av_read_resource_list list out)
  get_filename_component(dir ${list} DIRECTORY)
  file(STRINGS ${list} lines)
  set(pairs)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^(0x[0-9A-Fa-f]+|[1-9][0-9]*)[ \t]+([A-Za-z0-9_.-]+)$")
      message(FATAL_ERROR "${list}: not a resource id and a file name: '${line}'")
    endif()
    list(APPEND pairs ${CMAKE_MATCH_1} ${dir}/${CMAKE_MATCH_2})
  endforeach()
  set(${out} ${pairs} PARENT_SCOPE)
endfunction()

function(av_module_resources target list)
  av_read_resource_list(${list} pairs)
  set(files)
  foreach(item IN LISTS pairs)
    if(item MATCHES "/")
      list(APPEND files ${item})
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DAV_RESOURCE_LIST=${list} -DAV_RESOURCE_OUT=${out} -P ${AV_RESOURCES_SCRIPT}
    DEPENDS ${list} ${files} ${AV_RESOURCES_SCRIPT}
    COMMENT "Building the bitmaps of ${target} into it"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

if(DEFINED AV_RESOURCE_OUT)
  av_read_resource_list(${AV_RESOURCE_LIST} pairs)
  set(arrays "")
  set(entries "")
  set(n 0)
  list(LENGTH pairs count)
  while(n LESS count)
    list(GET pairs ${n} id)
    math(EXPR next "${n} + 1")
    list(GET pairs ${next} file)
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    if(size EQUAL 0)
      message(FATAL_ERROR "${file} is empty")
    endif()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    get_filename_component(name ${file} NAME)
    string(APPEND arrays "// ${name}\nconst unsigned char kResource${n}[] = {${bytes}};\n")
    string(APPEND entries "    {${id}, kResource${n}, ${size}},\n")
    set(n ${next})
    math(EXPR n "${n} + 1")
  endwhile()
  file(WRITE ${AV_RESOURCE_OUT}
    "// Written by cmake/AvResources.cmake from ${AV_RESOURCE_LIST}: do not edit.\n"
    "#include \"host/gauge/gauges.h\"\n\nnamespace {\n${arrays}}  // namespace\n\n"
    "const GAUGE_RESOURCE GaugeResources[] = {\n${entries}    {0, nullptr, 0},\n};\n")
endif()
