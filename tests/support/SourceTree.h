#pragma once
// SourceTree: the folder the project was built from, for the development files the tests and the
// benchmarks use from the checkout (the setup scripts). The game's own programs never use it: they
// find their shipped files in the streaming assets (engine::Paths). Set at build time as an
// absolute path, since __FILE__ may be relative to the build folder (compiler caches rewrite paths
// below their base folder).

#include <filesystem>

namespace testing_support {

const std::filesystem::path& SourceTree();

} // namespace testing_support
