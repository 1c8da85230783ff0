# Run by ctest before it runs anything (through a test program's include file): lists the
# program's GoogleTest suites and registers each suite as one test running that suite's tests
# in one process, so that a test costs one program start per suite instead of one per test
# (under the sanitizers a start of a Qt program and its leak check cost half a second).
# The list is written beside the program.

function(korva_test_suites)
  cmake_parse_arguments(ARG "" "PROGRAM;LIST_FILE;LABEL;TIMEOUT;WORKING_DIRECTORY;SETTINGS_FILE"
    "LAUNCHER" ${ARGN})
  get_filename_component(program_name "${ARG_PROGRAM}" NAME)
  if(NOT EXISTS "${ARG_PROGRAM}")
    # A program that failed to build shows as a failing test, as the others still run.
    add_test("${program_name}_NOT_BUILT" "${program_name}_NOT_BUILT")
    file(REMOVE "${ARG_LIST_FILE}")
    return()
  endif()
  # A new build of the program, or new settings from the configure step (launcher, label,
  # time-out), make the list again.
  if(EXISTS "${ARG_LIST_FILE}" AND NOT "${ARG_PROGRAM}" IS_NEWER_THAN "${ARG_LIST_FILE}"
     AND NOT "${ARG_SETTINGS_FILE}" IS_NEWER_THAN "${ARG_LIST_FILE}")
    return()
  endif()
  execute_process(
    COMMAND ${ARG_LAUNCHER} "${ARG_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}"
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARG_PROGRAM} --gtest_list_tests failed (${status}):\n${listing}${errors}")
  endif()

  set(launcher "")
  foreach(word IN LISTS ARG_LAUNCHER)
    string(APPEND launcher " [==[${word}]==]")
  endforeach()
  # A suite's line is its name and a dot, then perhaps a comment ("  # TypeParam = ...");
  # its tests follow indented. Semicolons of comments must not split the lines.
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(content "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^ #]+)\\.( .*)?$")
      continue()
    endif()
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_")
      continue()
    endif()
    set(test "${program_name}.${suite}")
    string(APPEND content
      "add_test([==[${test}]==]${launcher} [==[${ARG_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${test}]==] PROPERTIES LABELS [==[${ARG_LABEL}]==]"
      " TIMEOUT ${ARG_TIMEOUT} WORKING_DIRECTORY [==[${ARG_WORKING_DIRECTORY}]==])\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "${ARG_PROGRAM} lists no test suite:\n${listing}")
  endif()
  file(WRITE "${ARG_LIST_FILE}" "${content}")
endfunction()
