# Shared build settings and helpers for every layer.

set(KORVA_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(KORVA_WERROR)
  list(APPEND KORVA_WARNINGS -Werror)
endif()

if(KORVA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# ThreadSanitizer's instrumentation hides from GCC's flow analysis what a variant's move
# reads, which it then reports as maybe uninitialised.
if(KORVA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=thread)
endif()
# Every object of the fuzz build carries libFuzzer's coverage; only the targets of tests/fuzz
# link its runtime.
if(KORVA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KORVA_FUZZ needs clang (the fuzz preset chooses it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# korva_add_folders(FOLDER ...): adds each folder of the current one, in order. Every folder
# named must be there with its CMakeLists.txt: a missing one fails the configure step.
function(korva_add_folders)
  foreach(folder ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "The folder ${where} is missing (no ${where}/CMakeLists.txt): it is part of the build")
    endif()
    add_subdirectory(${folder})
  endforeach()
endfunction()

# At the end of the configure step, every plain name (no path, flag, namespace or generator
# expression) that a target of the helpers below links must be a target of the build:
# otherwise the step fails, so that a dependency never drops out silently.
function(korva_check_deps name)
  set_property(GLOBAL APPEND PROPERTY KORVA_LINKING_TARGETS ${name})
  set_property(TARGET ${name} PROPERTY KORVA_DEPS ${ARGN})
endfunction()

function(korva_require_targets)
  get_property(targets GLOBAL PROPERTY KORVA_LINKING_TARGETS)
  foreach(name ${targets})
    get_property(deps TARGET ${name} PROPERTY KORVA_DEPS)
    foreach(dep ${deps})
      if(dep MATCHES "^[A-Za-z0-9_.+-]+$" AND NOT dep IN_LIST CMAKE_DL_LIBS AND NOT TARGET ${dep})
        message(FATAL_ERROR "${name} links ${dep}, which no folder of the build defines")
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL korva_require_targets)

# korva_unity(TARGET): with KORVA_UNITY, the target's units are compiled a dozen at a time, so
# that the Qt and standard headers they share are read once per batch instead of once per unit.
# Units of one target therefore keep their internal names apart. The batch files name their
# units by paths from the tree's root (CMake's own batches name them by absolute paths), so that
# ccache finds the objects of a clone anywhere else.
function(korva_unity name)
  if(NOT KORVA_UNITY)
    return()
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # A unit included into a batch counts as a header to GCC, which then warns about every
  # class of an anonymous namespace used as a base there.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  # The batches are made once the folder's list has set every unit's own properties.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL korva_unity_batches [==[${name}]==])")
endfunction()

# A unit with options or definitions of its own is compiled alone.
function(korva_unity_batches name)
  get_target_property(sources ${name} SOURCES)
  set(units "")
  set(others "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      list(APPEND others ${source})
      continue()
    endif()
    set(own "")
    foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
                     SKIP_UNITY_BUILD_INCLUSION)
      get_source_file_property(value ${source} ${property})
      if(value)
        set(own ${property})
      endif()
    endforeach()
    if(own)
      list(APPEND others ${source})
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
      OUTPUT_VARIABLE path)
    list(APPEND units ${path})
  endforeach()
  list(LENGTH units count)
  set(batch 0)
  set(index 0)
  set(batches "")
  while(index LESS count)
    set(content "/* units of ${name}, compiled together */\n")
    math(EXPR last "${index} + 11")
    foreach(i RANGE ${index} ${last})
      if(i LESS count)
        list(GET units ${i} path)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
        string(APPEND content "#include \"${relative}\"\n")
      endif()
    endforeach()
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_units/batch_${batch}.cpp)
    file(GENERATE OUTPUT ${file} CONTENT "${content}")
    list(APPEND batches ${file})
    math(EXPR index "${index} + 12")
    math(EXPR batch "${batch} + 1")
  endwhile()
  # The units leave the target's sources (another target of the folder may still compile one
  # of them alone).
  set_property(TARGET ${name} PROPERTY SOURCES ${others} ${batches})
endfunction()

# korva_library(NAME SOURCES ... DEPS ...): a static layer library with the project's warnings.
function(korva_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${KORVA_WARNINGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  korva_check_deps(${name} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  korva_unity(${name})
endfunction()

# Test code is compiled with line tables only and, where the build optimises, lightly: it
# compiles in two thirds of the time, stack traces keep their lines, and the code under test
# keeps the build's own options.
set(KORVA_TEST_CODE_OPTIONS -g1 $<$<CONFIG:RelWithDebInfo,Release>:-O1>)

# korva_test(NAME LABEL label SOURCES ... DEPS ... [OWN_MAIN] [QT_MAIN Core|Gui|Widgets]
#            [ENVIRONMENT k=v ...]): one GoogleTest executable; every test in it carries the
# layer's ctest label, and it links the shared helpers of tests/support. Without OWN_MAIN or
# QT_MAIN it links GoogleTest's main; QT_MAIN runs the tests on a Qt application of that kind
# (tests/support/QtTestMain.cpp).
# With KORVA_TEST_LABELS set, a program whose layer label is not in it is left out of the
# build's default target and registers no test.
set(KORVA_TEST_LABELS "" CACHE STRING "Build and register only the test programs of these layer labels (empty: all)")
function(korva_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "LABEL;TIMEOUT;QT_MAIN" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  if(ARG_QT_MAIN)
    list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/QtTestMain.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${KORVA_WARNINGS} ${KORVA_TEST_CODE_OPTIONS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} korva_test_support GTest::gtest GTest::gmock)
  korva_check_deps(${name} ${ARG_DEPS})
  korva_unity(${name})
  if(ARG_QT_MAIN STREQUAL "Widgets")
    target_compile_definitions(${name} PRIVATE KORVA_TEST_QT_WIDGETS)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  elseif(ARG_QT_MAIN STREQUAL "Gui")
    target_compile_definitions(${name} PRIVATE KORVA_TEST_QT_GUI)
    target_link_libraries(${name} PRIVATE Qt6::Gui)
  elseif(ARG_QT_MAIN STREQUAL "Core")
    target_link_libraries(${name} PRIVATE Qt6::Core)
  elseif(ARG_QT_MAIN)
    message(FATAL_ERROR "${name}: QT_MAIN is Core, Gui or Widgets, not ${ARG_QT_MAIN}")
  elseif(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # The environment goes through env(1) as the test's launcher, so that the discovery run and
  # every test see all of it (a list in the ENVIRONMENT property loses all but its first entry).
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
    /usr/bin/env QT_QPA_PLATFORM=offscreen KORVA_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    KORVA_BINARY_DIR=${PROJECT_BINARY_DIR} ${ARG_ENVIRONMENT})
  if(KORVA_TEST_LABELS AND NOT ARG_LABEL IN_LIST KORVA_TEST_LABELS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  korva_register_suites(${name} ${ARG_LABEL} ${ARG_TIMEOUT})
endfunction()

# korva_register_suites(TARGET LABEL TIMEOUT): every GoogleTest suite of the program becomes
# one ctest test, listed when ctest starts (cmake/KorvaTestSuites.cmake).
function(korva_register_suites name label timeout)
  get_target_property(launcher ${name} CROSSCOMPILING_EMULATOR)
  set(words "")
  foreach(word IN LISTS launcher)
    string(APPEND words " [==[${word}]==]")
  endforeach()
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"include([==[${PROJECT_SOURCE_DIR}/cmake/KorvaTestSuites.cmake]==])
korva_test_suites(PROGRAM [==[$<TARGET_FILE:${name}>]==] LIST_FILE [==[${list_file}]==]
  LABEL [==[${label}]==] TIMEOUT ${timeout} WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]
  SETTINGS_FILE [==[${include_file}]==] LAUNCHER${words})
if(EXISTS [==[${list_file}]==])
  include([==[${list_file}]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# korva_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program, built but never run as a test.
function(korva_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${KORVA_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  korva_check_deps(${name} ${ARG_DEPS})
endfunction()

# korva_plugin(NAME SOURCES ... DEPS ... EXPORTS file.map [SETTINGS file.conf]): a plug-in
# (lib<NAME>.so) that links every layer it uses statically; only the symbols the export file
# names are visible. The settings file, when given, is copied beside the built library.
function(korva_plugin name)
  cmake_parse_arguments(ARG "" "EXPORTS;SETTINGS" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${KORVA_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  korva_check_deps(${name} ${ARG_DEPS})
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${ARG_EXPORTS} -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${ARG_EXPORTS})
  if(ARG_SETTINGS)
    get_filename_component(settings_name ${ARG_SETTINGS} NAME)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARG_SETTINGS} $<TARGET_FILE_DIR:${name}>/${settings_name})
  endif()
endfunction()
