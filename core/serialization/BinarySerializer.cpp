/*
 * Does the file access behind Serialize and Deserialize, leaving the byte format to the header's
 * templates.
 */
#include "core/serialization/BinarySerializer.h"

#include "engine/storage/File.h"

namespace Selvane {

DeserializeResultType BinarySerializer::Probe(const std::filesystem::path& fileName) {
    if (!engine::File::Exists(fileName))
        return DeserializeResultType::FileNotFound;
    // Only a length of zero is caught here; a 3-byte file counts as Success and then fails in
    // Reader::Header with BinaryFormatError.
    if (engine::File::Length(fileName) == 0)
        return DeserializeResultType::FileEmpty;
    return DeserializeResultType::Success;
}

std::vector<std::uint8_t> BinarySerializer::ReadFile(const std::filesystem::path& fileName) {
    return engine::File::ReadAllBytes(fileName);
}

void BinarySerializer::WriteFile(const std::filesystem::path& fileName,
                                 const std::vector<std::uint8_t>& bytes) {
    engine::File::WriteAllBytes(fileName, bytes);
}

} // namespace Selvane
