# Helpers shared by every folder's build file.

# Compiled into every test program: it keeps what the program makes under its test root.
set(LUMORA_TEST_ROOT_SETUP ${CMAKE_SOURCE_DIR}/tests/TestRootSetup.cpp)

# The sources of a folder: its own .cpp files, never those of tests/.
function(lumora_folder_sources out_var folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  set(${out_var} ${srcs} PARENT_SCOPE)
endfunction()

# Precompiled headers: every test program reads GoogleTest and the standard library from one
# header precompiled once per build, and each library precompiles the standard headers its
# sources include most. They come first in every source, so nothing may depend on a macro set
# before them: only outside headers are listed, never ours.
option(LUMORA_PCH "Precompile GoogleTest and the standard library headers" ON)
set(LUMORA_STD_PCH_HEADERS
  <algorithm> <array> <climits> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <iterator> <map> <memory> <mutex> <numbers> <optional> <string> <string_view>
  <unordered_map> <utility> <vector>)
set(LUMORA_TEST_PCH_HEADERS <gtest/gtest.h> ${LUMORA_STD_PCH_HEADERS}
  <chrono> <filesystem> <fstream> <set> <sstream> <thread>)

# A library's own precompiled standard headers. Not in the tree that holds the fuzz targets: the
# fuzzer's path from its fixed seed follows the code's coverage layout, which the precompiled
# headers change, and make test's runs keep the path they are known to take.
function(lumora_library_pch target)
  if(LUMORA_PCH AND NOT LUMORA_FUZZ)
    target_precompile_headers(${target} PRIVATE ${LUMORA_STD_PCH_HEADERS})
  endif()
endfunction()

# The test programs share one precompiled header, made by a program that is compiled as they
# are (no optimisation, position independent, with threads): clang takes a precompiled header
# only under the flags it was made with, and GCC warns (-Winvalid-pch) and parses the headers
# again.
# clang stamps a precompiled header with its time unless told not to, which ccache refuses.
if(LUMORA_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
if(LUMORA_PCH)
  add_executable(lumora_test_pch EXCLUDE_FROM_ALL ${LUMORA_TEST_ROOT_SETUP})
  target_compile_options(lumora_test_pch PRIVATE -O0 -pthread)
  target_link_libraries(lumora_test_pch PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
  target_precompile_headers(lumora_test_pch PRIVATE ${LUMORA_TEST_PCH_HEADERS})
endif()

# A test program's own sources are compiled without optimisation: they are mostly expanded test
# macros, which take the optimiser long and run once; the code they test keeps its build's level.
# They make one unity file per program, which reads our headers once for the whole program (a
# third less compiling than batches of 16, at about 1.4 GB for the largest program).
function(lumora_test_program_options target)
  target_compile_options(${target} PRIVATE -O0)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
  if(LUMORA_PCH)
    target_compile_options(${target} PRIVATE -pthread)
    target_precompile_headers(${target} REUSE_FROM lumora_test_pch)
  endif()
endfunction()

# Test sources that are long loops of arithmetic over many arguments rather than expanded test
# macros: they keep the build's optimisation level, as the code they test does (and so without
# the shared precompiled header, which is made without it).
set(LUMORA_LOOPING_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/mathkit/tests/FastMathTest.cpp
  ${CMAKE_SOURCE_DIR}/mathkit/tests/FormulaPowerTest.cpp)

# One test program per folder, built from <folder>/tests/*.cpp and registered with CTest.
function(lumora_folder_tests folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/tests/*Test.cpp)
  if(NOT srcs)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/tests/*.cpp)
  # A subfolder's tests share the fixtures that its parent folder's tests/ holds for all of them.
  get_filename_component(parent ${folder} DIRECTORY)
  if(parent)
    file(GLOB shared CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${parent}/tests/*.cpp)
    list(APPEND srcs ${shared})
  endif()
  string(REPLACE "/" "_" name ${folder})
  set(target ${name}_tests)
  add_executable(${target} ${srcs} ${LUMORA_TEST_ROOT_SETUP})
  lumora_test_program_options(${target})
  foreach(src IN LISTS srcs)
    if(src IN_LIST LUMORA_LOOPING_TEST_SOURCES)
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-O1" SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    LUMORA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/${folder}/tests/data")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/testroot/${target})
  add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${target} PROPERTIES TIMEOUT 600
    ENVIRONMENT "LUMORA_TEST_ROOT=${CMAKE_BINARY_DIR}/testroot/${target}")
endfunction()
