// The shared request shape: scripted outcomes end on a later frame, never within the call, and
// a request whose stand-in is gone delivers nothing.

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "platform/async/Operation.h"

namespace {

using platform::OpStatus;
using platform::Outcome;

// Requests are started with platform::Start and the engine is stepped by hand to see when and how
// they end. Each start takes the next outcome queued in the Script under its name; once that queue
// is empty, the producer runs and supplies the result. The owner serves only as a lifetime: when
// it is released, its pending request stays pending.
TEST(Operation, ScriptedOutcomesEndOnTheirFrame) {
    engine::Engine engine;
    auto owner = std::make_shared<int>(0);
    platform::Script script;
    script.Push("op", Outcome::Fault("boom", 3));
    script.Push("op", Outcome::Cancel());
    script.Push("op", Outcome::Null());
    const struct {
        OpStatus status;
        std::uint32_t frames;
        bool hasValue;
        const char* error;
    } expected[] = {{OpStatus::Faulted, 3, false, "boom"},
                    {OpStatus::Canceled, 1, false, ""},
                    {OpStatus::Completed, 1, false, ""},
                    {OpStatus::Completed, 1, true, ""}};
    for (const auto& want : expected) {
        // Four requests meet three queued outcomes: the fault ends on frame 3, the cancel and the
        // null on frame 1, and the fourth runs the producer and holds 7.
        auto pending = platform::Start<int>(owner, script, "op", [] { return std::optional<int>(7); });
        EXPECT_FALSE(pending->IsDone()) << "a request never ends within its call";
        std::uint32_t frames = 0;
        // The cap keeps a request that never ends from hanging the test; the frame count would
        // then be 10 and fail below.
        while (!pending->IsDone() && frames < 10) {
            engine.Step(1.0 / 60.0);
            ++frames;
        }
        EXPECT_EQ(pending->Status(), want.status);
        EXPECT_EQ(frames, want.frames);
        EXPECT_EQ(pending->Value().has_value(), want.hasValue);
        EXPECT_EQ(pending->Error(), want.error);
    }
}

TEST(Operation, AProducerThatThrowsFaultsWithItsText) {
    engine::Engine engine;
    auto owner = std::make_shared<int>(0);
    platform::Script script;
    auto pending = platform::Start<int>(owner, script, "op", []() -> std::optional<int> {
        throw std::runtime_error("the full failure text");
    });
    engine.RunFrames(2);
    EXPECT_EQ(pending->Status(), OpStatus::Faulted);
    EXPECT_EQ(pending->Error(), "the full failure text");
}

TEST(Operation, NothingIsDeliveredAfterTheOwnerIsGone) {
    engine::Engine engine;
    auto owner = std::make_shared<int>(0);
    platform::Script script;
    bool called = false;
    auto pending = platform::Start<int>(owner, script, "op", [&] {
        called = true;
        return std::optional<int>(1);
    });
    pending->Then([&](const auto&) { called = true; });
    // The owner goes before the first frame, so neither the producer nor the Then callback may
    // run; both set the same flag.
    owner.reset();
    engine.RunFrames(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(pending->IsDone());
}

} // namespace
