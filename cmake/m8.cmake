# m8_add_tests(<target> <sources...> [LIBS <libs...>] [GUI])
# Builds a GoogleTest executable and registers its cases with ctest.
# GUI tests run with the offscreen platform and are skipped when M8_GUI is off.
function(m8_add_tests target)
  if(NOT M8_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
  if(ARG_GUI AND NOT M8_GUI)
    return()
  endif()
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} m8_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE M8_SOURCE_DIR="${PROJECT_SOURCE_DIR}" M8_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;M8_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()
