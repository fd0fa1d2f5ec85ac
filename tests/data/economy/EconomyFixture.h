#pragma once
// A fresh engine per test with the player data store and the preferences in a temporary folder,
// a manual wall clock (the server clock starts from it) and a recorder of every Global_PostData
// pack on the game stream.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/GameStream.h"
#include "core/observer/Pack.h"
#include "data/profile/Profile.h"
#include "data/profile/ProfileProviderFromPreferences.h"
#include "data/user/GlobalDataKind.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace economy_test {

using DudirIvazidazi::PlayerData::GlobalDataKind;

// One Global_PostData pack as the HUD counters read it: [kind, value, animate].
template <class T> struct Post {
    GlobalDataKind kind;
    T value;
    bool animate;
    bool operator==(const Post&) const = default;
};

template <class T> std::ostream& operator<<(std::ostream& out, const Post<T>& post) {
    return out << "[" << static_cast<int>(post.kind) << ", " << post.value << ", " << post.animate << "]";
}

// Warning entries that contain the text.
inline int CountContaining(const engine::LogCapture& log, std::string_view text) {
    int count = 0;
    for (const engine::LogEntry& entry : log.Entries())
        count +=
            entry.kind == engine::LogKind::Warning && entry.message.find(text) != std::string::npos ? 1 : 0;
    return count;
}

class EconomyTest : public ::testing::Test {
public:
    // 2024-03-10 13:00:00 UTC.
    static constexpr std::int64_t kStartSeconds = 1'710'075'600;

protected:
    EconomyTest() {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("runner-economy-" + std::to_string(random()));
        auto clock = std::make_unique<engine::ManualWallClock>(
            engine::WallClock::TimePoint(std::chrono::seconds(kStartSeconds)));
        m_clock = clock.get();
        engine.SetClock(std::move(clock));
        App().paths().SetPersistentDataPath(m_folder);
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
        Selvane::GameStream<Selvane::StreamEventType>::AddEventListener(
            Selvane::StreamEventType::Global_PostData,
            Selvane::EventCallback::From([this](const Selvane::BaseEvent& e) {
                m_packs.push_back(engine::As<Selvane::Pack>(Selvane::AsStreamEvent(e).Data()));
            }));
    }

    ~EconomyTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    engine::Application& App() { return engine.System<engine::Application>(); }
    engine::PreferencesStore& Prefs() { return App().Preferences(); }
    DudirIvazidazi::PlayerData::UserData& Record() {
        return *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    }

    // The recorded packs of value type T (other three-element packs are skipped), then forgotten.
    template <class T> std::vector<Post<T>> TakePosts() {
        std::vector<Post<T>> posts;
        for (const Selvane::Pack& pack : m_packs) {
            if (pack.Count() == 3 && engine::Is<T>(pack[1]))
                posts.push_back({pack.At<GlobalDataKind>(0), pack.At<T>(1), pack.At<bool>(2)});
        }
        m_packs.clear();
        return posts;
    }
    void ForgetPosts() { m_packs.clear(); }

    // Season mode on, with the profile holder on the preferences provider as the boot sets it up.
    void SeasonOn() {
        Project::Internal::PlayerData::Profile::Instance().Construct(&provider, nullptr);
        Record().SetSeason_isSwitchedOn(true);
    }

    // Declared before the engine: the profile holder lets go of it at the engine's teardown.
    Project::Internal::PlayerData::ProfileProviderFromPreferences provider{
        Project::Internal::PlayerData::ProfileKeySettings{"t3st-k3y-0f-16ch", 0x5eed'1234'abcd'0042}};
    engine::Engine engine;
    engine::ManualWallClock* m_clock = nullptr;

private:
    std::filesystem::path m_folder;
    std::vector<Selvane::Pack> m_packs;
};

} // namespace economy_test
