// The no-internet screen's three states as the phase controller drives them: what shows, what is
// answered on the screen's channel, and how the try-again button's listener comes and goes.

#include <gtest/gtest.h>

#include <memory>

#include "core/events/StreamEventType.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui/screens/NoInternetConnectionScreen.h"

namespace {

using ui::NoInternetConnectionScreen;

// Holds a placed screen and counts its retry answers. The listener captures this, so a world must
// not be copied or moved once built.
struct NoInternetWorld {
    NoInternetWorld() {
        auto root = engine.CreateTemplate("NoInternet");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Image>();
        auto& screen = root->AddComponent<NoInternetConnectionScreen>();
        screen._noConn_go = &engine::CreateUiObject(*root, "Panel").gameObject();
        screen._checkTxt_go = &engine::CreateUiObject(*root, "Checking").gameObject();
        screen._tryAgain_btn =
            &engine::CreateUiObject(*root, "TryAgain").gameObject().AddComponent<engine::Button>();
        placed = &engine.Instantiate(screen);
        // Only a Process_End_Finish message without data counts as a retry. Another kind, or the
        // same kind with a payload, leaves the counter alone, so a count of 0 means no such answer
        // and not that the channel was silent.
        placed->AddEventListener(Selvane::ChangedEventHandler::From([this](Selvane::Observable*,
                                                                           const Selvane::ERespond& respond) {
            if (respond.Kind<Selvane::StreamEventType>() == Selvane::StreamEventType::Process_End_Finish &&
                !respond.Data().has_value())
                ++retries;
        }));
    }

    engine::Button& Button() const { return *placed->_tryAgain_btn; }
    // The backdrop is an image on the screen's own object, so its visibility is read from the
    // component's enabled flag and not from the object's active flag.
    bool BackdropShown() const { return placed->gameObject().GetComponent<engine::Image>()->enabled(); }
    bool OfflineShown() const {
        return BackdropShown() && placed->_noConn_go->activeSelf() && Button().gameObject().activeSelf();
    }
    // This is not the opposite of OfflineShown, which ignores the checking text. With just that
    // text active, both return false.
    bool NothingShown() const {
        return !BackdropShown() && !placed->_noConn_go->activeSelf() && !Button().gameObject().activeSelf() &&
               !placed->_checkTxt_go->activeSelf();
    }
    // The order matters: a result is accepted only while a check is running, so
    // OnConnection(false) alone would leave the screen as it was.
    void Fail() {
        placed->OnConnectionCheck();
        placed->OnConnection(false);
    }

    engine::Engine engine;
    NoInternetConnectionScreen* placed = nullptr;
    int retries = 0;
};

TEST(NoInternetConnectionScreenTest, ShowsNothingAndAnswersNothingAtCreation) {
    NoInternetWorld world;
    EXPECT_TRUE(world.NothingShown());
    EXPECT_EQ(world.retries, 0);
    // The cast gives null unless the current state has this type, so the test identifies the state
    // without needing a state id.
    EXPECT_NE(dynamic_cast<ui::NoInternetScreenRetryState*>(world.placed->CurrentState()), nullptr);
}

TEST(NoInternetConnectionScreenTest, PassedCheckShowsNothingAndGoesBackToRetrySilently) {
    NoInternetWorld world;
    world.placed->OnConnectionCheck();
    EXPECT_NE(dynamic_cast<ui::NoInternetScreenCheckingState*>(world.placed->CurrentState()), nullptr);
    // Even the checking text stays hidden while the check runs.
    EXPECT_TRUE(world.NothingShown());
    world.placed->OnConnection(true);
    EXPECT_TRUE(world.NothingShown());
    EXPECT_EQ(world.retries, 0);
    EXPECT_NE(dynamic_cast<ui::NoInternetScreenRetryState*>(world.placed->CurrentState()), nullptr);
    EXPECT_NE(dynamic_cast<ui::NoInternetScreenCheckingState*>(world.placed->PreviousState()), nullptr);
}

TEST(NoInternetConnectionScreenTest, FailedCheckShowsTheOfflinePanelAndOneTapAnswersOnce) {
    NoInternetWorld world;
    world.Fail();
    EXPECT_TRUE(world.OfflineShown());
    EXPECT_EQ(world.Button().onClick().ListenerCount(), 1u);
    EXPECT_EQ(world.retries, 0);

    // One tap sends the answer, hides the panel and removes the listener, all within the call to
    // Press, as no frame is run before the checks.
    EXPECT_TRUE(world.Button().Press());
    EXPECT_EQ(world.retries, 1);
    EXPECT_TRUE(world.NothingShown());
    EXPECT_EQ(world.Button().onClick().ListenerCount(), 0u);
    // The button is hidden and has no listener: a second tap does nothing.
    EXPECT_FALSE(world.Button().Press());
    EXPECT_EQ(world.retries, 1);
}

TEST(NoInternetConnectionScreenTest, RepeatedFailuresBindTheButtonOnceEachTime) {
    NoInternetWorld world;
    for (int failure = 1; failure <= 3; ++failure) {
        world.Fail();
        EXPECT_EQ(world.Button().onClick().ListenerCount(), 1u) << "failure " << failure;
        // The tap leaves the offline state, without which the next Fail would be ignored. If old
        // listeners stayed bound, the retries would run 1, 3, 6 instead of 1, 2, 3.
        world.Button().Press();
        EXPECT_EQ(world.retries, failure);
    }
}

TEST(NoInternetConnectionScreenTest, EventsOutsideTheirStateAreIgnored) {
    NoInternetWorld world;
    // A result without a running check.
    world.placed->OnConnection(false);
    EXPECT_TRUE(world.NothingShown());
    world.Fail();
    // A second result and a new check start while offline: the panel stays until the tap.
    world.placed->OnConnection(true);
    world.placed->OnConnectionCheck();
    EXPECT_TRUE(world.OfflineShown());
    EXPECT_NE(dynamic_cast<ui::NoInternetScreenOfflineState*>(world.placed->CurrentState()), nullptr);
    // Neither ignored event produces an answer; leaving the offline state takes a tap.
    EXPECT_EQ(world.retries, 0);
}

TEST(NoInternetConnectionScreenTest, DestroyedWhileOfflineLeavesNoListenerOnTheButton) {
    NoInternetWorld world;
    world.Fail();
    // The reference is taken now because Button() goes through the placed screen, which is about
    // to be destroyed.
    engine::Button& button = world.Button();
    // The button lives on outside the destroyed screen when it is moved away first.
    engine::GameObject& keeper = world.engine.CreateObject("Keeper");
    button.transform().SetParent(&keeper.transform());
    world.engine.Destroy(world.placed->gameObject());
    // A frame is run after Destroy so that the removal has taken effect before the listener count
    // is read.
    world.engine.Step(1.0 / 60.0);
    EXPECT_EQ(button.onClick().ListenerCount(), 0u);
    button.gameObject().SetActive(true);
    // Press returns true for an active button even with no listeners, so it is the unchanged retry
    // count that shows the screen's handler is gone.
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(world.retries, 0);
}

} // namespace
