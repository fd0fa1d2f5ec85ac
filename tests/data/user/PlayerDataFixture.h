#pragma once
// A fresh engine per test with the persistent-data folder in a temporary folder, the player data
// store opened there, a profile holder backed by the preferences provider with test keys, and a
// recorder of the Global_PostData packs of the game stream.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/events/GameStream.h"
#include "core/observer/Pack.h"
#include "data/profile/Profile.h"
#include "data/profile/ProfileProviderFromPreferences.h"
#include "data/user/GlobalDataKind.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"

namespace player_data_test {

using DudirIvazidazi::PlayerData::GlobalDataKind;
using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataStore;
using Project::Internal::PlayerData::Profile;
using Project::Internal::PlayerData::ProfileKeySettings;
using Project::Internal::PlayerData::ProfileProviderFromPreferences;

// Development values of the profile keys, for tests only.
inline ProfileKeySettings TestKeys() {
    return ProfileKeySettings{"t3st-k3y-0f-16ch", 0x5eed'1234'abcd'0042};
}

class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() {
        std::random_device random;
        m_folder =
            std::filesystem::temp_directory_path() / ("runner-player-data-" + std::to_string(random()));
        App().paths().SetPersistentDataPath(m_folder);
        Selvane::GameStream<Selvane::StreamEventType>::AddEventListener(
            Selvane::StreamEventType::Global_PostData,
            Selvane::EventCallback::From([this](const Selvane::BaseEvent& e) {
                const auto& pack = engine::As<Selvane::Pack>(Selvane::AsStreamEvent(e).Data());
                m_kinds.push_back(pack.At<GlobalDataKind>(0));
            }));
    }
    ~PlayerDataTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    engine::Application& App() { return engine.System<engine::Application>(); }
    UserDataStore& Store() { return UserDataStore::Instance(); }
    UserData& Record() { return *Store().Data; }
    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path DataFile() { return Store().FilePath(); }

    // The profile holder on the provider, as the boot sequence sets it up.
    Profile& ConstructedProfile() {
        Profile& profile = Profile::Instance();
        profile.Construct(&provider, nullptr);
        return profile;
    }
    // Season mode on, with the profile holder constructed.
    void SeasonOn() {
        ConstructedProfile();
        Record().SetSeason_isSwitchedOn(true);
    }

    std::vector<GlobalDataKind> TakeKinds() { return std::exchange(m_kinds, {}); }

    // Outlives the engine, whose profile holder disposes of its record at teardown.
    ProfileProviderFromPreferences provider{TestKeys()};
    engine::Engine engine;

private:
    std::filesystem::path m_folder;
    std::vector<GlobalDataKind> m_kinds;
};

} // namespace player_data_test
