# Checks that the gauge modules name every simulator token and mode code, and
# that the tests and benchmarks name every token they set or read:
#   cmake -DAV_SOURCE_DIR=<tree> -P cmake/CheckNamedCodes.cmake
# Fails (and names each file, line and text) when a source or header of the
# modules (fmcore, acsys, adiview, hsiview, eicasview)
#   - reads a token by its number: tokens[40], ReadToken(79), ReadSimToken(1),
#     ReadSimVariable(41), static_cast<GAUGE_TOKEN>(1), or names one by a number
#     (constexpr GAUGE_TOKEN kBeacon = 368) instead of its row of common/sim/sim_tokens.h;
#   - compares or sets a mode word of the shared records with a bare number
#     (autothrottleMode < 2, pitchSubmode = 1, vnavPhaseCode == 0 ...) instead
#     of the value names beside the record's field;
# or when one of tests/ or bench/ sets or reads a token by its number
# (SetToken(303, ...), sim.Token(74), g_tokens[71], tokens_[60]). Their mode codes are not
# checked: a test states the value a module must publish. The planted trees of
# the source checks hold bare numbers on purpose and are skipped.
# Comments, and a declaration's zero default (int32_t pitchMode = 0), are left alone.
cmake_minimum_required(VERSION 3.25)

if(NOT AV_SOURCE_DIR)
  message(FATAL_ERROR "CheckNamedCodes: set AV_SOURCE_DIR to the source tree")
endif()
get_filename_component(AV_SOURCE_DIR "${AV_SOURCE_DIR}" ABSOLUTE)

set(MODULES fmcore acsys adiview hsiview eicasview)
set(TOKEN_ONLY_FOLDERS tests bench)
set(MODE_WORDS "lnavStatus|vnavPhaseCode|autothrottleSubmode|pitchSubmode|autothrottleMode|pitchModeArmed|pitchMode|rollModeArmed|rollMode|afdsStatus|thrustReferenceMode|tcasMode|vorTuneModeLeft|vorTuneModeRight|irsMode")
# A token array or map may carry a prefix or a member's underscore (g_tokens[71], tokens_[60]).
set(TOKEN_READ "(^|[^A-Za-z0-9_])([a-z_]*tokens_?@LB@|[A-Za-z]*Token[A-Za-z]*\\(|ReadSimVariable\\(|static_cast<GAUGE_TOKEN>\\()[ \t]*-?[0-9]")
# A module's own name for a token given by number (tests may name spare tokens).
set(TOKEN_NAMED_BY_NUMBER "GAUGE_TOKEN[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*=[ \t]*-?[0-9]")
# A mode word (a field, or an element of irsMode), an operator and a number.
set(MODE_CODE "(^|[^A-Za-z0-9_])(${MODE_WORDS})(@LB@[^@]*@RB@)?[ \t]*(==|!=|<=|>=|<|>|=)[ \t]*-?[0-9]")

set(problems "")
set(problemCount 0)
set(fileCount 0)
foreach(folder IN LISTS MODULES TOKEN_ONLY_FOLDERS)
  set(modeCodes OFF)
  if(folder IN_LIST MODULES)
    set(modeCodes ON)
  endif()
  file(GLOB_RECURSE files "${AV_SOURCE_DIR}/${folder}/*.cpp" "${AV_SOURCE_DIR}/${folder}/*.h")
  list(SORT files)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel "${AV_SOURCE_DIR}" "${file}")
    if(rel MATCHES "/planted_tree/")
      continue()
    endif()
    math(EXPR fileCount "${fileCount} + 1")
    file(READ "${file}" text)
    # List-safe: semicolons and brackets would split or join list elements.
    string(REPLACE ";" "`" text "${text}")
    string(REPLACE "[" "@LB@" text "${text}")
    string(REPLACE "]" "@RB@" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(line 0)
    foreach(source IN LISTS lines)
      math(EXPR line "${line} + 1")
      # The code before a line comment, without a declaration's zero default
      # (int32_t pitchMode = 0: a copy of the word that starts empty).
      string(REGEX REPLACE "//.*$" "" code "${source}")
      string(REGEX REPLACE "(int|int32_t|int8_t)[ \t]+(${MODE_WORDS})[ \t]*=[ \t]*0([^0-9]|$)" "\\3" code "${code}")
      set(why "")
      if(code MATCHES "${TOKEN_READ}" OR (modeCodes AND code MATCHES "${TOKEN_NAMED_BY_NUMBER}"))
        set(why "token by number")
      elseif(modeCodes AND code MATCHES "${MODE_CODE}")
        set(why "bare mode code")
      endif()
      if(NOT why STREQUAL "")
        string(STRIP "${code}" shown)
        string(REPLACE "@LB@" "[" shown "${shown}")
        string(REPLACE "@RB@" "]" shown "${shown}")
        string(REPLACE "`" ";" shown "${shown}")
        set(problems "${problems}  ${rel}:${line}: ${why}: ${shown}\n")
        math(EXPR problemCount "${problemCount} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problemCount GREATER 0)
  message(FATAL_ERROR "CheckNamedCodes: ${problemCount} bare token number(s) or mode code(s) "
                      "(name tokens by their row of common/sim/sim_tokens.h, codes by the values "
                      "beside their record field):\n${problems}")
endif()
message(STATUS "CheckNamedCodes: ${fileCount} files, every token and mode code named")
