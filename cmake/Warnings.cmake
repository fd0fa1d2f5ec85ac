# Warnings for the project's own code; dependencies are included as system headers.
add_library(runner_warnings INTERFACE)
target_compile_options(runner_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)

if(RUNNER_SANITIZE)
  # clang 14 cannot emit the function-type check of -fsanitize=undefined inside coroutines
  # ("Cannot represent a difference across sections"), so that one check is left out.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
