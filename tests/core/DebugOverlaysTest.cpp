// The developer overlays (error log, timing log) and the rigid-body snapshot.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "core/debug/ErrorLog.h"
#include "core/debug/Logger.h"
#include "core/physics/RigidbodyState.h"
#include "engine/core/WallClock.h"
#include "engine/gui/GuiSystem.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace {

using engine::GuiCallKind;

class ErrorLogTest : public ::testing::Test {
protected:
    ErrorLogTest() {
        // The sizes expected of the drawn area come from this resolution: full width 400, and 300
        // less the 25 left free at the top gives the height of 275.
        engine.System<engine::Screen>().SetResolution(400, 300);
        engine::GuiSkin skin("Overlay");
        // The skin carries the four styles the overlay names, one for title and one for detail of
        // each entry kind; the drawing test compares the calls against these names.
        for (const char* style : {core::ErrorLog::kErrorDetailStyle, core::ErrorLog::kErrorTitleStyle,
                                  core::ErrorLog::kInfoDetailStyle, core::ErrorLog::kInfoTitleStyle})
            skin.AddStyle(engine::GuiStyle{style});
        overlay = &engine.CreateObject("ErrorLog").AddComponent<core::ErrorLog>(skin);
        engine.Step(0.016);
    }
    engine::GuiSystem& gui() { return engine.System<engine::GuiSystem>(); }

    // Declared before the engine, so it is built first and destroyed last, and lines logged while
    // the engine shuts down are captured too.
    engine::LogCapture capture; // keeps the test's log lines off stderr; listeners still see them
    engine::Engine engine;
    core::ErrorLog* overlay = nullptr;
};

TEST_F(ErrorLogTest, EntriesByKind) {
    engine::Log::Write(engine::LogKind::Exception, "boom", "at Foo()");
    engine::Log::Write(engine::LogKind::Error, "bad thing", "at Bar()");
    engine::Log::Write(engine::LogKind::Plain, "hello", "at Baz()");
    engine::Log::Write(engine::LogKind::Warning, "careful", "");
    engine::Log::Write(engine::LogKind::Assert, "assert", "");

    const auto& entries = overlay->logEntries();
    // Five messages give three entries: the warning and the assert leave none.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->Title(), "boom");
    EXPECT_EQ(entries[0]->Detail(), std::string(core::ErrorLog::kStackTracePrefix) + "at Foo()");
    EXPECT_TRUE(entries[0]->Collapsed());
    // An exception shows its message as the title and the trace as detail. An error gets a fixed
    // title instead, so its message moves into the detail, in front of the trace.
    EXPECT_EQ(entries[1]->Title(), core::ErrorLog::kErrorTitle);
    EXPECT_EQ(entries[1]->Detail(), std::string("bad thing") + core::ErrorLog::kErrorSeparator + "at Bar()");
    EXPECT_TRUE(entries[1]->Collapsed());
    EXPECT_EQ(entries[2]->Title(), core::ErrorLog::kInfoTitle);
    EXPECT_EQ(entries[2]->Detail(), "hello"); // no stack trace for plain messages
    // Plain messages start open, while errors and exceptions start collapsed.
    EXPECT_FALSE(entries[2]->Collapsed());
    EXPECT_NE(dynamic_cast<const core::InfoEntry*>(entries[2].get()), nullptr);
}

TEST_F(ErrorLogTest, DrawsCollapsedButtonsThatExpandForGoodAndAClearButton) {
    engine.Step(0.016);
    EXPECT_TRUE(gui().ButtonLabels().empty()); // no clear button while the list is empty

    engine::Log::Write(engine::LogKind::Exception, "boom", "at Foo()");
    engine::Log::Write(engine::LogKind::Plain, "hello", "");
    engine.Step(0.016);
    const auto& pass = gui().LastPass();
    // Stops the test here if nothing was drawn, since front() on an empty vector is undefined.
    ASSERT_FALSE(pass.empty());
    EXPECT_EQ(pass.front().kind, GuiCallKind::BeginArea);
    EXPECT_FLOAT_EQ(pass.front().rect.y, 25.0f);
    EXPECT_FLOAT_EQ(pass.front().rect.width, 400.0f);
    EXPECT_FLOAT_EQ(pass.front().rect.height, 275.0f);
    // The collapsed exception is a button showing its title alone, and its trace is absent from
    // the texts below. The clear button comes after the entries.
    EXPECT_EQ(gui().ButtonLabels(), (std::vector<std::string>{"boom", core::ErrorLog::kClearLabel}));
    EXPECT_EQ(gui().Texts(), (std::vector<std::string>{core::ErrorLog::kInfoTitle, "hello"}));
    for (const engine::GuiCall& call : pass) {
        if (call.kind == GuiCallKind::Button && call.text == "boom") {
            EXPECT_FALSE(call.expandWidth);
            EXPECT_EQ(call.style, core::ErrorLog::kErrorTitleStyle);
        }
        if (call.kind == GuiCallKind::Box && call.text == "hello") {
            EXPECT_EQ(call.style, core::ErrorLog::kInfoDetailStyle);
        }
    }

    gui().PressButton("boom");
    // The first frame takes the press; the second gives a pass drawn from start to end with the
    // entry open.
    engine.Step(0.016);
    engine.Step(0.016);
    EXPECT_FALSE(overlay->logEntries()[0]->Collapsed());
    const std::string detail = std::string(core::ErrorLog::kStackTracePrefix) + "at Foo()";
    // The title is now plain text and no longer a button, so there is nothing left to press that
    // would collapse the entry again.
    EXPECT_EQ(gui().Texts(), (std::vector<std::string>{"boom", detail, core::ErrorLog::kInfoTitle, "hello"}));

    gui().PressButton(core::ErrorLog::kClearLabel);
    engine.Step(0.016);
    EXPECT_TRUE(overlay->logEntries().empty());
    engine.Step(0.016);
    // The press emptied the list in the frame before, so this pass draws no clear button either.
    EXPECT_TRUE(gui().ButtonLabels().empty());
}

TEST_F(ErrorLogTest, AnyMessageScrollsToTheEndButAShortListStaysAtTheTop) {
    // A warning adds no entry, yet it still asks for a scroll. The list is empty here, which makes
    // 0 the only position to clamp to.
    engine::Log::Write(engine::LogKind::Warning, "careful", "");
    engine.Step(0.016);
    EXPECT_TRUE(std::isinf(overlay->scrollPosition().y)); // asked for the end
    engine.Step(0.016);
    EXPECT_FLOAT_EQ(overlay->scrollPosition().y, 0.0f); // clamped: nothing to scroll
}

TEST_F(ErrorLogTest, DestroyedOverlayNoLongerListens) {
    // From here on the fixture's overlay pointer dangles and must not be used.
    engine.DestroyImmediate(overlay->gameObject());
    engine.Step(0.016);
    engine::Log::Write(engine::LogKind::Error, "after", ""); // must not reach the dead overlay
    SUCCEED();
}

// --- Timing log --------------------------------------------------------------------------------

class LoggerTest : public ::testing::Test {
protected:
    LoggerTest() {
        // The engine takes ownership of the clock, and the raw pointer kept in the same expression
        // lets the tests move it. The fixed start keeps the rows independent of the real time.
        engine.SetClock(std::unique_ptr<engine::WallClock>(
            clock = new engine::ManualWallClock(
                std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)))));
        auto& root = engine.CreateObject("Logger");
        auto& closeButton = root.CreateChild("Close").AddComponent<engine::Button>();
        auto& content = root.CreateChild("Content");
        // Starts hidden, so that the first test can show that AddLog switches it on.
        content.SetActive(false);
        // The template belongs to the fixture, not to the engine's scene. It is declared after the
        // engine, so it is destroyed before it.
        rowTemplate = engine.CreateTemplate("Row");
        auto& item = rowTemplate->AddComponent<core::LoggerItem>();
        item.name =
            engine::Handle<engine::Text>(&rowTemplate->CreateChild("Name").AddComponent<engine::Text>());
        item.time =
            engine::Handle<engine::Text>(&rowTemplate->CreateChild("Time").AddComponent<engine::Text>());
        logger = &root.AddComponent<core::Logger>();
        // The handles are filled in before the first Step, so the logger runs its first frame
        // fully wired.
        logger->close = engine::Handle<engine::Button>(&closeButton);
        logger->content = engine::Handle<engine::Transform>(&content.transform());
        logger->item = engine::Handle<core::LoggerItem>(&item);
        engine.Step(1.0 / 60.0);
    }
    // Moves the wall clock first and then runs one frame, so that this frame already shows the new
    // time. Rows follow the wall clock, not the frame length: Advance(1.5) adds 1.5 s although the
    // frame is 1/60 s. Negative values set the clock back.
    void Advance(double seconds) {
        clock->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds)));
        engine.Step(1.0 / 60.0);
    }
    static std::string TimeText(const core::LoggerItem* row) { return row->time.Get()->text(); }

    engine::Engine engine;
    engine::ManualWallClock* clock = nullptr;
    std::unique_ptr<engine::GameObject> rowTemplate;
    core::Logger* logger = nullptr;
};

TEST_F(LoggerTest, RowsCountUpAndStopFreezesTheFirstWithTheId) {
    EXPECT_EQ(core::Logger::Instance(), logger);
    logger->AddLog("load");
    // The same id twice gives two separate rows rather than restarting the first.
    logger->AddLog("load");
    ASSERT_EQ(logger->loggs().size(), 2u);
    const core::LoggerItem* first = logger->loggs()[0].Get();
    const core::LoggerItem* second = logger->loggs()[1].Get();
    EXPECT_TRUE(logger->content.Get()->gameObject().activeSelf());
    EXPECT_EQ(first->name.Get()->text(), "load");
    EXPECT_EQ(TimeText(first), "0 s");

    Advance(1.5);
    EXPECT_EQ(TimeText(first), "1.5 s");
    // Stops the first row with this id; the second runs on to 11.5 s while the first keeps 1.5 s.
    logger->StopLog("load");
    Advance(10.005); // 11.505 s: halves go to even hundredths on the running row
    EXPECT_EQ(TimeText(first), "1.5 s");
    EXPECT_FALSE(first->isActive());
    EXPECT_TRUE(second->isActive());
    EXPECT_EQ(TimeText(second), "11.5 s");
    logger->StopLog("load"); // the first row still comes first: nothing changes
    EXPECT_TRUE(second->isActive());
    // An id without a row is ignored.
    logger->StopLog("never added");
}

TEST_F(LoggerTest, StopWithNoTimePassedDestroysTheRowAndShadowsLaterRows) {
    logger->AddLog("quick");
    // The clock has not moved since AddLog, so the row measured nothing and is destroyed instead
    // of being frozen at zero.
    logger->StopLog("quick");
    engine.Step(1.0 / 60.0);
    // The row's object is gone but its place in the list stays, so the next row gets index 1.
    EXPECT_FALSE(logger->loggs()[0]);
    logger->AddLog("quick");
    Advance(1.0);
    logger->StopLog("quick");
    // StopLog settles on the first entry with the id, even though its row is destroyed, so the
    // later row keeps running.
    EXPECT_TRUE(logger->loggs()[1].Get()->isActive());
}

TEST_F(LoggerTest, ClockSetBackShowsZeroAndCloseHidesTheOverlay) {
    logger->AddLog("row");
    Advance(-5.0);
    // An elapsed time of minus 5 s is shown as zero, not as a negative number.
    EXPECT_EQ(TimeText(logger->loggs()[0].Get()), "0 s");

    logger->close.Get()->Press();
    // Close switches off the logger's own object, not just the content; AddLog does not switch it
    // back on.
    EXPECT_FALSE(logger->gameObject().activeSelf());
    logger->AddLog("hidden"); // content goes on, the overlay stays off
    EXPECT_FALSE(logger->gameObject().activeSelf());
}

// --- Rigid-body snapshot -----------------------------------------------------------------------

TEST(RigidbodyStateTest, ApplyRestoresWhatWasCaptured) {
    engine::Engine engine;
    auto& object = engine.CreateObject("body");
    auto& body = object.AddComponent<engine::Rigidbody>();
    // The fields get values that differ from one another, so that a field left out or swapped
    // shows up in the comparison.
    body.SetVelocity({1.0f, 2.0f, 3.0f});
    body.angularVelocity = {0.5f, 0.0f, 0.0f};
    body.drag = 0.3f;
    body.SetMass(4.0f);
    body.SetUseGravity(false);
    body.centerOfMass = {0.0f, 1.0f, 0.0f};
    body.interpolation = engine::RigidbodyInterpolation::Interpolate;
    body.solverIterations = 9;
    body.SetConstraints(engine::kFreezeRotation);
    body.SetPosition({5.0f, 0.0f, 2.0f});

    core::RigidbodyState state;
    state.CaptureFrom(body);
    // Position (5, 0, 2) plus the local centre (0, 1, 0), with no rotation set, gives (5, 1, 2).
    EXPECT_EQ(state.worldCenterOfMass, engine::Vector3(5.0f, 1.0f, 2.0f));

    auto& other = engine.CreateObject("other").AddComponent<engine::Rigidbody>();
    // Applied to a second body and captured again, so the comparison covers the way out and back
    // and not just the stored values.
    state.ApplyTo(other);
    core::RigidbodyState copy;
    copy.CaptureFrom(other);
    EXPECT_EQ(copy.velocity, state.velocity);
    EXPECT_EQ(copy.angularVelocity, state.angularVelocity);
    EXPECT_FLOAT_EQ(copy.drag, 0.3f);
    EXPECT_FLOAT_EQ(copy.mass, 4.0f);
    EXPECT_FALSE(copy.useGravity);
    EXPECT_EQ(copy.position, state.position);
    EXPECT_EQ(copy.interpolation, engine::RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(copy.solverIterationCount, 9);
    EXPECT_EQ(copy.constraints, engine::kFreezeRotation);
    // Equal because position and local centre of mass were both restored; this is the line that
    // covers the local centre.
    EXPECT_EQ(copy.worldCenterOfMass, state.worldCenterOfMass); // derived, not written
}

} // namespace
