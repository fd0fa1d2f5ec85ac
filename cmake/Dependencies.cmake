# Every dependency is a Debian package installed by scripts/setup; nothing is downloaded.
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
# The JSON reader's fast path (Debian's libsimdjson-dev).
find_package(simdjson CONFIG QUIET)
if(NOT simdjson_FOUND)
  message(FATAL_ERROR "simdjson was not found: install libsimdjson-dev (scripts/setup does)")
endif()
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# What every layer sees through the engine's headers (threads, JSON, vector maths). The others
# reach only the targets that use them (see the root CMakeLists.txt): libcurl and cpp-httplib the
# engine's web client and test server, simdjson the engine's JSON reader, OpenSSL the folders
# that sign or encrypt, SQLite the backend stand-in; so cpp-httplib's definitions reach no other
# unit.
add_library(runner_deps INTERFACE)
target_link_libraries(runner_deps INTERFACE Threads::Threads nlohmann_json::nlohmann_json glm::glm)
target_compile_definitions(runner_deps INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
