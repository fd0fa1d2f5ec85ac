/*
 * Keeps the build-time source folder as one path, made on first call.
 */
#include "engine/storage/SourceTree.h"

namespace engine {

const std::filesystem::path& SourceTree() {
    static const std::filesystem::path folder = RUNNER_SOURCE_DIR;
    return folder;
}

} // namespace engine
