// The kit's visibility contract (Show, Hide, ShowHide and the hide callback), the text and button
// members, and the spinner that starts on the first Show only.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiBuilder.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/kit/TextButtonComponent.h"
#include "ui/kit/TextComponent.h"

namespace {

// Exercises kit components on a small engine made afresh for each test. The visibility tests
// attach handlers to OnHide, call Show, Hide or ShowHide, and compare the object's active flag and
// the logged calls. The spinner tests share a fixture with an initially inactive loading object
// and read its rotation after a fixed number of frames. Members such as text, button and spinner
// are linked by hand before use.
class Piece final : public engine::ComponentOf<Piece, ui::BaseComponent> {};

// Records the order of calls as well as their number, which a plain counter could not show.
struct HideLog {
    std::vector<std::string> calls;
    void First() { calls.push_back("first"); }
    void Second() { calls.push_back("second"); }
};

TEST(BaseComponentTest, OnlyHidingInvokesOnHideAndEveryTime) {
    engine::Engine engine;
    Piece& piece = engine.CreateObject("piece").AddComponent<Piece>();
    HideLog log;
    EXPECT_TRUE(piece.OnHide.IsEmpty());
    piece.OnHide.Add(ui::Action::Handler::Bind(&log, &HideLog::First));
    piece.OnHide.Add(ui::Action::Handler::Bind(&log, &HideLog::Second));

    struct Step {
        const char* what;
        std::function<void()> act;
        bool visible;
        // What this step alone must log, since the log is cleared before each act.
        std::vector<std::string> calls;
    };
    // The steps run in order on one piece, so each starts from the state the previous one left.
    // Hiding a piece that is already hidden still runs both handlers.
    const std::vector<Step> steps = {
        {"Hide", [&] { piece.Hide(); }, false, {"first", "second"}},
        {"Hide again", [&] { piece.Hide(); }, false, {"first", "second"}},
        {"Show", [&] { piece.Show(); }, true, {}},
        {"ShowHide(true)", [&] { piece.ShowHide(true); }, true, {}},
        {"ShowHide(false)", [&] { piece.ShowHide(false); }, false, {"first", "second"}},
        {"ShowHide(false) again", [&] { piece.ShowHide(false); }, false, {"first", "second"}},
    };
    for (const Step& step : steps) {
        log.calls.clear();
        step.act();
        EXPECT_EQ(piece.gameObject().activeSelf(), step.visible) << step.what;
        EXPECT_EQ(log.calls, step.calls) << step.what;
    }
}

TEST(BaseComponentTest, HandlersAddedTwiceRunTwiceAndRemovalTakesOneCopy) {
    engine::Engine engine;
    Piece& piece = engine.CreateObject("piece").AddComponent<Piece>();
    HideLog log;
    // Kept in a variable so that the same handler can be added twice and later named for removal.
    const auto first = ui::Action::Handler::Bind(&log, &HideLog::First);
    piece.OnHide.Add(first);
    piece.OnHide.Add(ui::Action::Handler::Bind(&log, &HideLog::Second));
    piece.OnHide.Add(first);
    piece.Hide();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "second", "first"}));
    log.calls.clear();
    piece.OnHide.Remove(first);
    piece.Hide();
    // Removal took the last copy: first, second, first became first, second. Taking the earliest
    // copy would have left second, first.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "second"}));
    // A handler that removes itself while the callback runs does not disturb that run.
    ui::Action::Handler self;
    int selfCalls = 0;
    // The lambda holds self by reference, so by the time it runs, self is the very handler that
    // was added and Remove can find it.
    self = ui::Action::Handler::From([&] {
        ++selfCalls;
        piece.OnHide.Remove(self);
    });
    piece.OnHide.Add(self);
    log.calls.clear();
    piece.Hide();
    piece.Hide();
    EXPECT_EQ(selfCalls, 1);
    // The first Hide runs first, second and self; the second Hide runs only first and second. That
    // makes two logged calls each time, four in all.
    EXPECT_EQ(log.calls.size(), 4u);
}

TEST(BaseComponentTest, CopiesStartWithoutHideHandlers) {
    engine::Engine engine;
    auto source = engine.CreateTemplate("piece");
    Piece& original = source->AddComponent<Piece>();
    int calls = 0;
    // The handler sits on the template's component, so a copy that took it over would raise the
    // counter on Hide.
    original.OnHide.Add(ui::Action::Handler::From([&] { ++calls; }));
    Piece& copy = engine.Instantiate(original);
    copy.Hide();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(copy.OnHide.IsEmpty());
}

// Screens hold plain members (an overlay, a block) that are only shown and hidden: a bare
// BaseComponent on a template is copied with it and works on its own object.
TEST(BaseComponentTest, PlainMemberIsCopiedWithItsTemplate) {
    engine::Engine engine;
    auto source = engine.CreateTemplate("overlay");
    source->AddComponent<ui::BaseComponent>();
    // Instantiate is given a component and returns the matching component on the new object, not
    // the object itself.
    ui::BaseComponent& overlay = engine.Instantiate(*source->GetComponent<ui::BaseComponent>());
    EXPECT_EQ(overlay.TypeName(), "BaseComponent");
    int hides = 0;
    overlay.OnHide.Add(ui::Action::Handler::From([&] { ++hides; }));
    overlay.Hide();
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    overlay.Show();
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    EXPECT_EQ(hides, 1);
}

TEST(BaseComponentTest, TextAndButtonMembers) {
    engine::Engine engine;
    auto& object = engine.CreateObject("line");
    auto& label = object.AddComponent<engine::Text>();
    auto& button = object.AddComponent<engine::Button>();
    auto& text = object.AddComponent<ui::TextComponent>();
    text.text = &label;
    // SetText returns the component itself, which is what allows the chained calls; the last text
    // wins.
    EXPECT_EQ(&text.SetText("first").SetText("second"), &text);
    EXPECT_EQ(text.Text().text(), "second");

    auto& other = engine.CreateObject("button");
    auto& caption = other.AddComponent<engine::Text>();
    auto& textButton = other.AddComponent<ui::TextButtonComponent>();
    // The linked button sits on a different object, so Button() has to follow this member and
    // cannot look on its own object.
    textButton.button = &button;
    textButton.text = &caption;
    textButton.SetText("Play");
    EXPECT_EQ(caption.text(), "Play");
    EXPECT_EQ(&textButton.Button(), &button);
}

struct SpinnerWorld {
    SpinnerWorld() {
        auto& object = engine.CreateObject("loading");
        spinner = &engine::CreateUiObject(object, "Spinner");
        loading = &object.AddComponent<ui::LoadingComponent>();
        loading->spinner = spinner;
        // Starts inactive, so the test's first Show or ShowHide(true) is what makes it visible.
        object.SetActive(false);
    }
    // The spinner's turn about z in degrees, in (-180, 180].
    float Turn() const {
        float z = spinner->transform().eulerAngles().z;
        // fmod keeps the sign, so both ends need a correction: 260 becomes -100, and -190 becomes
        // 170.
        z = std::fmod(z, 360.0f);
        if (z > 180.0f)
            z -= 360.0f;
        if (z <= -180.0f)
            z += 360.0f;
        return z;
    }

    engine::Engine engine;
    engine::RectTransform* spinner = nullptr;
    ui::LoadingComponent* loading = nullptr;
};

TEST(LoadingComponentTest, ShowHideDoesNotStartTheSpinner) {
    SpinnerWorld world;
    world.loading->ShowHide(true);
    EXPECT_TRUE(world.loading->gameObject().activeSelf());
    EXPECT_FALSE(world.loading->HasSpinTween());
    // A running spinner would have reached -30 degrees after these 0.3 s.
    world.engine.RunFrames(30, 0.01);
    EXPECT_FLOAT_EQ(world.Turn(), 0.0f);
}

// One degree clockwise (negative about z) per 0.01 s, so 100 degrees a second; the tween is made
// once and keeps turning through Hide and the next Show.
TEST(LoadingComponentTest, FirstShowStartsOneEndlessClockwiseTurn) {
    SpinnerWorld world;
    world.loading->Show();
    ASSERT_TRUE(world.loading->HasSpinTween());
    world.engine.RunFrames(50, 0.01);
    EXPECT_NEAR(world.Turn(), -50.0f, 0.05f);
    world.loading->Hide();
    // No frame runs between Hide and Show, so the turn goes on from -50 and another 0.5 s brings
    // it to -100.
    world.loading->Show();
    world.engine.RunFrames(50, 0.01);
    EXPECT_NEAR(world.Turn(), -100.0f, 0.05f);
    // A tween made anew by the second Show would raise this count to two.
    EXPECT_EQ(engine::TweenSystem::Of(world.engine).ActiveCount(), 1u);
}

} // namespace
