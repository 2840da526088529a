include(${CMAKE_CURRENT_LIST_DIR}/AvResources.cmake)

# av_gauge_module(NAME <name> SOURCES ... LIBS ...)
# A gauge module as the simulator loads it: a shared object with hidden
# visibility (each module keeps its own copy of the common code and state),
# placed in the modules folder without a "lib" prefix.
function(av_gauge_module)
  cmake_parse_arguments(M "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${M_NAME} MODULE ${M_SOURCES})
  set_target_properties(${M_NAME} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${AV_MODULE_DIR})
  target_link_libraries(${M_NAME} PRIVATE ${M_LIBS})
  target_link_options(${M_NAME} PRIVATE -Wl,--no-undefined)
endfunction()

# Every test program and scenario runs in this folder, kept empty: tests write
# only in temporary folders, and .ci/run fails when a run leaves anything here.
set(AV_TEST_WORKING_DIR ${CMAKE_BINARY_DIR}/test-cwd)
file(MAKE_DIRECTORY ${AV_TEST_WORKING_DIR})

# av_pch_launcher(<target>): ccache caches a compile that reads a precompiled
# header only when it may trust the header's macros and time macros (its
# sloppiness pch_defines,time_macros; no test reads __DATE__ or __TIME__). A
# build whose launcher is ccache gives it that for the target's compiles.
function(av_pch_launcher target)
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
endfunction()

# av_test(NAME <name> SOURCES ... LIBS ... [COST s] [CASE_COST s] [OWN_CODE_MODEL]):
# a GoogleTest binary registered with ctest. Tests are listed when ctest runs,
# not at build time, so a build never waits on running its test programs.
# OWN_CODE_MODEL: a library it links compiles its users as position-independent
# code (Qt), which the shared precompiled header, made for position-independent
# executables, cannot serve.
# COST (the program run whole) and CASE_COST (each case on its own) are about how
# many seconds it runs: ctest -j starts the longest first, so no long program is
# left running alone at the end while the other jobs wait (a clean build has no
# times of its own from an earlier run).
function(av_test)
  cmake_parse_arguments(T "OWN_CODE_MODEL" "NAME;COST;CASE_COST" "SOURCES;LIBS" ${ARGN})
  if(NOT AV_BUILD_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  # A binary started by hand (outside ctest) still finds the sources and modules.
  target_compile_definitions(${T_NAME} PRIVATE
    AV_DEFAULT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" AV_DEFAULT_MODULE_DIR="${AV_MODULE_DIR}")
  # Unity batches parse the project headers once per batch instead of once per
  # file; GoogleTest and the standard headers come from the one precompiled
  # header all test programs share (tests/CMakeLists.txt).
  set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 10)
  if(TARGET av_test_pch AND NOT T_OWN_CODE_MODEL)
    target_precompile_headers(${T_NAME} REUSE_FROM av_test_pch)
    av_pch_launcher(${T_NAME})
  endif()
  # The program's own sources (cases, fixtures) unoptimised: the code under test
  # comes from the libraries, built as the build type says, and a batch of cases
  # compiles in half the time at -O0.
  target_compile_options(${T_NAME} PRIVATE ${AV_TEST_PROGRAM_OPTIMIZATION})
  # The programs know the source and module folders (compiled in); the fonts file
  # is the one variable they take from ctest (a single one needs no list separator,
  # which gtest_discover_tests would have to carry through several levels of escaping).
  set(test_env "FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/host/gfx/fonts.conf")
  if(NOT AV_TEST_EACH_CASE)
    # One ctest entry runs the whole program: a process per case costs more than
    # the cases themselves under the sanitizers.
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${AV_TEST_WORKING_DIR})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${test_env}")
    if(T_COST)
      set_tests_properties(${T_NAME} PROPERTIES COST ${T_COST})
    endif()
    return()
  endif()
  set(case_cost "")
  if(T_CASE_COST)
    set(case_cost COST ${T_CASE_COST})
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${AV_TEST_WORKING_DIR}
    PROPERTIES ENVIRONMENT "${test_env}" ${case_cost}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()

# av_scenario_test(SCENARIO file.scn [NAME name] [MODULES dir]): simhost runs a
# scenario script against built modules (the real ones unless MODULES says
# otherwise); a failed expectation fails the test.
function(av_scenario_test)
  cmake_parse_arguments(S "" "SCENARIO;NAME;MODULES" "" ${ARGN})
  if(NOT TARGET simhost)
    return()
  endif()
  if(NOT S_NAME)
    get_filename_component(S_NAME ${S_SCENARIO} NAME_WE)
    set(S_NAME simhost_${S_NAME})
  endif()
  if(NOT S_MODULES)
    set(S_MODULES ${AV_MODULE_DIR})
  endif()
  add_test(NAME ${S_NAME} WORKING_DIRECTORY ${AV_TEST_WORKING_DIR}
    COMMAND simhost --modules ${S_MODULES} --data ${CMAKE_SOURCE_DIR}/data
            --out ${CMAKE_BINARY_DIR}/out/${S_NAME} ${S_SCENARIO})
  set_tests_properties(${S_NAME} PROPERTIES
    ENVIRONMENT "FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/host/gfx/fonts.conf")
endfunction()

# av_scenario_tests(PATTERN): one scenario test per data/scenarios file matching it.
function(av_scenario_tests pattern)
  file(GLOB scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/scenarios/${pattern})
  foreach(scenario IN LISTS scenarios)
    av_scenario_test(SCENARIO ${scenario})
  endforeach()
endfunction()

# av_unity_batches(<target>): the target's sources compiled in unity batches of
# eight. Its files are short and read the same headers, which were most of each
# file's compile. Names in a file's anonymous namespace are then shared with the
# other files of its batch: each is kept distinct within the target. Only for a
# library whose users link all of it or whose files need nothing from outside it:
# a test program that takes a few of its files links the whole of their batch,
# and with it whatever the batch's other files need (the gauge module's imports).
function(av_unity_batches target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()
