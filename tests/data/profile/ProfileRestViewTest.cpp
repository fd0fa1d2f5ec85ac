// The profile as the REST client sees it: the sync notification reaches the profile through its
// spot, the journal list is the profile's own, and a destroyed profile makes every call a no-op.

#include <gtest/gtest.h>

#include "data/profile/Profile.h"
#include "data/profile/ProfileRestView.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/Log.h"

namespace {

using Project::Internal::PlayerData::Profile;
using Project::Internal::PlayerData::ProfileRestView;

TEST(ProfileRestViewTest, ForwardsToTheProfileWhileItLives) {
    engine::LogCapture log;
    engine::Engine engine;
    Profile& profile = Profile::Instance();
    profile.EnableSSLPinning = true;
    ProfileRestView view(profile);
    EXPECT_TRUE(view.EnableSSLPinning());
    EXPECT_FALSE(profile.IsSynced());
    view.NotifySynced("WebRequestHandler");
    EXPECT_TRUE(profile.IsSynced());

    auto logs = std::make_shared<ProfileRestView::LogList>();
    view.UpdatePlayerLogs(logs);
    view.AddPlayerLog({"1", net::PlayerLogType::chest_missed, "chest_missed 1"});
    view.UpdatePlayerLog({"1", net::PlayerLogType::chest_missed, "chest_missed 2"});
    EXPECT_EQ(view.GetPlayerLogs(), profile.GetPlayerLogs());
    EXPECT_EQ(profile.GetPlayerLogs()->at(0).Body, "chest_missed 2");

    engine.DestroyImmediate(profile.gameObject());
    engine.Step(0.01);
    EXPECT_FALSE(view.EnableSSLPinning());
    EXPECT_TRUE(view.GetPlayerLogs()->empty());
    view.NotifySynced("WebRequestHandler");
    view.HardReset();
    EXPECT_EQ(view.SimpleVariant(), "");
}

} // namespace
