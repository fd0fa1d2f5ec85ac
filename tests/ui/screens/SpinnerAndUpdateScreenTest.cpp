// The spinner overlay's unscaled fades and per-frame turn, the required-update block and its store
// link, and the HUD mediator's switches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui/screens/MediatorUI.h"
#include "ui/screens/SpinnerScreen.h"

namespace {

using ui::SpinnerScreen;

constexpr double kFrame = 0.1;

// The loader is given a turn of 3 per frame, the figure behind the angle expected in the rotation
// test.
struct SpinnerWorld {
    SpinnerWorld() {
        auto root = engine.CreateTemplate("Spinner");
        root->AddComponent<engine::RectTransform>();
        auto& spinner = root->AddComponent<SpinnerScreen>();
        spinner.group = &root->AddComponent<engine::CanvasGroup>();
        spinner.loaderRotationSpeed = 3.0f;
        spinner.loaderRt = &engine::CreateUiObject(*root, "Loader");
        placed = &engine.Instantiate(spinner);
    }
    float Alpha() const { return placed->group->alpha(); }
    bool Active() const { return placed->gameObject().activeSelf(); }

    engine::Engine engine;
    SpinnerScreen* placed = nullptr;
};

TEST(SpinnerScreenTest, FadesOnUnscaledTimeWhileTheGameIsPaused) {
    SpinnerWorld world;
    // The group is visible by default here, so it is made transparent first; otherwise Show would
    // have no change to animate.
    world.placed->group->SetAlpha(0.0f);
    // At a time scale of 0 scaled time stands still, so any change in alpha must come from
    // unscaled time.
    world.engine.SetTimeScale(0.0f);
    world.placed->Show();
    // The samples bracket the fade: it is still under way at 0.2 s and has finished by 0.7 s.
    world.engine.RunFrames(2, kFrame);
    EXPECT_GT(world.Alpha(), 0.0f);
    EXPECT_LT(world.Alpha(), 1.0f);
    world.engine.RunFrames(5, kFrame);
    EXPECT_FLOAT_EQ(world.Alpha(), 1.0f);

    world.placed->Hide();
    world.engine.RunFrames(3, kFrame);
    // Hide keeps the object active until its fade is over. Deactivating it at once would cut the
    // fade off from view.
    EXPECT_TRUE(world.Active());
    world.engine.RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(world.Alpha(), 0.0f);
    EXPECT_FALSE(world.Active());
}

TEST(SpinnerScreenTest, ShowOnAVisibleSpinnerStaysVisible) {
    SpinnerWorld world;
    world.placed->Show();
    // Alpha is checked on every frame because a Show that restarted from 0 would dip and still end
    // at 1, which a single check at the end would miss.
    for (int frame = 0; frame < 8; ++frame) {
        world.engine.Step(kFrame);
        EXPECT_FLOAT_EQ(world.Alpha(), 1.0f);
    }
}

TEST(SpinnerScreenTest, ShowDuringAHideFadeEndsVisible) {
    SpinnerWorld world;
    world.placed->Hide();
    world.engine.RunFrames(3, kFrame);
    world.placed->Show();
    // One second runs well past the moment when the interrupted hide would have finished, so a
    // leftover completion that deactivates the object would be caught.
    world.engine.RunFrames(10, kFrame);
    EXPECT_TRUE(world.Active());
    EXPECT_FLOAT_EQ(world.Alpha(), 1.0f);
}

TEST(SpinnerScreenTest, TheLoaderTurnsByItsSpeedEveryFrameWhateverTheFrameTime) {
    SpinnerWorld world;
    engine::Transform& loader = world.placed->loaderRt->transform();
    // The frame times differ on purpose. Two turns of -3 degrees give -6, read back as 354; a
    // speed scaled by the 0.51 s total would give about 358.47.
    world.engine.Step(0.5);
    world.engine.Step(0.01);
    // Two frames of 3 degrees clockwise about the forward axis.
    EXPECT_NEAR(loader.localEulerAngles().z, 354.0f, 1e-3f);
}

TEST(SpinnerScreenTest, DestroyingItStopsOnlyItsOwnFades) {
    SpinnerWorld world;
    engine::GameObject& other = world.engine.CreateObject("Other");
    bool otherCompleted = false;
    engine::TweenLocalPosition(other.transform(), engine::Vector3(1.0f, 0.0f, 0.0f), 0.5f).OnComplete([&] {
        otherCompleted = true;
    });
    // The spinner is destroyed 0.1 s into its fade, while the other object's 0.5 s tween is also
    // running. That tween must still complete, and a final active count of 0 shows that neither
    // one is left behind.
    world.placed->Hide();
    world.engine.Step(kFrame);
    world.engine.Destroy(world.placed->gameObject());
    world.engine.RunFrames(10, kFrame);
    EXPECT_TRUE(otherCompleted);
    EXPECT_EQ(engine::TweenSystem::Of(world.engine).ActiveCount(), 0u);
}

// The update screen sits on the parent of the block it shows. Hiding the block leaves the screen's
// own object active, so its button listener can be bound before the block appears.
struct UpdateWorld {
    UpdateWorld() {
        auto root = engine.CreateTemplate("GameUi");
        auto& mediator = root->AddComponent<ui::MediatorUI>();
        engine::GameObject& screenObject = root->CreateChild("RequiredUpdate");
        auto& screen = screenObject.AddComponent<ui::RequiredUpdateScreen>();
        screen.root = &engine::CreateUiObject(screenObject, "Block").gameObject();
        screen.updateButton =
            &engine::CreateUiObject(*screen.root, "Update").gameObject().AddComponent<engine::Button>();
        screen.root->SetActive(false);
        mediator.requiredUpdateScreen = &screen;
        for (const char* name : {"Money", "Stats"})
            mediator.otherHUDComponents.emplace_back(
                &engine::CreateUiObject(*root, name).gameObject().AddComponent<engine::Image>());
        placed = &engine.Instantiate(mediator);
    }
    ui::RequiredUpdateScreen& Screen() const { return *placed->requiredUpdateScreen; }
    const std::vector<std::string>& Opened() { return engine.System<engine::Application>().OpenedUrls(); }

    engine::Engine engine;
    ui::MediatorUI* placed = nullptr;
};

TEST(RequiredUpdateScreenTest, BlockShowsWithTheStoreLinkAndItsButtonOpensIt) {
    UpdateWorld world;
    world.placed->ShowRequiredBlockScreen("https://play.example.com/store/apps/details?id=runner");
    EXPECT_TRUE(world.Screen().root->activeSelf());
    EXPECT_TRUE(world.Screen().updateButton->Press());
    // Comparing the whole list also proves that one press opened the link exactly once.
    EXPECT_EQ(world.Opened(),
              std::vector<std::string>{"https://play.example.com/store/apps/details?id=runner"});
    world.placed->HideRequiredBlockScreen();
    EXPECT_FALSE(world.Screen().root->activeSelf());
}

TEST(RequiredUpdateScreenTest, EnablingTwiceLeavesOneListener) {
    UpdateWorld world;
    world.Screen().SetEnabled(false);
    EXPECT_EQ(world.Screen().updateButton->onClick().ListenerCount(), 0u);
    world.Screen().SetEnabled(true);
    // The listener has to be removed on each disable; if it were not, the second enable would
    // raise the count to 2.
    world.Screen().SetEnabled(false);
    world.Screen().SetEnabled(true);
    EXPECT_EQ(world.Screen().updateButton->onClick().ListenerCount(), 1u);
}

TEST(RequiredUpdateScreenTest, ALinkThatIsNotAStoreAddressIsRefused) {
    UpdateWorld world;
    // The capture starts before the link is handed over, so the warning is seen whether it is
    // logged then or on the press.
    engine::LogCapture log;
    world.placed->ShowRequiredBlockScreen("javascript:alert(1)");
    world.Screen().updateButton->Press();
    EXPECT_TRUE(world.Opened().empty());
    EXPECT_TRUE(log.Contains("refused", engine::LogKind::Warning));
    // The warning must not repeat the refused text.
    EXPECT_FALSE(log.Contains("javascript"));
}

TEST(MediatorUITest, SwitchesTheListedHudBehavioursTogether) {
    UpdateWorld world;
    world.placed->HideHUD();
    for (const auto& component : world.placed->otherHUDComponents)
        EXPECT_FALSE(component->enabled());
    world.placed->ShowHUD();
    for (const auto& component : world.placed->otherHUDComponents)
        EXPECT_TRUE(component->enabled());

    // With an empty list both calls have nothing to switch, and the test passes as long as neither
    // of them fails.
    world.placed->otherHUDComponents.clear();
    world.placed->HideHUD();
    world.placed->ShowHUD();
}

} // namespace
