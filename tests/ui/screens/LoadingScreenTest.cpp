// The loading screen's line animation, its cover fades and AutoDestroy; the lose screen's title.

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "tests/ui/ScreenBuilder.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/LoseScreen.h"

namespace {

using ui_tests::ScreenBuilder;

// The cover and the line are attached to the template before Place, so the tests reach both
// through the placed screen's own fields. The cover starts as opaque black, which gives the fade
// tests a known starting alpha of 1.
struct LoadingWorld {
    LoadingWorld() : builder(engine, {}) {
        ui::LoadingScreen& screen = builder.Template();
        screen._blackCover =
            &engine::CreateUiObject(builder.Root(), "Cover").gameObject().AddComponent<engine::Image>();
        screen._blackCover->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        screen._loadingText =
            &engine::CreateUiObject(builder.Root(), "Line").gameObject().AddComponent<engine::Text>();
        loading = &builder.Place();
    }

    // The engine must stay declared before the builder, which is constructed from it; members are
    // built in this order and destroyed in reverse.
    engine::Engine engine;
    ScreenBuilder<ui::LoadingScreen> builder;
    ui::LoadingScreen* loading = nullptr;
};

std::string Caption() {
    return std::string(ui::LoadingScreen::kLoadingCaption);
}
std::string Marks(int count) {
    std::string marks;
    for (int i = 0; i < count; ++i)
        marks += ui::LoadingScreen::kProgressMark;
    return marks;
}

// Steps happen on the first frame after activation, then every 0.25 s: with 0.25 s frames one
// step per frame.
TEST(LoadingScreenTest, LineGrowsAndShrinksInTenStepCycles) {
    LoadingWorld world;
    world.loading->Activate({});
    EXPECT_EQ(world.loading->loadingLine(), Caption());
    const std::string shortest = Caption().substr(0, Caption().size() - 1);
    struct Step {
        int step;
        std::string line;
    };
    // The rows fit a line that gains a mark on steps 1 to 4, loses a character on steps 5 to 9 and
    // gains again on steps 10 to 14. The shrinking half takes five characters but the first growth
    // added only four, so step 9 cuts the caption's own last character and later growth starts
    // from that shorter text.
    const Step steps[] = {
        {1, Caption() + Marks(1)},
        {4, Caption() + Marks(4)},
        {5, Caption() + Marks(3)},
        {8, Caption()},
        {9, shortest},
        {10, shortest + Marks(1)},
        {14, shortest + Marks(5)},
        {15, shortest + Marks(4)},
    };
    int done = 0;
    for (const Step& s : steps) {
        // Step numbers are cumulative, so only the difference is run: going from row 5 to row 8
        // takes three frames.
        world.engine.RunFrames(static_cast<std::uint32_t>(s.step - done), 0.25);
        done = s.step;
        EXPECT_EQ(world.loading->loadingLine(), s.line) << "after step " << s.step;
        EXPECT_EQ(world.loading->_loadingText->text(), s.line) << "after step " << s.step;
    }
}

// The timer is set back to 0.25 after a step, not advanced by it: 0.2 s frames step on frames
// 1, 3, 5 ... (0.2 + 0.2 runs 0.25 down to below zero), never twice in one frame.
TEST(LoadingScreenTest, TimerIsSetBackNotAdvanced) {
    LoadingWorld world;
    world.loading->Activate({});
    world.engine.Step(0.2);
    EXPECT_EQ(world.loading->dotCount(), 1);
    world.engine.Step(0.2);
    EXPECT_EQ(world.loading->dotCount(), 1);
    world.engine.Step(0.2);
    EXPECT_EQ(world.loading->dotCount(), 2);
    // The timer stands at 0.25 here, so this frame takes it to -0.75. Adding the interval would
    // leave -0.5, which is why the timer value is checked as well as the count.
    world.engine.Step(1.0); // one long frame is still one step
    EXPECT_EQ(world.loading->dotCount(), 3);
    EXPECT_FLOAT_EQ(world.loading->dotTimer(), 0.25f);
}

TEST(LoadingScreenTest, CountersSurviveActivateAndStallWhileHidden) {
    LoadingWorld world;
    world.loading->Activate({});
    world.engine.RunFrames(3, 0.25);
    world.loading->Hide();
    world.engine.RunFrames(4, 0.25);
    EXPECT_EQ(world.loading->dotCount(), 3);
    // Activating again restores the caption but keeps the count at 3. The next step is therefore
    // number 4, yet it adds just one mark to the fresh line.
    world.loading->Activate({});
    EXPECT_EQ(world.loading->loadingLine(), Caption());
    world.engine.Step(0.25);
    EXPECT_EQ(world.loading->dotCount(), 4);
    EXPECT_EQ(world.loading->loadingLine(), Caption() + Marks(1));
}

TEST(LoadingScreenTest, ActivateFadesTheCoverOutFromItsCurrentColour) {
    LoadingWorld world;
    world.loading->Activate({});
    // Half a second is the midpoint of a one-second fade. OutSine gives about 0.707 there, so the
    // alpha should be about 0.293.
    world.engine.RunFrames(5, 0.1);
    EXPECT_NEAR(world.loading->_blackCover->color().a, 1.0f - engine::EaseValue(engine::Ease::OutSine, 0.5f),
                1e-3f);
    world.engine.RunFrames(5, 0.1);
    EXPECT_NEAR(world.loading->_blackCover->color().a, 0.0f, 1e-4f);
}

TEST(LoadingScreenTest, AutoDestroyFadesToBlackThenDestroysTheScreen) {
    LoadingWorld world;
    world.loading->Activate({});
    // Two seconds let the opening fade finish, so the closing fade starts from a fully transparent
    // cover.
    world.engine.RunFrames(20, 0.1);
    // Handles can still be asked whether their object is alive after it is destroyed, when the raw
    // pointer must not be used.
    engine::Handle<engine::GameObject> object(world.loading->gameObject());
    engine::Handle<engine::Image> cover(world.loading->_blackCover);
    world.loading->AutoDestroy();
    // 0.4 s is 0.8 of a 0.5 s fade, an alpha of about 0.951. The fifth frame completes the fade
    // and the object goes with it.
    world.engine.RunFrames(4, 0.1);
    ASSERT_TRUE(object.IsAlive());
    EXPECT_NEAR(cover->color().a, engine::EaseValue(engine::Ease::OutSine, 0.8f), 1e-3f);
    world.engine.Step(0.1);
    EXPECT_FALSE(object.IsAlive());
}

// AutoDestroy also finishes for a screen that is hidden at the time.
TEST(LoadingScreenTest, AutoDestroyOfAHiddenScreen) {
    LoadingWorld world;
    engine::Handle<engine::GameObject> object(world.loading->gameObject());
    world.loading->AutoDestroy();
    world.engine.RunFrames(6, 0.1);
    EXPECT_FALSE(object.IsAlive());
}

TEST(LoseScreenTest, TitleIsTheCaptionFollowedByTheCount) {
    engine::Engine engine;
    ScreenBuilder<ui::LoseScreen> builder(engine, {});
    builder.Template()._titleScr =
        &engine::CreateUiObject(builder.Root(), "TitleText").gameObject().AddComponent<engine::Text>();
    ui::LoseScreen& lose = builder.Place();
    lose.Activate({std::int32_t{12}});
    EXPECT_EQ(lose._titleScr->text(), std::string(ui::LoseScreen::kLoseCaption) + "12");
    EXPECT_TRUE(lose.gameObject().activeSelf());
    // The count must be held as a 32-bit integer: a float of equal value is rejected, not
    // converted, and an empty argument list fails on the missing element.
    EXPECT_THROW(lose.Activate({12.0f}), engine::InvalidCastError);
    EXPECT_THROW(lose.Activate({}), std::out_of_range);
}

} // namespace
