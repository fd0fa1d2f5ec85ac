# The runner copied out of its build folder: it plays from its own StreamingAssets copy, from a
# folder RUNNER_STREAMING_ASSETS names, and says where it looked when neither holds the files.
# cmake -DRUNNER=<runner> -DWORK=<scratch folder> -P MovedRunner.cmake
get_filename_component(built ${RUNNER} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin)
file(COPY ${RUNNER} ${built}/StreamingAssets DESTINATION ${WORK}/bin)
set(moved ${WORK}/bin/runner)

function(play expect_ok pattern)
  execute_process(COMMAND ${ARGN} ${moved} --frames 120 --seed 1 --quiet
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT code EQUAL 0)
    message(FATAL_ERROR "the moved runner failed (${code}):\n${out}\n${err}")
  endif()
  if(NOT expect_ok AND code EQUAL 0)
    message(FATAL_ERROR "the moved runner played without its files:\n${out}\n${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "expected '${pattern}' in:\n${out}\n${err}")
  endif()
  if(expect_ok AND "${out}${err}" MATCHES "\\[Error\\]|\\[Exception\\]")
    message(FATAL_ERROR "the moved runner logged an error:\n${out}\n${err}")
  endif()
endfunction()

set(played "runner: ran 120 frames \\(2\\.00 s of game time\\) until the frame limit")
play(TRUE "${played}")
file(RENAME ${WORK}/bin/StreamingAssets ${WORK}/assets)
play(FALSE "runner: the game's files are not in ${WORK}/bin/StreamingAssets .*RUNNER_STREAMING_ASSETS")
play(TRUE "${played}" ${CMAKE_COMMAND} -E env RUNNER_STREAMING_ASSETS=${WORK}/assets)
file(REMOVE_RECURSE ${WORK})
