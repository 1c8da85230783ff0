# Shared build settings and helpers for every layer.

set(KORVA_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(KORVA_WERROR)
  list(APPEND KORVA_WARNINGS -Werror)
endif()

if(KORVA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# korva_library(NAME SOURCES ... DEPS ...): a static layer library with the project's warnings.
function(korva_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${KORVA_WARNINGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# korva_test(NAME LABEL label SOURCES ... DEPS ... [OWN_MAIN] [ENVIRONMENT k=v ...]):
# one GoogleTest executable; every test in it carries the layer's ctest label. Without
# OWN_MAIN it links GoogleTest's main; Qt tests bring their own (one that makes a QApplication).
function(korva_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "LABEL;TIMEOUT" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${KORVA_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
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
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# korva_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program, built but never run as a test.
function(korva_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${KORVA_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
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
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${ARG_EXPORTS} -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${ARG_EXPORTS})
  if(ARG_SETTINGS)
    get_filename_component(settings_name ${ARG_SETTINGS} NAME)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARG_SETTINGS} $<TARGET_FILE_DIR:${name}>/${settings_name})
  endif()
endfunction()
