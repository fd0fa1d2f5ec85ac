// The flow's answers to the runner group: each level request is answered inside the dispatch from
// the level, an unknown request is answered with nothing and logged, the run's end is reported as
// a win with its confetti and results or as a loss, and a detached responder hears nothing.

#include <gtest/gtest.h>

#include <vector>

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/spline/Spline.h"
#include "flow/RunDataResponder.h"
#include "run/hero/RunnerHero.h"
#include "run/level/LevelManagerObject.h"

namespace {

using run::LevelDataRequest;
using Selvane::ERespond;
using Selvane::Pack;
using Selvane::StreamEventType;

// Puts one responder between a real hero and a real level, then talks to it by dispatching events
// on the hero. A data request goes in through Ask and its answer comes back through the callback
// the event carries. The run's end goes in as a Process_End_Finish event and comes out through the
// win and lose handlers. Attaching comes last in SetUp because it needs both components to exist.
class RunDataResponderTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the responder, declared last, goes while the
    // engine still stands.
    engine::Engine engine;
    run::RunnerHero* runner = nullptr;
    run::LevelManagerObject* level = nullptr;
    engine::Spline* first = nullptr;
    flow::RunDataResponder responder;

    void SetUp() override {
        runner = &engine.CreateObject("Runners").AddComponent<run::RunnerHero>();
        engine::GameObject& levelObject = engine.CreateObject("Level");
        level = &levelObject.AddComponent<run::LevelManagerObject>();
        first = &levelObject.CreateChild("Section").AddComponent<engine::Spline>();
        level->SetLevelSplines({run::SplineData{engine::Handle<engine::Spline>(first), 1.5f, false}});
        responder.Attach(*runner, *level);
    }

    // The answer given inside the dispatch; nullopt when no answer came.
    std::optional<engine::Boxed> Ask(engine::Boxed request) {
        // Captured by reference, so the reply has to come before DispatchEvent returns. The
        // optional stays empty if the callback never ran, which Ask's callers read as no answer.
        std::optional<engine::Boxed> answer;
        runner->DispatchEvent(ERespond([&answer](const engine::Boxed& value) { answer = value; },
                                       std::move(request), StreamEventType::GetData));
        return answer;
    }
};

TEST_F(RunDataResponderTest, AnswersEachLevelRequestInsideTheDispatch) {
    auto spline = Ask(LevelDataRequest::NextSpline);
    ASSERT_TRUE(spline.has_value());
    const auto& data = engine::As<run::SplineData>(*spline);
    EXPECT_EQ(data.Spline.Get(), first);
    EXPECT_FLOAT_EQ(data.DeltaDeviation, 1.5f);

    auto maxStats = Ask(LevelDataRequest::GetLevelMaxStatsToCollect);
    ASSERT_TRUE(maxStats.has_value());
    EXPECT_EQ(engine::As<std::int32_t>(*maxStats), level->MaxStats());

    // A typed null is still an answer: the box holds an AEndGame pointer whose value is null,
    // unlike the empty box an unknown request gets.
    auto endGame = Ask(LevelDataRequest::EndGame);
    ASSERT_TRUE(endGame.has_value());
    EXPECT_EQ(engine::As<run::AEndGame*>(*endGame), nullptr) << "no platform installed";
}

TEST_F(RunDataResponderTest, AnUnknownRequestIsAnsweredWithNothingAndLogged) {
    engine::LogCapture log;
    // Two kinds of unknown: the right enum type with a value the responder has no case for, and a
    // plain integer, which is refused for its type whatever its number.
    for (engine::Boxed bad :
         {engine::Boxed(static_cast<LevelDataRequest>(7)), engine::Boxed(std::int32_t{0})}) {
        auto answer = Ask(bad);
        ASSERT_TRUE(answer.has_value()) << "the caller is always answered";
        // The outer optional says the callback ran; the box inside it is what holds nothing.
        EXPECT_FALSE(answer->has_value());
    }
    EXPECT_EQ(log.Count(engine::LogKind::Error), 2u);
}

TEST_F(RunDataResponderTest, ReportsTheRunsEnd) {
    std::vector<std::string> heard;
    responder.SetWinHandler([&](run::ConfettiType confetti, const engine::Boxed& results) {
        heard.push_back("win " + std::to_string(static_cast<int>(confetti)) + " " +
                        std::to_string(engine::As<Pack>(results).At<std::int64_t>(1)));
    });
    responder.SetLoseHandler([&] { heard.push_back("lose"); });
    // The first element decides: false alone is a loss. True is followed by the confetti and the
    // results pack, whose element 1 is the 64-bit 150, so the handler writes "win 1 150".
    runner->DispatchEvent(ERespond(StreamEventType::Process_End_Finish, Pack::Of(false)));
    runner->DispatchEvent(ERespond(StreamEventType::Process_End_Finish,
                                   Pack::Of(true, run::ConfettiType::Happy,
                                            Pack::Of(std::int32_t{2}, std::int64_t{150}, std::int32_t{1}))));
    // Opened only now, so the single error counted below belongs to the empty payload, which
    // reaches neither handler.
    engine::LogCapture log;
    runner->DispatchEvent(ERespond(StreamEventType::Process_End_Finish, engine::Boxed{}));
    EXPECT_EQ(heard, (std::vector<std::string>{"lose", "win 1 150"}));
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
}

TEST_F(RunDataResponderTest, ADetachedResponderHearsNothing) {
    responder.Detach();
    EXPECT_FALSE(responder.IsAttached());
    EXPECT_FALSE(Ask(LevelDataRequest::NextSpline).has_value());
    // Zero shows that detaching removed the listener from the hero, not just that the responder
    // stopped answering.
    EXPECT_EQ(runner->ListenerCount(), 0u);
}

} // namespace
