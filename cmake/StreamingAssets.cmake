# The streaming assets: the read-only files shipped with the game (content/data/ and net/data/,
# merged), which the programs find in StreamingAssets beside their executable (engine::Paths). A
# build folder is thus self-contained: it can be moved, or an executable copied elsewhere with its
# StreamingAssets folder. RUNNER_STREAMING_ASSETS, an absolute path, points the programs elsewhere.
set(RUNNER_ASSET_FOLDERS ${PROJECT_SOURCE_DIR}/content/data ${PROJECT_SOURCE_DIR}/net/data)
file(GLOB_RECURSE RUNNER_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/data/*
     ${PROJECT_SOURCE_DIR}/net/data/*)

# runner_streaming_assets(target): the target's folder gets a fresh copy before the target builds
# (a file removed from the sources leaves the copy too). One copy per output folder.
function(runner_streaming_assets target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/StreamingAssets)
  file(RELATIVE_PATH where ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  string(MAKE_C_IDENTIFIER "streaming_assets_${where}" copy_target)
  if(NOT TARGET ${copy_target})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/StreamingAssets.stamp)
    set(copies)
    foreach(source IN LISTS RUNNER_ASSET_FOLDERS)
      list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} ${folder})
    endforeach()
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
      ${copies}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${RUNNER_ASSET_FILES}
      COMMENT "Copying the streaming assets to ${folder}")
    add_custom_target(${copy_target} DEPENDS ${stamp})
  endif()
  add_dependencies(${target} ${copy_target})
endfunction()
