# Helpers shared by every folder's build file.

# The sources of a folder: its own .cpp files, never those of tests/.
function(lumora_folder_sources out_var folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  set(${out_var} ${srcs} PARENT_SCOPE)
endfunction()

# A test program's own sources are compiled without optimisation: they are mostly expanded test
# macros, which take the optimiser long and run once; the code they test keeps its build's level.
function(lumora_test_program_options target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# One test program per folder, built from <folder>/tests/*.cpp and registered with CTest.
function(lumora_folder_tests folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  set(target ${name}_tests)
  add_executable(${target} ${srcs})
  lumora_test_program_options(${target})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    LUMORA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/${folder}/tests/data")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/testroot/${target})
  add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${target} PROPERTIES TIMEOUT 600
    ENVIRONMENT "LUMORA_TEST_ROOT=${CMAKE_BINARY_DIR}/testroot/${target}")
endfunction()
