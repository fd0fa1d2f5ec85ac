// The autopilot's answers to the season pop-ups: each one on show is read out and answered with
// its own button after a few looks (the start pop-up declined, the end pop-up claimed in either
// variant, the block pop-up acknowledged), and nothing is pressed while none is up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/SeasonScreensContent.h"
#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "meta/seasons/BlockPopUp.h"
#include "meta/seasons/SeasonEndPopUp.h"
#include "meta/seasons/SeasonStartPopup.h"
#include "startup/AutopilotSeason.h"
#include "startup/ScreenWatch.h"

namespace {

struct Popups {
    Popups() {
        start = &content::BuildSeasonStartPopup(Root("Start"));
        end = &content::BuildSeasonEndPopUp(Root("End"));
        block = &content::BuildBlockPopUp(Root("Block"));
        // As the start-to-play screen does: the start pop-up's close hides it.
        start->AddEventListener(
            Selvane::ChangedEventHandler::From([this](Selvane::Observable*, const Selvane::ERespond& e) {
                if (e.Kind<Selvane::StreamEventType>() == Selvane::StreamEventType::Process_End_Finish)
                    start->gameObject().SetActive(false);
            }));
    }
    engine::GameObject& Root(const char* name) {
        return engine::CreateStretchedUiObject(canvas, name).gameObject();
    }
    // Looks until no pop-up is up; the number of looks taken.
    int AnswerAll() {
        int looks = 0;
        while (pilot.AnswerPopups() && looks < 100)
            ++looks;
        return looks;
    }

    engine::Engine engine;
    engine::GameObject& canvas = engine::CreateCanvas(engine, "Canvas").gameObject();
    meta::SeasonStartPopup* start = nullptr;
    meta::SeasonEndPopUp* end = nullptr;
    meta::BlockPopUp* block = nullptr;
    startup::ScreenWatch watch{engine};
    std::vector<std::string> lines;
    startup::AutopilotSeason pilot{watch, [this](const std::string& line) { lines.push_back(line); }};
};

TEST(AutopilotSeason, EachSeasonPopUpIsAnsweredWithItsOwnButton) {
    const struct {
        const char* name;
        std::function<void(Popups&)> show;
        std::function<bool(Popups&)> shown;
        const char* line;
    } cases[] = {
        {"start", [](Popups& p) { p.start->gameObject().SetActive(true); },
         [](Popups& p) { return p.start->gameObject().activeInHierarchy(); }, "  season start pop-up: later"},
        {"end, out of date", [](Popups& p) { p.end->Show(true); }, [](Popups& p) { return p.end->IsShown(); },
         "  season end pop-up (out of date): claim"},
        {"end, season over", [](Popups& p) { p.end->Show(false); },
         [](Popups& p) { return p.end->IsShown(); }, "  season end pop-up (season over): claim"},
        {"block", [](Popups& p) { p.block->Show(); }, [](Popups& p) { return p.block->IsShown(); },
         "  season block pop-up: OK"},
    };
    for (const auto& test : cases) {
        Popups p;
        EXPECT_FALSE(p.pilot.AnswerPopups()) << test.name << ": none is up";
        test.show(p);
        ASSERT_TRUE(test.shown(p)) << test.name;
        EXPECT_GE(p.AnswerAll(), 3) << test.name << ": a few looks first";
        EXPECT_FALSE(test.shown(p)) << test.name;
        EXPECT_EQ(p.lines, std::vector<std::string>{test.line}) << test.name;
        EXPECT_EQ(p.pilot.PopupsAnswered(), 1) << test.name;
    }
}

} // namespace
