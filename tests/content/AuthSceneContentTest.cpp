// The auth scene as content places it: registered by name after the boot and game scenes, with
// its installer configured on the account screens, holding the loading overlay up and no state
// until the hosted authentication is ready.

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/scenes/AuthScene.h"
#include "content/ui/AuthScreenPresser.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "flow/auth/AccountScreensMediator.h"
#include "flow/auth/AuthInstaller.h"
#include "ui/account/IAccountActions.h"

namespace {

TEST(AuthSceneContent, TheAuthSceneFollowsTheOthersAndWaitsForTheHostedSignIn) {
    engine::Engine engine;
    content::RegisterAll(engine);
    auto& scenes = engine.System<engine::SceneManager>();
    const std::int32_t index = scenes.BuildIndexOf(content::kAuthSceneName);
    EXPECT_EQ(index, scenes.sceneCountInBuildSettings() - 1);
    EXPECT_GE(index, 2);

    engine::LogCapture capture;
    scenes.LoadScene(content::kAuthSceneName);
    engine.RunFrames(5);
    auto* installer = engine.FindFirstObjectByType<flow::auth::AuthInstaller>();
    ASSERT_NE(installer, nullptr);
    ASSERT_NE(engine.FindFirstObjectByType<flow::auth::AccountScreensMediator>(), nullptr);
    EXPECT_NE(ui::account::AccountActions::Get(engine), nullptr) << "the provider buttons reach the sign-in";
    ASSERT_NE(installer->Machine(), nullptr);
    EXPECT_EQ(installer->Machine()->CurrentState(), nullptr);
    const content::AuthScreenPresser screens = content::AuthScreenPresser::Find(engine);
    EXPECT_TRUE(screens.LoadingShown());
    EXPECT_FALSE(screens.ProviderScreenShown());
    EXPECT_EQ(capture.Count(engine::LogKind::Error), 0u) << capture.AllText();
}

} // namespace
