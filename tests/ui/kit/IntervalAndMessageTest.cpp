// The interval animation sequence (start, stop, enable and disable rules) and the message panel's
// callback, copy button and interactable flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "ui/kit/AuthMessageComponent.h"
#include "ui/kit/IntervalAnimationComponent.h"

namespace {

// Tests the interval sequence and the message panel, each through a fixture that builds the
// component with its parts linked. The arrows fixture leaves its object inactive; tests activate
// it, step frames of 0.1 s and compare a short text with one letter per arrow. The panel fixture
// creates the panel on an active object, but its button handlers exist only after the first engine
// step, so tests that need them step once before pressing.
struct ArrowsWorld {
    explicit ArrowsWorld(bool playOnEnable, std::size_t count = 3) {
        auto& object = engine.CreateObject("Arrows");
        // Inactive before the component is added, so that playOnEnable, the interval and the
        // arrows are all set before a test enables it for the first time.
        object.SetActive(false);
        sequence = &object.AddComponent<ui::IntervalAnimationComponent>();
        sequence->playOnEnable = playOnEnable;
        sequence->animationInterval = 0.5f;
        for (std::size_t i = 0; i < count; ++i) {
            auto& arrow = object.CreateChild("Arrow" + std::to_string(i));
            auto& player = arrow.AddComponent<engine::Animation>(engine::AnimationClip{"pulse", 1.0f, true});
            // Keeps an arrow from playing merely because it was activated, so a P in State() means
            // that Play was called.
            player.SetPlayAutomatically(false);
            arrow.SetActive(false);
            players.push_back(&player);
            sequence->arrows.emplace_back(&player);
        }
    }
    // One letter per arrow, in order: P for active and playing, A for active but not playing, a
    // dash for an arrow whose own flag is off.
    std::string State() const {
        std::string state;
        for (const engine::Animation* player : players)
            state += player->gameObject().activeSelf() ? (player->isPlaying() ? 'P' : 'A') : '-';
        return state;
    }

    engine::Engine engine;
    ui::IntervalAnimationComponent* sequence = nullptr;
    std::vector<engine::Animation*> players;
};

TEST(IntervalAnimationTest, StartsPlayersIntervalApartAndLeavesThemPlaying) {
    ArrowsWorld world(false);
    world.sequence->gameObject().SetActive(true);
    EXPECT_EQ(world.State(), "---");
    world.sequence->PlayAnimation();
    EXPECT_EQ(world.State(), "P--"); // the first player starts at once
    // Frame counts add up. With an interval of 0.5 s the second arrow starts at 4 + 1 frames and
    // the third at 10; the last 20 frames show that the finished sequence changes nothing.
    const std::pair<int, std::string> timeline[] = {{4, "P--"}, {1, "PP-"}, {5, "PPP"}, {20, "PPP"}};
    for (const auto& [frames, state] : timeline) {
        world.engine.RunFrames(static_cast<std::uint32_t>(frames), 0.1);
        EXPECT_EQ(world.State(), state);
    }
    // A sequence that ended by itself is still stopped: every player is stopped and hidden.
    world.sequence->StopAnimation();
    EXPECT_EQ(world.State(), "---");
    EXPECT_FALSE(world.sequence->HasSequence());
}

TEST(IntervalAnimationTest, StopBeforeAnyPlayLeavesPlayersAlone) {
    ArrowsWorld world(false);
    world.sequence->gameObject().SetActive(true);
    // This arrow is started by hand, outside any sequence, so a stop that touched the players
    // would be seen.
    world.players[1]->gameObject().SetActive(true);
    world.players[1]->Play();
    world.sequence->StopAnimation();
    EXPECT_EQ(world.State(), "-P-");
}

TEST(IntervalAnimationTest, StopEndsTheSequenceMidway) {
    ArrowsWorld world(false);
    world.sequence->gameObject().SetActive(true);
    world.sequence->PlayAnimation();
    // 0.6 s lies past the second start at 0.5 s and before the third at 1.0 s.
    world.engine.RunFrames(6, 0.1);
    EXPECT_EQ(world.State(), "PP-");
    world.sequence->StopAnimation();
    // Long enough for the third arrow's start to come due, had the sequence survived the stop.
    world.engine.RunFrames(20, 0.1);
    EXPECT_EQ(world.State(), "---");
}

TEST(IntervalAnimationTest, PlayOnEnableStartsOnEveryEnableAndDisableStops) {
    ArrowsWorld world(true);
    world.sequence->gameObject().SetActive(true);
    EXPECT_EQ(world.State(), "P--");
    world.engine.RunFrames(6, 0.1);
    world.sequence->gameObject().SetActive(false);
    EXPECT_EQ(world.State(), "---");
    // Enabling begins again with the first arrow; it does not resume where the disable cut the
    // sequence off.
    world.sequence->gameObject().SetActive(true);
    EXPECT_EQ(world.State(), "P--");
}

// A start on a hidden component is refused by the engine: no sequence is kept, so a later stop
// leaves the players as they are.
TEST(IntervalAnimationTest, RefusedStartKeepsNoSequence) {
    ArrowsWorld world(false);
    world.players[1]->gameObject().SetActive(true);
    world.players[1]->Play();
    engine::LogCapture log;
    // The fixture's object was never activated, and that is why the engine refuses the start.
    world.sequence->PlayAnimation();
    EXPECT_TRUE(log.Contains("inactive"));
    EXPECT_FALSE(world.sequence->HasSequence());
    world.sequence->StopAnimation();
    EXPECT_EQ(world.State(), "-P-");
}

TEST(IntervalAnimationTest, EmptyListEndsAtOnce) {
    ArrowsWorld world(false, 0);
    world.sequence->gameObject().SetActive(true);
    world.sequence->PlayAnimation();
    // Even with nothing to play, the sequence stays recorded until StopAnimation clears it; a run
    // that has ended still counts as one to stop.
    EXPECT_TRUE(world.sequence->HasSequence());
    world.sequence->StopAnimation();
    EXPECT_FALSE(world.sequence->HasSequence());
}

struct PanelWorld {
    PanelWorld() {
        auto& object = engine.CreateObject("Message");
        panel = &object.AddComponent<ui::AuthMessageComponent>();
        panel->description = &object.CreateChild("Text").AddComponent<engine::Text>();
        panel->closeButton = &object.CreateChild("Close").AddComponent<engine::Button>();
        panel->copyButton = &object.CreateChild("Copy").AddComponent<engine::Button>();
    }
    engine::Engine engine;
    ui::AuthMessageComponent* panel = nullptr;
};

TEST(AuthMessageTest, CloseCallsOnlyTheLatestCallback) {
    PanelWorld world;
    std::vector<std::string> calls;
    world.panel->Init([&] { calls.push_back("first"); });
    world.panel->Init([&] { calls.push_back("second"); });
    world.engine.Step(0.1); // handlers are attached when the panel starts
    world.panel->closeButton->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST(AuthMessageTest, CloseWithoutCallbackDoesNothing) {
    PanelWorld world;
    // Without this step no handler would be attached, and the press would prove nothing about a
    // missing callback.
    world.engine.Step(0.1);
    // Press reports whether the button could react, so true means that the click went through.
    EXPECT_TRUE(world.panel->closeButton->Press());
}

TEST(AuthMessageTest, MessageAndInteractableActBeforeStartAndCopyTakesTheShownText) {
    PanelWorld world;
    EXPECT_EQ(&world.panel->ShowMessage("Code 412"), world.panel);
    world.panel->SetInteractable(false);
    EXPECT_EQ(world.panel->description->text(), "Code 412");
    // The flag governs the close button alone; the copy button stays usable.
    EXPECT_FALSE(world.panel->closeButton->interactable());
    EXPECT_TRUE(world.panel->copyButton->interactable());
    world.engine.Step(0.1);
    // Changed after the handlers were attached, so the copy button has to read the description at
    // the time of the press.
    world.panel->ShowMessage("Try again later");
    world.panel->copyButton->Press();
    EXPECT_EQ(world.engine.System<engine::Application>().clipboard().GetText(), "Try again later");
}

} // namespace
