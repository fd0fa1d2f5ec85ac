#pragma once
// A fresh engine per test with the player data store opened in the test's own data folder, and
// helpers that build a widget on a UI object with the labels it points at, the way content does.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/profile/Profile.h"
#include "data/profile/ProfileProviderFromPreferences.h"
#include "data/user/GlobalDataKind.h"
#include "data/user/UserDataStore.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace widget_test {

using DudirIvazidazi::PlayerData::GlobalDataKind;

class WidgetWorld : public ::testing::Test {
protected:
    WidgetWorld() { DudirIvazidazi::PlayerData::UserDataStore::Instance().Init(); }

    DudirIvazidazi::PlayerData::UserData& Record() {
        return *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    }
    // A text label under `parent`.
    static engine::Text& Label(engine::GameObject& parent, const char* name) {
        return engine::CreateUiObject(parent, name).gameObject().AddComponent<engine::Text>();
    }
    // One Global_PostData event as the managers post it: [kind, value, animate].
    template <class T> static void Post(GlobalDataKind kind, T value, bool animate) {
        Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(
            Selvane::StreamEventType::Global_PostData, Selvane::Pack::Of(kind, value, animate));
    }
    // Season mode on, with the profile holder on the preferences provider as the boot sets it up.
    void SeasonOn() {
        Project::Internal::PlayerData::Profile::Instance().Construct(&provider, nullptr);
        Record().SetSeason_isSwitchedOn(true);
    }
    // Frames of 0.1 s.
    void Seconds(double seconds) { engine.RunFrames(static_cast<std::uint32_t>(seconds * 10.0 + 0.5), 0.1); }

    // Test keys; declared before the engine: the profile holder lets go of it at teardown.
    Project::Internal::PlayerData::ProfileProviderFromPreferences provider{
        Project::Internal::PlayerData::ProfileKeySettings{"t3st-k3y-0f-16ch", 0x5eed'1234'abcd'0042}};
    engine::Engine engine;
};

} // namespace widget_test
