// The run's timed banner: 2 s of scaled time per message, timers neither cancelled nor restarted.

#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "ui/screens/TargetMessage.h"

namespace {

struct BannerWorld {
    BannerWorld() {
        auto banner = engine.CreateTemplate("Banner");
        auto& message = banner->AddComponent<ui::TargetMessage>();
        message._ui_tField =
            &engine::CreateUiObject(*banner, "Text").gameObject().AddComponent<engine::Text>();
        target = &engine.Instantiate(message);
    }
    bool Visible() const { return target->gameObject().activeSelf(); }

    engine::Engine engine;
    ui::TargetMessage* target = nullptr;
};

TEST(TargetMessageTest, ShowsTheTextForTwoSeconds) {
    BannerWorld world;
    EXPECT_FALSE(world.Visible());
    world.target->ShowMessage("Reach the boss");
    EXPECT_TRUE(world.Visible());
    EXPECT_EQ(world.target->_ui_tField->text(), "Reach the boss");
    world.engine.RunFrames(19, 0.1);
    EXPECT_TRUE(world.Visible());
    world.engine.RunFrames(2, 0.1);
    EXPECT_FALSE(world.Visible());
}

// The second message is hidden by the first call's timer, 1 s after it is shown; its own timer
// ends with that deactivation, so a third message later gets its full 2 s.
TEST(TargetMessageTest, FirstTimerHidesASecondMessage) {
    BannerWorld world;
    world.target->ShowMessage("one");
    world.engine.RunFrames(10, 0.1);
    world.target->ShowMessage("two");
    world.engine.RunFrames(9, 0.1);
    EXPECT_TRUE(world.Visible());
    world.engine.RunFrames(2, 0.1);
    EXPECT_FALSE(world.Visible());
    world.target->ShowMessage("three");
    world.engine.RunFrames(15, 0.1);
    EXPECT_TRUE(world.Visible());
    world.engine.RunFrames(6, 0.1);
    EXPECT_FALSE(world.Visible());
}

TEST(TargetMessageTest, PausedGameKeepsTheMessage) {
    BannerWorld world;
    world.target->ShowMessage("paused");
    world.engine.SetTimeScale(0.0f);
    world.engine.RunFrames(100, 0.1);
    EXPECT_TRUE(world.Visible());
    world.engine.SetTimeScale(1.0f);
    world.engine.RunFrames(19, 0.1);
    EXPECT_TRUE(world.Visible());
    world.engine.RunFrames(2, 0.1);
    EXPECT_FALSE(world.Visible());
}

} // namespace
