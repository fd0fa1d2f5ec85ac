/*
 * Keeps one player data record in memory in step with its file. Init fixes the folder and calls
 * Load, which builds the path and replacer that Save depends on, then either takes over the record
 * read or falls back to StartFresh. StartFresh writes the new record at once through Save, so Load
 * and ResetData may both write. File errors caught here are logged, and the game goes on with the
 * record in memory.
 */
#include "data/user/UserDataStore.h"

#include <system_error>

#include "data/user/UserDataFileSerializer.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"
#include "engine/storage/FileReplacer.h"

namespace DudirIvazidazi::PlayerData {

UserDataStore::UserDataStore() = default;
UserDataStore::~UserDataStore() = default;

void UserDataStore::Init() {
    engine::Application& application = engine::Engine::Require().System<engine::Application>();
    m_folderPath = application.persistentDataPath() + kFolderText;
    engine::Log::Info("UserDataStore folder: " + m_folderPath);
    Load();
}

void UserDataStore::Load() {
    // Rebuilt only when the folder has changed, so repeated loads keep the same replacer. With
    // folder "/d/PlayerData" the file becomes "/d/PlayerData/userdata.dat".
    if (m_file.empty() || m_fileFolder != m_folderPath) {
        m_fileFolder = m_folderPath;
        m_file = std::filesystem::path(m_folderPath) / kFileName;
        m_filePath = m_file.string();
        m_replacer = std::make_unique<engine::FileReplacer>(m_file);
    }

    DeserializeResult result;
    try {
        result = UserDataFileSerializer::DeserializeFromFile(m_file);
    } catch (const std::exception& error) {
        // Must come before StartFresh, whose Save writes to the same path and would otherwise
        // replace the damaged file before it was kept.
        SetDamagedFileAside(error.what());
        StartFresh();
        return;
    }
    switch (result.Type) {
    case DeserializeResultType::FileEmpty:
        // An empty file has nothing worth setting aside, so it is deleted. A failed delete is only
        // logged, as the save in StartFresh replaces the file anyway.
        try {
            engine::File::Delete(m_filePath);
        } catch (const engine::FileError& error) {
            engine::Log::Error(std::string("UserDataStore: ") + error.what());
        }
        StartFresh();
        return;
    case DeserializeResultType::FileNotFound:
        // The folder is made only now: where a file was found, it is there.
        try {
            if (!engine::File::DirectoryExists(m_folderPath))
                engine::File::CreateDirectories(m_folderPath);
        } catch (const engine::FileError& error) {
            engine::Log::Error(std::string("UserDataStore: ") + error.what());
        }
        StartFresh();
        return;
    case DeserializeResultType::Success:
        Data = std::move(result.Data);
        // A loaded record begins with these three at 0, whatever the reader left in them.
        Data->_temp_gold = 0;
        Data->_temp_powerPoints = 0;
        Data->_temp_healthPoints = 0;
        Data->RepairSections();
        return;
    }
}

bool UserDataStore::Save() {
    engine::Log::Info("UserDataStore: saving the player data");
    if (!Data) {
        engine::Log::Error("UserDataStore: there is no player data to save");
        return false;
    }
    // Load sets the path and m_replacer in the same block, so this check also guards the
    // dereference of m_replacer below.
    if (m_filePath.empty()) {
        engine::Log::Error("UserDataStore: the player data file is not set (Init has not run)");
        return false;
    }
    try {
        UserDataFileSerializer::SerializeToFile(*Data, *m_replacer);
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("UserDataStore: the player data could not be saved; the previous file "
                                       "is kept: ") +
                           error.what());
        return false;
    }
}

// Before Init the path is empty: the delete is skipped, Data is still replaced, and the save
// inside StartFresh logs an error.
void UserDataStore::ResetData() {
    try {
        if (!m_filePath.empty())
            engine::File::Delete(m_filePath);
    } catch (const engine::FileError& error) {
        engine::Log::Error(std::string("UserDataStore: ") + error.what());
    }
    StartFresh();
}

void UserDataStore::StartFresh() {
    // Destroys the previous record, so pointers or references into the old Data dangle afterwards.
    // Save's result is not used: if the write fails, the fresh record still serves in memory.
    Data = std::make_unique<UserData>();
    Data->ResetSections();
    Save();
}

void UserDataStore::SetDamagedFileAside(const std::string& reason) {
    // The name is fixed, so a newly damaged file takes the place of one set aside earlier.
    const std::string aside = m_filePath + kDamagedSuffix;
    std::error_code error;
    std::filesystem::rename(m_filePath, aside, error);
    // When the rename fails, a copy is tried. That leaves the original in place, to be replaced by
    // the next successful save. From here on, error tells whether either way worked.
    if (error) {
        error.clear();
        std::filesystem::copy_file(m_filePath, aside, std::filesystem::copy_options::overwrite_existing,
                                   error);
    }
    if (!error) {
        // A file from an older version may be more open than the files written now.
        std::error_code ignored;
        // Replaces the whole mode, so 0644 becomes 0600. The result goes to its own variable
        // because a failure here must not make the log below say that the file was not kept.
        std::filesystem::permissions(
            aside, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    }
    if (error)
        engine::Log::Error("UserDataStore: the player data file cannot be read (" + reason +
                           ") and could not be set aside (" + error.message() + "); starting a fresh record");
    else
        engine::Log::Error("UserDataStore: the player data file cannot be read (" + reason +
                           "); it is kept as " + aside + " and a fresh record is started");
}

} // namespace DudirIvazidazi::PlayerData
