// Scene modules between the run phase controller and their scene: the start event fills the
// slot, posts a leading text and begins with the rest; the finish overloads post their packs; a
// disabled module hears no start; a start of the wrong shape begins nothing; the cleaning scene
// finishes only once its unload completed and stops its spinner when disabled.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Handle.h"
#include "engine/tween/TweenSystem.h"
#include "flow/ASceneModule.h"
#include "flow/GCscene.h"
#include "presentation/AStopper.h"

namespace {

using Selvane::ERespond;
using Selvane::Pack;
using Selvane::StreamEventType;
using Stream = Selvane::GameStream<StreamEventType>;

// Records the arguments of each begin instead of running a scene, so the tests see exactly what
// the base module passes on. The base does the rest: it hears the start event on the static
// stream, takes the slot and a leading text off the pack, and posts the finish packs.
class ProbeModule final : public engine::ComponentOf<ProbeModule, flow::ASceneModule> {
public:
    // Declaring the copy constructor takes away the implicit default one, so both are spelled out.
    ProbeModule() = default;
    ProbeModule(const ProbeModule&) = default;
    std::vector<Arguments> begun;
    void BeginScene(const Arguments& args) override { begun.push_back(args); }
};

// A concrete stopper with no behaviour of its own, there for the finish overload that takes one.
class Stopper final : public engine::ComponentOf<Stopper, presentation::AStopper> {
public:
    Stopper() = default;
    Stopper(const Stopper&) = default;
};

// Collects what the modules post, in the order of posting. Modules made by the same test share it.
struct Heard {
    std::vector<ERespond> responses;
    void On(Selvane::Observable*, const ERespond& r) { responses.push_back(r); }
};

class SceneModuleTest : public ::testing::Test {
protected:
    engine::Engine engine;
    Selvane::EComponent* slotValue = nullptr;
    Heard heard;

    // The slot is a getter and a setter rather than a value, so a module that accepts the start
    // writes itself straight into slotValue, where the test can look.
    flow::SceneModuleSlot Slot() {
        return flow::SceneModuleSlot([this] { return slotValue; },
                                     [this](Selvane::EComponent* module) { slotValue = module; });
    }
    template <class M> M& Make(const char* name) {
        M& module = engine.CreateObject(name).AddComponent<M>();
        // Attached before any start is sent, so a text posted during the start is heard too.
        module.AddEventListener(engine::MakeListener(&heard, &Heard::On));
        return module;
    }
    void Start(std::vector<engine::Boxed> rest) {
        // The slot has to be element 0 of the pack: Start with a single 1 sends the slot followed
        // by 1.
        rest.insert(rest.begin(), Slot());
        Stream::DispatchEvent(StreamEventType::Global_OnSceneStart, Pack(std::move(rest)));
    }
};

TEST_F(SceneModuleTest, AStartFillsTheSlotPostsALeadingTextAndBeginsWithTheRest) {
    auto& module = Make<ProbeModule>("Scene");
    // Of the slot, "Reach the end", 3, "kept" and 1.0, the slot is filled, the first text is
    // posted and BeginScene gets the last three.
    Start({std::string("Reach the end"), std::int32_t{3}, std::string("kept"), 1.0f});
    EXPECT_EQ(slotValue, &module);
    ASSERT_EQ(heard.responses.size(), 1u);
    EXPECT_EQ(heard.responses[0].Kind<StreamEventType>(), StreamEventType::PostData);
    EXPECT_EQ(engine::As<std::string>(heard.responses[0].Data()), "Reach the end");
    ASSERT_EQ(module.begun.size(), 1u);
    const auto& args = module.begun[0];
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(engine::As<std::int32_t>(args[0]), 3);
    EXPECT_EQ(engine::As<std::string>(args[1]), "kept"); // a later text is passed on
}

TEST_F(SceneModuleTest, AStartWithOnlyTheSlotBeginsWithNothingAndPostsNothing) {
    auto& a = Make<ProbeModule>("A");
    auto& b = Make<ProbeModule>("B");
    Start({});
    EXPECT_TRUE(heard.responses.empty());
    ASSERT_EQ(a.begun.size(), 1u);
    ASSERT_EQ(b.begun.size(), 1u); // every enabled module hears the same start
    // An empty list still counts as a begin: BeginScene ran, with no arguments.
    EXPECT_TRUE(a.begun[0].empty());
}

TEST_F(SceneModuleTest, ADisabledModuleOrAStartOfTheWrongShapeBeginsNothing) {
    auto& module = Make<ProbeModule>("Scene");
    module.SetEnabled(false);
    Start({std::int32_t{1}});
    EXPECT_TRUE(module.begun.empty());
    // Enabled again so that the next two starts can fail only by their shape and not because the
    // module is off.
    module.SetEnabled(true);
    // Element 0 is not a slot: a cast error the stream drops.
    Stream::DispatchEvent(StreamEventType::Global_OnSceneStart, Pack::Of(std::int32_t{1}));
    // This payload is not a pack at all, so there is not even an element 0 to look at.
    Stream::DispatchEvent(StreamEventType::Global_OnSceneStart, std::int32_t{1});
    EXPECT_TRUE(module.begun.empty());
    // Covers all three starts: none of them reached the slot's setter either.
    EXPECT_EQ(slotValue, nullptr);
}

TEST_F(SceneModuleTest, EachFinishPostsItsResultFirstAndItsExtraSecond) {
    auto& module = Make<ProbeModule>("Scene");
    auto& stopper = engine.CreateObject("Stopper").AddComponent<Stopper>();
    // Without an argument the result is Pass. The last two overloads add their extra as element 1,
    // a nested pack for the arguments and a handle for the stopper.
    module.FinishScene();
    module.FinishScene(flow::SceneResult::Lose);
    module.FinishScene(flow::SceneResult::Win, flow::ASceneModule::Arguments{std::int32_t{2}});
    module.FinishScene(flow::SceneResult::Win, stopper);
    ASSERT_EQ(heard.responses.size(), 4u);
    for (const auto& r : heard.responses)
        EXPECT_EQ(r.Kind<StreamEventType>(), StreamEventType::Process_End_Finish);
    auto pack = [&](std::size_t i) { return engine::As<Pack>(heard.responses[i].Data()); };
    // A missing extra leaves no empty element behind, so a reader has to check the count before
    // asking for element 1.
    EXPECT_EQ(pack(0).Count(), 1u);
    EXPECT_EQ(pack(0).At<flow::SceneResult>(0), flow::SceneResult::Pass);
    EXPECT_EQ(pack(1).At<flow::SceneResult>(0), flow::SceneResult::Lose);
    EXPECT_EQ(pack(2).At<Pack>(1).At<std::int32_t>(0), 2);
    EXPECT_EQ(pack(3).At<engine::Handle<presentation::AStopper>>(1).Get(), &stopper);
}

TEST_F(SceneModuleTest, TheCleaningSceneFinishesWithPassOnlyAfterItsUnloadCompleted) {
    auto& spinnerObject = engine.CreateObject("Spinner");
    auto& holder = engine.CreateObject("GC");
    // Kept inactive while it is wired, so the spinner and the listener are already in place when
    // activation enables the module.
    holder.SetActive(false);
    auto& module = holder.AddComponent<flow::GCscene>();
    module.SetSpinner(&spinnerObject.transform());
    module.AddEventListener(engine::MakeListener(&heard, &Heard::On));
    holder.SetActive(true);
    Start({1.0f});
    EXPECT_TRUE(heard.responses.empty()); // the unload completes on a later frame
    engine.RunFrames(12);
    ASSERT_EQ(heard.responses.size(), 1u);
    EXPECT_EQ(engine::As<Pack>(heard.responses[0].Data()).At<flow::SceneResult>(0), flow::SceneResult::Pass);

    // Clockwise: 12 frames of 1/60 s at 100 degrees a second.
    const float turned = std::fmod(spinnerObject.transform().localEulerAngles().z + 360.0f, 360.0f);
    // 12 frames are 0.2 s, so the turn is 20 degrees. Clockwise lowers z to -20, and adding 360
    // before the remainder gives 340 whether the angle is reported as -20 or as 340. One frame is
    // about 1.7 degrees, so the tolerance allows for starting or stopping a frame apart.
    EXPECT_NEAR(turned, 340.0f, 2.5f);
    // Finishing does not stop the spinner; it turns until the module is disabled.
    EXPECT_TRUE(engine::TweenSystem::Of(engine).IsTweening(engine::TweenId(spinnerObject.transform())));
    module.SetEnabled(false);
    EXPECT_FALSE(engine::TweenSystem::Of(engine).IsTweening(engine::TweenId(spinnerObject.transform())));
}

} // namespace
