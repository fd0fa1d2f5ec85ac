#pragma once
// Reading the plain-data records of content/data/ (JSON through engine/json). The folder defaults
// to the source tree's content/data (an absolute path fixed at build time); SetDataFolder moves it (an
// installed build, tests). A missing or unreadable file raises FileError or JsonError, which Resources logs
// as a failed load. Main thread only.

#include <filesystem>
#include <string_view>

#include "engine/json/JsonUtility.h"
#include "engine/storage/File.h"

namespace content {

const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);

// The record of type T read from <data folder>/<relativePath>.
template <class T> T ReadDataRecord(std::string_view relativePath) {
    return engine::JsonUtility::FromJson<T>(engine::File::ReadAllText(DataFolder() / relativePath));
}

} // namespace content
