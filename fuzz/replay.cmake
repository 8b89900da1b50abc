# Replays of the fuzz targets' inputs in the ordinary builds, included by the
# top CMakeLists.txt when the tests are built: each target's source, built
# with the project's compiler and flags (the sanitizers of M8_SANITIZE
# included) and a small main instead of libFuzzer (fuzz/replay_main.cpp),
# runs every input kept under fuzz/regressions/<target>/ and
# fuzz/seeds/<target>/ once. One ctest test per target: an input that once
# made a target fail fails the tests when the fault comes back.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)

add_library(m8_fuzz_replay_main OBJECT ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/fuzz_support.cpp)
target_link_libraries(m8_fuzz_replay_main PRIVATE m8_common)
foreach(t ${M8_FUZZ_TARGETS})
  add_executable(m8_fuzz_replay_${t} ${CMAKE_CURRENT_LIST_DIR}/fuzz_${t}.cpp)
  target_link_libraries(m8_fuzz_replay_${t} PRIVATE m8_fuzz_replay_main ${M8_FUZZ_LIBS})
  add_test(NAME fuzz_replay_${t}
           COMMAND m8_fuzz_replay_${t} ${CMAKE_CURRENT_LIST_DIR}/regressions/${t} ${CMAKE_CURRENT_LIST_DIR}/seeds/${t})
endforeach()
