// The sign-in button (shown once authentication is ready, outside season mode, with a wait that
// ends with the widget), the tap catcher and the swiping finger.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WidgetWorld.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/AuthReadiness.h"
#include "ui/widgets/UIAuth.h"
#include "ui/widgets/UIPointerDownBtn.h"
#include "ui/widgets/UISwiperFingerTutor.h"

namespace {

using namespace widget_test;
using Selvane::StreamEventType;

// The tests drive authentication through authReady and read what the sign-in button sent from
// kinds and switches. Both lists are filled by the listener that PlaceAuth attaches.
class TutorialWidgetsTest : public WidgetWorld {
protected:
    TutorialWidgetsTest() {
        // The source reads the flag anew at each call, so a test makes authentication ready in
        // mid-run just by setting authReady.
        ui::AuthReadiness::Of(engine).SetSource([this] { return authReady; });
    }
    ui::UIAuth& PlaceAuth() {
        engine::GameObject& root = engine.CreateObject("Auth");
        // The widget must not be enabled before authButton is set, because it hides that button as
        // soon as it starts.
        root.SetActive(false);
        auto& auth = root.AddComponent<ui::UIAuth>();
        auth.authButton = &root.CreateChild("Button").AddComponent<engine::Button>();
        root.SetActive(true);
        // The listener is added after activation, so events sent while the widget is being enabled
        // would not be recorded.
        auth.AddEventListener(Selvane::ChangedEventHandler::From(
            [this](Selvane::Observable*, const Selvane::ERespond& respond) {
                kinds.push_back(respond.Kind<StreamEventType>());
                // Not every event has to carry data. The mode switch is taken from the first place
                // of the pack only when there is one, so switches may be shorter than kinds.
                if (respond.Data().has_value())
                    switches.push_back(engine::As<Selvane::Pack>(respond.Data()).At<ui::GameModeSwitch>(0));
            }));
        return auth;
    }
    static bool Shown(ui::UIAuth& auth) { return auth.authButton->gameObject().activeSelf(); }

    bool authReady = false;
    std::vector<StreamEventType> kinds;
    std::vector<ui::GameModeSwitch> switches;
};

TEST_F(TutorialWidgetsTest, TheSignInButtonAppearsOnceAuthenticationIsReady) {
    ui::UIAuth& auth = PlaceAuth();
    EXPECT_FALSE(Shown(auth));
    engine.RunFrames(3);
    EXPECT_FALSE(Shown(auth));
    authReady = true;
    // A single frame is enough for the wait to notice that authentication is ready.
    engine.RunFrames(1);
    EXPECT_TRUE(Shown(auth));
    auth.authButton->Press();
    EXPECT_EQ(kinds, std::vector<StreamEventType>{StreamEventType::PostData});
    EXPECT_EQ(switches, std::vector<ui::GameModeSwitch>{ui::GameModeSwitch::SwitchToSeasonMode});
}

TEST_F(TutorialWidgetsTest, ReadyAtStartShowsTheButtonAtTheFirstCheck) {
    authReady = true;
    ui::UIAuth& auth = PlaceAuth();
    // Even when authentication is ready from the start the button begins hidden, since readiness
    // is first checked in a frame and not during activation.
    EXPECT_FALSE(Shown(auth));
    engine.RunFrames(1);
    EXPECT_TRUE(Shown(auth));
}

TEST_F(TutorialWidgetsTest, InSeasonModeTheButtonNeverAppears) {
    SeasonOn();
    ui::UIAuth& auth = PlaceAuth();
    // Readiness comes after the widget is placed, so it is season mode alone that keeps the button
    // hidden.
    authReady = true;
    engine.RunFrames(5);
    EXPECT_FALSE(Shown(auth));
}

TEST_F(TutorialWidgetsTest, ADestroyedWidgetEndsItsWait) {
    ui::UIAuth& auth = PlaceAuth();
    engine.RunFrames(2);
    // The handle is taken while the widget exists. After Destroy the reference auth must not be
    // used, whereas the handle can still be tested and turns false.
    engine::Handle<engine::Button> button = auth.authButton;
    // Counted after two frames, when the widget's wait is pending, and compared by difference, so
    // other waits in the engine do not matter.
    const std::size_t waiting = engine.Tasks().PendingWaits();
    engine.Destroy(auth.gameObject());
    engine.RunFrames(2);
    EXPECT_EQ(engine.Tasks().PendingWaits(), waiting - 1);
    // Readiness that comes too late finds no wait left to act on the destroyed button.
    authReady = true;
    engine.RunFrames(3);
    EXPECT_FALSE(button);
}

TEST_F(TutorialWidgetsTest, ThePointerCatcherReportsEachPressAtOnce) {
    engine::GameObject& root = engine.CreateObject("TapArea");
    root.AddComponent<engine::RectTransform>();
    auto& catcher = root.AddComponent<ui::UIPointerDownBtn>();
    int presses = 0;
    catcher.AddEventListener(
        Selvane::ChangedEventHandler::From([&](Selvane::Observable*, const Selvane::ERespond& respond) {
            EXPECT_EQ(respond.Kind<StreamEventType>(), StreamEventType::Process_Start);
            EXPECT_FALSE(respond.Data().has_value());
            ++presses;
        }));
    auto& events = engine.System<engine::EventSystem>();
    events.PointerDown(root);
    // The press is counted on the pointer's way down, before any release.
    EXPECT_EQ(presses, 1);
    // The release adds nothing: the count goes from 1 to 2 through the second press alone.
    events.PointerUp(root);
    events.PointerDown(root);
    EXPECT_EQ(presses, 2);
}

TEST_F(TutorialWidgetsTest, TheFingerSwingsAlongItsTrackAndStaysStillOnceDisabled) {
    engine::GameObject& root = engine.CreateObject("Tutor");
    auto& stripe = engine::CreateUiObject(root, "Stripe", {400.0f, 20.0f});
    auto& finger = engine::CreateUiObject(root, "Finger", {40.0f, 40.0f});
    // The height of 30 is there to show that the finger moves along x only and keeps its y.
    finger.transform().SetLocalPosition({0.0f, 30.0f, 0.0f});
    root.SetActive(false);
    auto& tutor = root.AddComponent<ui::UISwiperFingerTutor>();
    tutor._stripe = &stripe;
    tutor._finger = &finger;
    root.SetActive(true);
    // A frame of zero length lets the tutor place the finger at the start of its track without
    // moving it on.
    engine.RunFrames(1, 0.0);
    EXPECT_FLOAT_EQ(finger.transform().localPosition().x, -125.0f);
    EXPECT_FLOAT_EQ(finger.transform().localPosition().y, 30.0f);
    // Zero lies between the two ends of the track, so both extremes have to be reached by the
    // finger itself.
    float lowest = 0.0f;
    float highest = 0.0f;
    // Sixty steps of 0.05 s are three seconds, long enough to reach both ends. The steps may pass
    // an end without landing on it, hence the tolerance of 0.5 below.
    for (int i = 0; i < 60; ++i) {
        engine.Step(0.05);
        lowest = std::min(lowest, finger.transform().localPosition().x);
        highest = std::max(highest, finger.transform().localPosition().x);
    }
    EXPECT_NEAR(lowest, -125.0f, 0.5f);
    EXPECT_NEAR(highest, 140.0f, 0.5f);

    root.SetActive(false);
    root.SetActive(true);
    // The position is taken after the tutor is enabled again, so the check shows that the swing
    // does not resume during the next second of frames.
    const float still = finger.transform().localPosition().x;
    engine.RunFrames(10, 0.1);
    EXPECT_FLOAT_EQ(finger.transform().localPosition().x, still);
}

} // namespace
