#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

struct Host : ComponentOf<Host> {};

// Counts how far a routine got; each step is one resumption.
Routine CountSteps(int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    co_await NextFrame{};
    ++steps;
}

Routine WaitThenMark(float seconds, bool& done) {
    co_await WaitForSeconds{seconds};
    done = true;
}

Routine WaitRealtimeThenMark(float seconds, bool& done) {
    co_await WaitForSecondsRealtime{seconds};
    done = true;
}

enum class Wait { NextFrame, ZeroSeconds, UntilTrue, EndOfFrame };

// Waits for each kind in turn and writes its name after each resumption.
Routine Waits(std::string name, std::vector<Wait> waits, std::vector<std::string>& order) {
    for (Wait wait : waits) {
        switch (wait) {
        case Wait::NextFrame:
            co_await NextFrame{};
            break;
        case Wait::ZeroSeconds:
            co_await WaitForSeconds{0.0f};
            break;
        case Wait::UntilTrue:
            co_await WaitUntil{[] { return true; }};
            break;
        case Wait::EndOfFrame:
            co_await EndOfFrame{};
            break;
        }
        order.push_back(name);
    }
}

struct RoutineFixture : ::testing::Test {
    Engine engine;
    GameObject& object = engine.CreateObject("host");
    Host& host = object.AddComponent<Host>();
};

TEST_F(RoutineFixture, FirstStepRunsAtOnceThenOncePerFrame) {
    int steps = 0;
    RoutineHandle handle = host.StartRoutine(CountSteps(steps));
    EXPECT_EQ(steps, 1);
    engine.Step(1.0 / 60);
    EXPECT_EQ(steps, 2);
    engine.Step(1.0 / 60);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineFixture, StopsSilentlyWhenObjectIsDeactivated) {
    int steps = 0;
    RoutineHandle handle = host.StartRoutine(CountSteps(steps));
    object.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    object.SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(steps, 1) << "reactivating does not resume a stopped routine";
}

TEST_F(RoutineFixture, StopsWhenObjectIsDestroyedAndDisablingComponentDoesNot) {
    int steps = 0;
    host.SetEnabled(false);
    RoutineHandle handle = host.StartRoutine(CountSteps(steps));
    engine.Step(1.0 / 60);
    EXPECT_EQ(steps, 2) << "a disabled component's routines go on";
    engine.Destroy(object);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(steps, 3) << "the destroy takes effect after the frame's routine step";
    engine.RunFrames(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineFixture, RefusedOnInactiveObject) {
    LogCapture capture;
    object.SetActive(false);
    int steps = 0;
    RoutineHandle handle = host.StartRoutine(CountSteps(steps));
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains("inactive", LogKind::Error));
}

TEST_F(RoutineFixture, ZeroSecondWaitResumesNextFrame) {
    bool done = false;
    host.StartRoutine(WaitThenMark(0.0f, done));
    EXPECT_FALSE(done);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(done);
}

TEST_F(RoutineFixture, TimeScaleZeroFreezesScaledWaitsNotUnscaledOnes) {
    bool scaled = false, unscaled = false;
    host.StartRoutine(WaitThenMark(0.5f, scaled));
    host.StartRoutine(WaitRealtimeThenMark(0.5f, unscaled));
    engine.SetTimeScale(0.0f);
    engine.RunFrames(40);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    engine.SetTimeScale(1.0f);
    engine.RunFrames(29);
    EXPECT_FALSE(scaled);
    engine.RunFrames(2);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineFixture, EndOfFrameRunsAfterLateUpdateAndNestedRoutinesWait) {
    std::vector<std::string> order;
    struct Late : ComponentOf<Late> {
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late"); }
    };
    object.AddComponent<Late>().order = &order;
    auto inner = [&]() -> Routine {
        co_await NextFrame{};
        order.push_back("inner done");
    };
    auto outer = [&]() -> Routine {
        co_await EndOfFrame{};
        order.push_back("end of frame");
        co_await host.StartRoutine(inner());
        order.push_back("outer resumed");
    };
    host.StartRoutine(outer());
    engine.Step(1.0 / 60);
    engine.RunFrames(3);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "late");
    EXPECT_EQ(order[1], "end of frame");
    auto at = [&](const std::string& text) {
        return std::find(order.begin(), order.end(), text) - order.begin();
    };
    EXPECT_LT(at("inner done"), at("outer resumed"));
}

TEST_F(RoutineFixture, ExceptionEndsRoutineWithLogEntry) {
    LogCapture capture;
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    };
    RoutineHandle handle = host.StartRoutine(failing());
    engine.Step(1.0 / 60);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains("routine failed", LogKind::Exception));
}

TEST_F(RoutineFixture, WaitUntilChecksFromNextFrame) {
    bool flag = true;
    bool done = false;
    auto waiting = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        done = true;
    };
    host.StartRoutine(waiting());
    EXPECT_FALSE(done);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(done);
}

// Routines due in one step resume in the order they were started, whatever each waits for and
// whatever order their waits began in; one started by an Update hook comes after the older ones.
TEST_F(RoutineFixture, RoutinesDueInOneStepResumeInStartOrder) {
    std::vector<std::string> order;
    struct Starter : ComponentOf<Starter> {
        std::vector<std::string>* order = nullptr;
        void Update() override {
            if (Time::frameCount() == 1)
                StartRoutine(Waits("d", {Wait::NextFrame}, *order));
        }
    };
    object.AddComponent<Starter>().order = &order;
    host.StartRoutine(Waits("a", {Wait::ZeroSeconds, Wait::UntilTrue, Wait::NextFrame}, order));
    host.StartRoutine(Waits("b", {Wait::NextFrame, Wait::ZeroSeconds, Wait::UntilTrue}, order));
    host.StartRoutine(Waits("c", {Wait::UntilTrue, Wait::NextFrame, Wait::ZeroSeconds}, order));
    engine.Step(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    order.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
    order.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

// A wait condition is checked when its routine's turn comes, so it sees what the routines
// resumed before it in the same step did; one checked before the change waits a frame.
TEST_F(RoutineFixture, ConditionsAreCheckedInTurn) {
    for (const bool setterFirst : {true, false}) {
        SCOPED_TRACE(setterFirst ? "the setter started first" : "the waiter started first");
        bool flag = false;
        bool done = false;
        auto setter = [&]() -> Routine {
            co_await NextFrame{};
            flag = true;
        };
        auto waiter = [&]() -> Routine {
            co_await WaitUntil{[&] { return flag; }};
            done = true;
        };
        if (setterFirst) {
            host.StartRoutine(setter());
            host.StartRoutine(waiter());
        } else {
            host.StartRoutine(waiter());
            host.StartRoutine(setter());
        }
        engine.Step(1.0 / 60);
        EXPECT_EQ(done, setterFirst);
        engine.Step(1.0 / 60);
        EXPECT_TRUE(done);
    }
}

// What a resumed routine does to the others takes effect in the same step: one it stops is not
// resumed, one it starts runs to its first wait at once and resumes from the next frame on, and
// one waiting for a routine it ended resumes after it.
TEST_F(RoutineFixture, ChangesMadeByAResumedRoutineTakeEffectInTheSameStep) {
    std::vector<std::string> order;
    RoutineHandle victim;
    RoutineHandle inner;
    auto innerBody = [&]() -> Routine {
        co_await EndOfFrame{}; // would resume later this frame, but is stopped before
        order.push_back("inner resumed");
    };
    auto first = [&]() -> Routine {
        co_await NextFrame{};
        order.push_back("first");
        engine.Routines().Stop(victim);
        engine.Routines().Stop(inner);
        host.StartRoutine(Waits("started", {Wait::NextFrame}, order));
    };
    auto awaitInner = [&]() -> Routine {
        co_await inner;
        order.push_back("after inner");
    };
    inner = host.StartRoutine(innerBody());
    host.StartRoutine(first());
    victim = host.StartRoutine(Waits("victim", {Wait::NextFrame}, order));
    host.StartRoutine(awaitInner());
    engine.Step(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "after inner"}));
    EXPECT_FALSE(victim.IsRunning());
    order.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(order, std::vector<std::string>{"started"});
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// An end-of-frame wait begun at the frame's end waits for the next frame's end, and a next-frame
// wait begun there resumes at the next frame's routine step, before its LateUpdate.
TEST_F(RoutineFixture, EndOfFrameWaitsBegunAtTheEndWaitAFrame) {
    std::vector<std::string> order;
    struct Late : ComponentOf<Late> {
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late"); }
    };
    object.AddComponent<Late>().order = &order;
    host.StartRoutine(Waits("end", {Wait::EndOfFrame, Wait::EndOfFrame, Wait::NextFrame}, order));
    engine.RunFrames(4);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "end", "late", "end", "end", "late", "late"}));
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// A routine's frame and state share memory that is reused once both are gone: handles that
// outlive their routine keep telling it ended while new routines take the freed memory, and a
// frame's locals are destroyed when the routine is stopped, not when its last handle goes.
TEST_F(RoutineFixture, HandlesOutliveTheirRoutinesWhileNewOnesReuseTheMemory) {
    struct Tracked {
        int* alive;
        explicit Tracked(int* count) : alive(count) { ++*alive; }
        Tracked(const Tracked&) = delete;
        ~Tracked() { --*alive; }
    };
    int alive = 0;
    int steps = 0;
    auto holdForever = [](int* count, int* resumed) -> Routine {
        Tracked tracked(count);
        while (true) {
            co_await NextFrame{};
            ++*resumed;
        }
    };
    std::vector<RoutineHandle> ended;
    int others = 0;
    for (int round = 0; round < 50; ++round) {
        RoutineHandle handle = host.StartRoutine(holdForever(&alive, &steps));
        engine.Step(1.0 / 60);
        EXPECT_TRUE(handle.IsRunning());
        host.StopRoutine(handle);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(alive, 0) << "the stopped routine's locals are gone at once";
        ended.push_back(handle);
        host.StartRoutine(CountSteps(others)); // ends by itself two frames later
    }
    RoutineHandle running = host.StartRoutine(holdForever(&alive, &steps));
    engine.RunFrames(3);
    EXPECT_EQ(steps, 50 + 3);
    EXPECT_EQ(others, 50 * 3);
    for (const RoutineHandle& handle : ended)
        EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(running.IsRunning());
    EXPECT_EQ(alive, 1);
    object.SetActive(false);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// Waits for the next frame `frames` times (forever when negative), writing "name@frame" after
// each resumption.
Routine Ticks(std::string name, int frames, std::vector<std::string>& log) {
    for (int i = 0; frames < 0 || i < frames; ++i) {
        co_await NextFrame{};
        log.push_back(name + "@" + std::to_string(Time::frameCount()));
    }
}

// A routine stopped while it runs (by itself, or by a routine it starts) ends at its next wait:
// its locals go then, and it is not resumed again; the others go on in start order.
TEST_F(RoutineFixture, RoutineStoppedWhileRunningEndsAtItsNextWait) {
    struct Tracked {
        bool* alive;
        explicit Tracked(bool* flag) : alive(flag) { *alive = true; }
        Tracked(const Tracked&) = delete;
        ~Tracked() { *alive = false; }
    };
    for (const bool byStarted : {false, true}) {
        SCOPED_TRACE(byStarted ? "stopped by a routine it starts" : "stopped by itself");
        std::vector<std::string> log;
        bool alive = false;
        RoutineHandle self;
        auto stopper = [&]() -> Routine {
            engine.Routines().Stop(self);
            co_await NextFrame{};
        };
        auto body = [&]() -> Routine {
            Tracked tracked(&alive);
            co_await NextFrame{};
            log.push_back("self");
            if (byStarted)
                host.StartRoutine(stopper());
            else
                engine.Routines().Stop(self);
            EXPECT_TRUE(alive);
            co_await NextFrame{};
            log.push_back("self resumed after the stop");
        };
        RoutineHandle before = host.StartRoutine(Ticks("before", -1, log));
        self = host.StartRoutine(body());
        RoutineHandle after = host.StartRoutine(Ticks("after", -1, log));
        engine.Step(1.0 / 60);
        const std::string frame = std::to_string(Time::frameCount());
        EXPECT_EQ(log, (std::vector<std::string>{"before@" + frame, "self", "after@" + frame}));
        if (!byStarted) {
            EXPECT_FALSE(self.IsRunning());
            EXPECT_FALSE(alive);
        }
        log.clear();
        engine.RunFrames(2);
        EXPECT_FALSE(self.IsRunning());
        EXPECT_FALSE(alive);
        EXPECT_EQ(std::count(log.begin(), log.end(), "self resumed after the stop"), 0);
        EXPECT_EQ(log.size(), 4u);
        host.StopRoutine(before);
        host.StopRoutine(after);
        engine.Step(1.0 / 60);
        EXPECT_EQ(engine.Routines().RunningCount(), 0u);
    }
}

// Routines a resumed routine stops, before or after it in start order, or by switching off their
// object, are not resumed again; one it starts comes after the older ones from the next frame.
TEST_F(RoutineFixture, RoutinesStoppedOrStartedInAStepKeepTheOthersInStartOrder) {
    std::vector<std::string> log;
    GameObject& other = engine.CreateObject("other");
    Host& otherHost = other.AddComponent<Host>();
    RoutineHandle earlier;
    RoutineHandle later;
    auto actor = [&]() -> Routine {
        co_await NextFrame{};
        log.push_back("actor");
        engine.Routines().Stop(earlier);
        engine.Routines().Stop(later);
        other.SetActive(false);
        host.StartRoutine(Ticks("new", 2, log));
        co_await NextFrame{};
        log.push_back("actor again");
    };
    otherHost.StartRoutine(Ticks("other-first", -1, log));
    earlier = host.StartRoutine(Ticks("earlier", -1, log));
    host.StartRoutine(Ticks("kept-1", -1, log));
    host.StartRoutine(actor());
    later = host.StartRoutine(Ticks("later", -1, log));
    otherHost.StartRoutine(Ticks("other-last", -1, log));
    host.StartRoutine(Ticks("kept-2", -1, log));
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"other-first@1", "earlier@1", "kept-1@1", "actor", "kept-2@1"}));
    log.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"kept-1@2", "actor again", "kept-2@2", "new@2"}));
    log.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"kept-1@3", "kept-2@3", "new@3"}));
    EXPECT_FALSE(earlier.IsRunning());
    EXPECT_FALSE(later.IsRunning());
    EXPECT_EQ(engine.Routines().RunningCount(), 2u);
}

// Routines that move between the next frame and other waits, or end, keep the start order in
// every step over many frames.
TEST_F(RoutineFixture, StartOrderHoldsAsRoutinesChangeWaits) {
    std::vector<std::string> log;
    auto mixed = [&](std::string name, int period) -> Routine {
        for (int i = 0; i < 12; ++i) {
            if (i % period == period - 1)
                co_await WaitForSeconds{0.0f};
            else
                co_await NextFrame{};
            log.push_back(name);
        }
    };
    const std::vector<std::string> names{"a", "b", "c", "d", "e"};
    for (std::size_t i = 0; i < names.size(); ++i)
        host.StartRoutine(mixed(names[i], static_cast<int>(i) + 2));
    for (int frame = 0; frame < 12; ++frame) {
        log.clear();
        engine.Step(1.0 / 60);
        EXPECT_EQ(log, names) << "frame " << frame;
    }
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// A frame stepped from inside a routine resumes the routines that were due and were already
// resumed in the outer step (a later frame has begun for them); the outer step then goes on.
TEST_F(RoutineFixture, FrameSteppedFromInsideARoutine) {
    std::vector<std::string> log;
    auto stepper = [&]() -> Routine {
        co_await NextFrame{};
        log.push_back("stepper@" + std::to_string(Time::frameCount()));
        engine.Step(1.0 / 60);
        co_await NextFrame{};
        log.push_back("stepper@" + std::to_string(Time::frameCount()));
    };
    host.StartRoutine(Ticks("first", 3, log));
    host.StartRoutine(stepper());
    host.StartRoutine(Ticks("last", 3, log));
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "stepper@1", "first@2", "last@2"}));
    log.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"first@3", "stepper@3", "last@3"}));
    log.clear();
    engine.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"last@4"}));
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// A wait condition that stops its own routine (or another one due in the same step) ends it:
// the routine is not resumed, and the others go on. Conditions whose captures are too large to
// be held inline are released once, whether their routine resumes or is stopped.
TEST_F(RoutineFixture, ConditionThatStopsARoutineEndsIt) {
    std::vector<std::string> log;
    RoutineHandle self;
    RoutineHandle victim;
    auto large = [&]() -> Routine {
        const std::string name(64, 'x');
        int checks = 0;
        co_await WaitWhile{[&name, &log, &checks] { return ++checks < 0 && name.empty() && log.empty(); }};
        co_await WaitUntil{[&name, &log, &checks] { return ++checks > 0 || name.empty() || log.empty(); }};
        log.push_back("large");
    };
    host.StartRoutine(large());
    auto waiter = [&]() -> Routine {
        co_await WaitUntil{[&] {
            engine.Routines().Stop(victim);
            engine.Routines().Stop(self);
            return true;
        }};
        log.push_back("waiter resumed");
    };
    self = host.StartRoutine(waiter());
    victim = host.StartRoutine(Waits("victim", {Wait::UntilTrue}, log));
    host.StartRoutine(Ticks("other", 1, log));
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"other@1"}));
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"other@1", "large"}));
    EXPECT_FALSE(self.IsRunning());
    EXPECT_FALSE(victim.IsRunning());
    engine.RunFrames(2);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

} // namespace
} // namespace engine
