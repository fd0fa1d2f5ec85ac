#pragma once
// SourceTree: the folder the project was built from. Development files that are read from the
// tree rather than installed (content data, the backend protocol settings, the development
// scripts) are found through it. Set at build time as an absolute path, since __FILE__ may be
// relative to the build folder (compiler caches rewrite paths below their base folder).

#include <filesystem>

namespace engine {

const std::filesystem::path& SourceTree();

} // namespace engine
