/*
 * Keeps the folder that data records are read from in one function-local static, set to the
 * engine's default on first use. SetDataFolder replaces it for the reads that follow.
 */
#include "content/ContentData.h"

#include "engine/storage/Paths.h"

namespace content {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder = engine::Paths::DefaultStreamingAssetsPath();
    return folder;
}

} // namespace

const std::filesystem::path& DataFolder() {
    return Folder();
}

void SetDataFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

void CheckDataFolder() {
    // Tests for the marker alone, so passing doesn't prove that the other records are there.
    const std::filesystem::path marker = DataFolder() / kMarkerFile;
    if (!engine::File::Exists(marker))
        throw engine::FileError(
            "the game's files are not in " + DataFolder().string() + " (no " + kMarkerFile +
            "): keep the StreamingAssets folder the build makes beside the executable, or "
            "set " +
            engine::Paths::kStreamingAssetsVariable + " to the folder that holds them");
}

} // namespace content
