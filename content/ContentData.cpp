#include "content/ContentData.h"

namespace content {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "data";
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
