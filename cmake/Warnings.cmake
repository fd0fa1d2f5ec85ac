# Warnings for the project's own code; dependencies are included as system headers.
add_library(runner_warnings INTERFACE)
target_compile_options(runner_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 at -O2 and above reports a false -Wrestrict inside its own char_traits.h for
  # `"text" + std::string` in C++20 (an overlap of "9223372036854775810 or more bytes"); g++ 13
  # no longer does. Only that warning is off, and only for g++ 12.
  target_compile_options(runner_warnings INTERFACE -Wno-restrict)
endif()

if(RUNNER_SANITIZE)
  # clang 14 cannot emit the function-type check of -fsanitize=undefined inside coroutines
  # ("Cannot represent a difference across sections"), so that one check is left out.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
