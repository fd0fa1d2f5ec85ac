# runner_library(name DIRS dir... LINKS target... [PRIVATE_LINKS target...] [EXCLUDE regex])
# A layer's sources are every .cpp under its folders, so new files need no CMake edit; EXCLUDE
# leaves out the paths matching a regular expression (an executable's own sources). LINKS are
# public (the layer's headers use them); PRIVATE_LINKS only its own sources. With RUNNER_UNITY the
# sources build in unity batches, so file-local names must differ between a layer's files.
function(runner_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;LINKS;PRIVATE_LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE AND sources)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS} runner_warnings)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${RUNNER_UNITY})
    if(RUNNER_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # A unity batch includes each source like a header, so g++ takes the local types of a
      # source (a lambda kept in a coroutine frame, a file-local type in a member) as types a
      # header would share across units and warns (-Wsubobject-linkage); each batch is one unit.
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS} ${ARG_PRIVATE_LINKS})
  endif()
endfunction()

# runner_tests(name DIRS dir... LINKS target... [TIMEOUT seconds]): one GoogleTest executable per
# test folder. Its main comes from tests/support: every test runs in a data folder of its own, with
# a fixed seed. Each test may take TIMEOUT seconds (120 unless given).
function(runner_tests name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DIRS;LINKS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} runner_test_support GTest::gtest GTest::gmock runner_warnings)
  runner_streaming_assets(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  add_test(NAME ${name}.ParametersPrintReadably
           COMMAND ${CMAKE_COMMAND} -DTEST_BINARY=$<TARGET_FILE:${name}> -P ${PROJECT_SOURCE_DIR}/cmake/CheckParamNames.cmake)
endfunction()
