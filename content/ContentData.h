#pragma once
// Reading the plain-data records of content/data/ (JSON through engine/json). The build copies
// content/data/ into the streaming assets beside every executable; the folder defaults to the
// engine's default streaming assets (engine::Paths: $RUNNER_STREAMING_ASSETS, else StreamingAssets
// next to the executable), and SetDataFolder moves it (tests).
// A missing or unreadable file raises FileError or JsonError, which Resources logs as a failed
// load. Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/json/JsonUtility.h"
#include "engine/resources/Resources.h"
#include "engine/storage/File.h"

namespace content {

const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);

// A file every copy of the game's files holds.
inline constexpr const char* kMarkerFile = "Settings/Application.json";
// Raises FileError saying where the files were looked for and how to point elsewhere when the
// data folder does not hold them.
void CheckDataFolder();

// The record of type T read from <data folder>/<relativePath>.
template <class T> T ReadDataRecord(std::string_view relativePath) {
    return engine::JsonUtility::FromJson<T>(engine::File::ReadAllText(DataFolder() / relativePath));
}

// Registers the record of type T stored in <data folder>/<resourcePath>.json as the asset at
// the resource path (icon sets, settings, databases); the file is read on the first load.
template <class T> void AddDataRecord(engine::Resources& resources, const std::string& resourcePath) {
    resources.AddAsset(resourcePath, [file = resourcePath + ".json"] { return ReadDataRecord<T>(file); });
}

} // namespace content
