#include "content/ContentData.h"

namespace content {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder = RUNNER_CONTENT_DATA_DIR;
    return folder;
}

} // namespace

const std::filesystem::path& DataFolder() {
    return Folder();
}

void SetDataFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

} // namespace content
