/*
 * Converts the build-time RUNNER_SOURCE_DIR into one path, built on the first call.
 */
#include "support/SourceTree.h"

namespace testing_support {

const std::filesystem::path& SourceTree() {
    static const std::filesystem::path folder = RUNNER_SOURCE_DIR;
    return folder;
}

} // namespace testing_support
