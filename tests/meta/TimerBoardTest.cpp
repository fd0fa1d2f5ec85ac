// The season countdown: the first refresh at once, the 0.5 s period, the short and long forms,
// the end reached (once, with the last text kept), the leaderboard's activation ending it, and a
// restart after the end.

#include <gtest/gtest.h>

#include "SeasonDoubles.h"
#include "content/ui/SeasonScreensContent.h"
#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/LeaderboardService.h"
#include "meta/leaderboard/LeaderBoardCtrl.h"
#include "meta/seasons/TimerBoard.h"
#include "net/ServerTime.h"

namespace {

using meta::TimerBoard;

struct Countdown {
    Countdown() {
        auto& canvas = engine::CreateCanvas(engine, "Canvas").gameObject();
        panel = &content::BuildLeaderBoardCtrl(engine::CreateStretchedUiObject(canvas, "Panel").gameObject());
        board = panel->_timerBoard.Get();
        // The handler captures this, so a Countdown must not be copied or moved once built; the
        // tests keep it as a local.
        board->AddEventListener(
            Selvane::ChangedEventHandler::From([this](Selvane::Observable*, const Selvane::ERespond& e) {
                if (e.Kind<Selvane::StreamEventType>() == Selvane::StreamEventType::Process_End_Finish)
                    ++finished;
            }));
        // Read once at construction. Deadlines given before frames run can be written as offsets
        // from it, but after a long run the server time has to be read anew.
        now = net::ServerTime::Instance().CurrentUtcTimeStamp();
    }
    std::string Label() const { return board->_timer_tField->text(); }

    engine::Engine engine;
    meta::LeaderBoardCtrl* panel = nullptr;
    TimerBoard* board = nullptr;
    std::int64_t now = 0;
    int finished = 0;
};

// A day prefix appears from 86400 seconds on, and 90061 is 86400 + 3600 + 60 + 1. For -61 the
// divisions round toward zero: the hours are 0, the minutes -1 and the seconds -1, so each part
// keeps its own sign and the text is 00:-01:-01.
TEST(TimerBoard, FormatsShortAndLongForms) {
    const std::pair<std::int64_t, const char*> cases[] = {{86400, "1d 00:00:00"},
                                                          {86399, "23:59:59"},
                                                          {90061, "1d 01:01:01"},
                                                          {59, "00:00:59"},
                                                          {-61, "00:-01:-01"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TimerBoard::FormatTimeLeft(seconds), text) << seconds;
}

TEST(TimerBoard, CountsDownAndFinishesOnceAtTheEnd) {
    Countdown c;
    c.panel->InitTimer(static_cast<std::int32_t>(c.now + 3));
    c.engine.RunFrames(1);
    EXPECT_EQ(c.Label(), "00:00:03") << "the first frame refreshes at once";
    c.board->Init(static_cast<std::int32_t>(c.now + 100)); // counting: changes nothing
    // Long enough to pass the three seconds but far short of a hundred, so a finish here also
    // proves that the second Init was ignored.
    c.engine.RunFrames(240);
    EXPECT_EQ(c.finished, 1);
    EXPECT_EQ(c.Label(), "00:00:00") << "the last text stays";
    c.engine.RunFrames(120);
    EXPECT_EQ(c.finished, 1) << "once per finish";

    // The server time is read again because the frames above have moved past c.now. Unlike Init
    // during a count, Reset starts the board anew after its end.
    c.board->Reset(static_cast<std::int32_t>(net::ServerTime::Instance().CurrentUtcTimeStamp() + 7200));
    c.engine.RunFrames(40);
    // Both texts are accepted, since a second may tick over between reading the time and the last
    // refresh.
    EXPECT_TRUE(c.Label() == "02:00:00" || c.Label() == "01:59:59") << c.Label();
    // Expected to be 0 while the label still shows about two hours, so the time left on the board
    // must not be taken from this call.
    EXPECT_EQ(c.board->RemainingTimeLife(), 0);
}

// A deadline in the past is accepted by Init. The refresh writes the negative text as well as
// reporting the finish, instead of stopping before the label is set.
TEST(TimerBoard, ANegativeTimeEndsAtTheNextRefresh) {
    Countdown c;
    c.board->Init(static_cast<std::int32_t>(c.now - 61));
    c.engine.RunFrames(1);
    EXPECT_EQ(c.finished, 1);
    EXPECT_EQ(c.Label(), "00:-01:-01");
}

TEST(TimerBoard, TheLeaderboardTurningActiveEndsTheCountdown) {
    Countdown c;
    engine::LogCapture log; // the empty season id of these settings is logged
    season_doubles::FakeRemote remote;
    // Keeps the service inactive at first, so the countdown can be seen running before readiness
    // is switched on.
    remote.ready = false;
    season_doubles::FakeAuth auth;
    season_doubles::FakeProfile profile;
    season_doubles::FakeDatabase database(c.engine);
    auto& service = meta::LeaderboardService::Instance();
    service.Construct(&remote, &auth, &profile, &database, &net::ServerTime::Instance());
    // An hour is far more than these frames cover, so the finish counted at the end can only come
    // from the activation.
    c.board->Init(static_cast<std::int32_t>(c.now + 3600));
    c.engine.RunFrames(3);
    EXPECT_EQ(c.finished, 0);
    remote.ready = true;
    c.engine.RunFrames(40);
    EXPECT_TRUE(service.IsActive());
    EXPECT_EQ(c.finished, 1);
}

} // namespace
