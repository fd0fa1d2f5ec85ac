#include "content/ContentData.h"

#include "engine/storage/SourceTree.h"

namespace content {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder = engine::SourceTree() / "content" / "data";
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
