#pragma once
// UserDataStore: the single store of the player data record (UserData) and its file in the
// persistent-data folder. It owns the current record (Data), reads the file at Init, and writes
// the whole record whenever a caller asks with Save. Writes replace the file atomically (temp
// file, flush, rename), so a crash keeps the previous file whole; a damaged file is set aside as
// "<file>.damaged", logged, and replaced by a fresh record. One per engine (SingletonEObject);
// main thread only, file work synchronous on the calling thread.

#include <filesystem>
#include <memory>
#include <string>

#include "core/singletons/SingletonObject.h"
#include "data/user/UserData.h"

namespace engine {
class FileReplacer;
}

namespace DudirIvazidazi::PlayerData {

class UserDataStore : public Selvane::SingletonEObject<UserDataStore> {
public:
    // Appended to the persistent-data path without a separator, so it starts with one.
    static constexpr const char* kFolderText = "/PlayerData";
    static constexpr const char* kFileName = "userdata.dat";
    static constexpr const char* kDamagedSuffix = ".damaged";

    // The current record; set by Init (Load) and replaced by ResetData.
    std::unique_ptr<UserData> Data;

    // Sets the folder from the engine's persistent-data path, logs it, then Load.
    void Init();
    // Reads the file, or starts (and writes) a fresh record when there is none, it is empty or
    // it cannot be read; afterwards Data holds a record.
    void Load();
    // Writes Data to the file; false, with the error logged, when the file could not be written
    // (the previous file is then unchanged).
    bool Save();
    // Deletes the file, starts a fresh record and saves it.
    void ResetData();

    const std::string& FolderPath() const { return m_folderPath; }
    const std::string& FilePath() const { return m_filePath; }

    UserDataStore();
    ~UserDataStore() override;

private:
    void StartFresh();
    void SetDamagedFileAside(const std::string& reason);

    std::string m_folderPath;
    std::string m_filePath;
    std::filesystem::path m_file; // the same, as a path
    std::string m_fileFolder;     // the folder m_file was made from
    std::unique_ptr<engine::FileReplacer> m_replacer; // writes m_file
};

} // namespace DudirIvazidazi::PlayerData
