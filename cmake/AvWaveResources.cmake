# av_module_wave_resources(<module target> <texts file>)
# Speaks each line of the texts file ("NAME|words") with espeak-ng at build time
# and builds the WAVE files into the module as its exported WaveResources table
# (host/gauge/wave_resources.h). The sounds are generated, not recorded.
#
# This file is also the script that writes the table (cmake -P, with
# AV_WAVE_TEXTS, AV_WAVE_DIR and AV_WAVE_OUT set).
set(AV_WAVE_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(av_read_wave_texts texts out)
  file(STRINGS ${texts} lines)
  set(pairs)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^([A-Z0-9_]+)\\|([A-Za-z0-9 ,']+)$")
      message(FATAL_ERROR "${texts}: not NAME|words: '${line}'")
    endif()
    list(APPEND pairs "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
  endforeach()
  set(${out} "${pairs}" PARENT_SCOPE)
endfunction()

function(av_module_wave_resources target texts)
  # Two builds of a module from one texts file (acsys and its hardware CDU
  # build) share one set of sounds, spoken and compiled once.
  string(MD5 key "${texts}")
  get_property(shared GLOBAL PROPERTY AV_WAVE_OBJECTS_${key})
  if(shared)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${shared}>)
    return()
  endif()
  find_program(AV_ESPEAK espeak-ng REQUIRED)
  av_read_wave_texts(${texts} pairs)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${texts})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_waves)
  set(waves)
  list(LENGTH pairs count)
  set(n 0)
  while(n LESS count)
    list(GET pairs ${n} name)
    math(EXPR next "${n} + 1")
    list(GET pairs ${next} words)
    set(wav ${dir}/${name}.wav)
    add_custom_command(OUTPUT ${wav}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${AV_ESPEAK} -v en-us -s 165 -w ${wav} "${words}"
      DEPENDS ${texts}
      VERBATIM)
    list(APPEND waves ${wav})
    math(EXPR n "${n} + 2")
  endwhile()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_waves.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DAV_WAVE_TEXTS=${texts} -DAV_WAVE_DIR=${dir} -DAV_WAVE_OUT=${out} -P ${AV_WAVE_SCRIPT}
    DEPENDS ${texts} ${waves} ${AV_WAVE_SCRIPT}
    COMMENT "Building the spoken aurals of ${target} into it"
    VERBATIM)
  add_library(${target}_aurals OBJECT ${out})
  target_include_directories(${target}_aurals PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${target}_aurals PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden)
  set_property(GLOBAL PROPERTY AV_WAVE_OBJECTS_${key} ${target}_aurals)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_aurals>)
endfunction()

if(DEFINED AV_WAVE_OUT)
  # The bytes go in with the assembler's .incbin: a few megabytes of sound would
  # make a slow array initialiser.
  av_read_wave_texts(${AV_WAVE_TEXTS} pairs)
  set(asm "")
  set(decls "")
  set(entries "")
  list(LENGTH pairs count)
  set(n 0)
  while(n LESS count)
    list(GET pairs ${n} name)
    file(SIZE ${AV_WAVE_DIR}/${name}.wav size)
    string(APPEND asm "    \".globl av_wave_${name}\\n.hidden av_wave_${name}\\nav_wave_${name}:\\n.incbin \\\"${AV_WAVE_DIR}/${name}.wav\\\"\\n\"\n")
    string(APPEND decls "extern const unsigned char av_wave_${name}[];\n")
    string(APPEND entries "    {\"${name}\", av_wave_${name}, ${size}},\n")
    math(EXPR n "${n} + 2")
  endwhile()
  file(WRITE ${AV_WAVE_OUT}
    "// Generated at build time from the module's aural texts (espeak-ng). Do not edit.\n"
    "#include \"host/gauge/wave_resources.h\"\n\n"
    "asm(\".section .rodata\\n.balign 4\\n\"\n${asm}    \".previous\\n\");\n\n"
    "extern \"C\" {\n${decls}"
    "__attribute__((visibility(\"default\"))) extern const WAVE_RESOURCE WaveResources[];\n"
    "const WAVE_RESOURCE WaveResources[] = {\n${entries}    {nullptr, nullptr, 0},\n};\n}\n")
endif()
