// The ultimate chest claim: the full chain through the reward display, the profile reset keeping
// its six properties, the release record retried until written and credited once, and each of
// the nine failure handlers with its report, its step statuses and the failure callback; a
// failed claim's leftovers never complete a later one.

#include <gtest/gtest.h>

#include <cmath>

#include "analytics/FirebaseAnalyticService.h"
#include "data/spots/SpotNames.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/chests/RewardScreen.h"
#include "tests/meta/chests/ChestTestKit.h"

namespace {

using namespace meta::chests;
using chest_test::Record;
using Services::Spots::SpotNames;

// Puts the wrapper and its engine::Text on one object and joins them, because Statuses() reads the
// shown string back through that link. The object owns both components, so the returned reference
// lives as long as the parent keeps the child.
ui::TextComponent& Label(engine::GameObject& parent, const char* name) {
    engine::GameObject& object = engine::CreateUiObject(parent, name).gameObject();
    auto& text = object.AddComponent<ui::TextComponent>();
    text.text = &object.AddComponent<engine::Text>();
    return text;
}

// Wires a claim screen to a reward display, an error panel and a report component, and replaces
// the two outcome callbacks with counters. A test judges a claim by completed, failed, the panel's
// three statuses, the queued reports and the calls the backend counted.
class RewardScreenTest : public chest_test::ChestWorld {
protected:
    RewardScreenTest() {
        engine::GameObject& root = engine.CreateObject("Win");
        root.AddComponent<engine::RectTransform>();
        screen = &root.AddComponent<RewardScreen>();
        engine::GameObject& loadingObject = engine::CreateUiObject(root, "Loading").gameObject();
        screen->loadingScreen = &loadingObject.AddComponent<ui::BaseComponent>();
        engine::GameObject& viewObject = engine::CreateUiObject(root, "Rewards").gameObject();
        view = &viewObject.AddComponent<ChestRewardScr>();
        view->button = &viewObject.AddComponent<engine::Button>();
        screen->rewardScreen = view;
        screen->ultimateChestReport = &root.AddComponent<UltimateChestReport>();
        engine::GameObject& panelObject = engine.CreateObject("Error");
        panel = &panelObject.AddComponent<UltimateChestErrorScreen>();
        panel->getChest = &Label(panelObject, "Get");
        panel->startOpenChest = &Label(panelObject, "Start");
        panel->openChest = &Label(panelObject, "Open");
        screen->ultimateChestErrorScreen = panel;
        // A limit of 0 lets a profile without boss kills pass the boss check, so a claim reaches
        // the chest requests unless a test raises the limit.
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"max_boss_death_count", "0"}});
        backend->nextId = "ult-1";
    }

    // Runs one claim from the start. The screen is activated first because a finished or failed
    // claim leaves it inactive. The counters are not cleared here, so a test that claims several
    // times must reset them or expect the running total.
    void Claim() {
        screen->gameObject().SetActive(true);
        screen->Init([this] { ++completed; }, [this] { ++failed; });
        screen->TryCollectUltimateChest();
    }

    // Reads the panel in request order: get, start open, open. Each label holds a caption, a colon
    // with a space, and the status, so the text after the first ": " is the status; a caption must
    // not contain that separator itself.
    std::vector<std::string> Statuses() const {
        auto strip = [](const ui::TextComponent* label) {
            const std::string& text = label->Text().text();
            return text.substr(text.find(": ") + 2);
        };
        return {strip(panel->getChest.Get()), strip(panel->startOpenChest.Get()), strip(panel->openChest.Get())};
    }
    std::vector<std::string> Status(const std::string& a, const std::string& b, const std::string& c) const {
        return {a, b, c};
    }
    const std::string& Done() const { return ChestRequestStatusTexts::Done(); }
    const std::string& FailedText() const { return ChestRequestStatusTexts::Failed(); }
    const std::string& Pending() const { return ChestRequestStatusTexts::Pending(); }

    // The report tags sent so far.
    std::vector<std::string> Reports() const {
        std::vector<std::string> tags;
        // The analytics queue belongs to a shared instance and keeps growing during a test, so a
        // caller with several claims has to compare against an earlier size. Events with other
        // names are skipped.
        for (const auto& event : analytics::FirebaseAnalyticService::Instance().Queued())
            if (event.name == UltimateChestReport::EventName)
                tags.push_back(event.parameters.at(UltimateChestReport::TagKey));
        return tags;
    }

    // Plays the player closing the display: one frame for it to start, then presses until it
    // hides. The cap of 8 presses turns a display that does not close into a failed assertion
    // instead of an endless loop.
    void PressThroughRewards() {
        engine.RunFrames(1);
        for (int i = 0; i < 8 && view->gameObject().activeSelf(); ++i)
            view->button->Press();
    }

public:
    RewardScreen* screen = nullptr;
    ChestRewardScr* view = nullptr;
    UltimateChestErrorScreen* panel = nullptr;
    int completed = 0;
    int failed = 0;
    engine::LogCapture log;
};

TEST_F(RewardScreenTest, AClaimOpensTheWaitingChestCreditsItShowsItAndResetsTheProfile) {
    // The bronze chest comes first to show that the claim picks by type, and the two ultimate ones
    // show which of several equals is taken.
    backend->held = {Record("b", "bronze"), Record("u1", "ultimate"), Record("u2", "ultimate")};
    backend->PublishStats();
    auto& profile = Project::Internal::PlayerData::Profile::Instance();
    profile.UpdatePropertyValue(SpotNames::Profile::GameProgress::UltimateBossDC, std::int32_t{4});
    profile.UpdatePropertyValue(SpotNames::Profile::Leaderboard::WinStreakVal, std::int32_t{6});
    profile.UpdatePropertyValue(SpotNames::Profile::GameProgress::RevenueAdsAmount, 1.25);
    view->chestIcon = &view->gameObject().AddComponent<engine::Image>();
    auto icons = std::make_shared<ChestIconsConfig>();
    icons->icons.resize(1);
    icons->icons[0].Rank = 3;
    icons->icons[0].Sprite = "ultimate_chest";
    view->iconsConfig = icons;
    Claim();
    // A waiting ultimate chest is used up before a new one is asked for, so the claim goes
    // straight to start and open.
    EXPECT_EQ(backend->Count("SecureGetPremiumJar"), 0);
    EXPECT_EQ(backend->Count("SecureStartOpenJar"), 1);
    EXPECT_EQ(backend->Count("SecureOpenJar"), 1);
    EXPECT_EQ(Statuses(), Status(Done(), Done(), Done()));
    EXPECT_EQ(Currencies().CurrentMsb(), 10);
    EXPECT_TRUE(view->gameObject().activeSelf());
    ASSERT_TRUE(view->DisplayedChest());
    EXPECT_EQ(view->DisplayedChest()->Id, "u1"); // the first ultimate chest in list order
    EXPECT_EQ(view->chestIcon->sprite(), "ultimate_chest");
    // The boss count of 4 goes back to 0, while the win streak and the ad revenue below come
    // through the reset with their old values.
    EXPECT_EQ(
        engine::As<std::int32_t>(profile.GetPropertyValue(SpotNames::Profile::GameProgress::UltimateBossDC)),
        0);
    EXPECT_EQ(
        engine::As<std::int32_t>(profile.GetPropertyValue(SpotNames::Profile::Leaderboard::WinStreakVal)), 6);
    EXPECT_DOUBLE_EQ(
        engine::As<double>(profile.GetPropertyValue(SpotNames::Profile::GameProgress::RevenueAdsAmount)),
        1.25);
    EXPECT_EQ(backend->Count("SecureGetStats"), 1);
    // Completion waits for the player: all requests are done and the currency is credited, yet the
    // callback runs after the display is closed.
    EXPECT_EQ(completed, 0);
    PressThroughRewards();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(RewardScreenTest, TheChestsCrystalIsKeptThroughTheProfileReset) {
    // In season mode the money is a profile field, which the reset starts again from 0.
    Finance().AddMoney(250);
    Claim();
    EXPECT_EQ(Statuses(), Status(Done(), Done(), Done()));
    // The order of reset and credit shows here. Crediting before the reset would leave 0, and
    // skipping the reset would leave 250 plus the crystal; the crystal alone means reset first,
    // then credit.
    EXPECT_EQ(Finance().CurrentMoney(), backend->reward.runner_crystal);
    EXPECT_EQ(Currencies().CurrentMsb(), backend->reward.mystberries);
    PressThroughRewards();
    EXPECT_EQ(completed, 1);
    // Closing the display adds nothing more; the credit was complete before it was shown.
    EXPECT_EQ(Finance().CurrentMoney(), backend->reward.runner_crystal);
}

TEST_F(RewardScreenTest, TheReleaseRecordIsSentUntilWrittenAndTheRewardsCreditedOnceEvenWithoutTheScreen) {
    // Pauses of 1, 2, 4, 8, 16 and then 30 seconds: 181 seconds for ten refusals.
    enum class Then { Stays, NextClaim, Destroyed };
    // The destroyed case has to stay last, since the loop uses the same screen for each case and
    // nothing builds it again.
    const std::pair<const char*, Then> cases[] = {{"screen stays", Then::Stays},
                                                  {"next claim", Then::NextClaim},
                                                  {"screen destroyed", Then::Destroyed}};
    for (const auto& [name, then] : cases) {
        SCOPED_TRACE(name);
        backend->calls.clear();
        // Brings the balance back to 0, so the 10 expected below is this pass's credit and not one
        // left from the pass before.
        Currencies().AddMsb(-Currencies().CurrentMsb());
        backend->Fail("SendUltimateChestReleasedLog", 0, 10);
        Claim();
        EXPECT_EQ(backend->Count("SendUltimateChestReleasedLog"), 1);
        EXPECT_EQ(Currencies().CurrentMsb(), 0); // nothing before the release is recorded
        if (then == Then::Destroyed) {
            // The retries must outlive the screen that began them, otherwise a player who leaves
            // early would lose the rewards of an opened chest.
            engine.DestroyImmediate(screen->gameObject());
        } else if (then == Then::NextClaim) {
            screen->gameObject().SetActive(true);
            // Init alone starts the next claim without collecting, so any later release record or
            // credit still belongs to the claim before it.
            screen->Init([this] { ++completed; }, [this] { ++failed; });
        }
        // 1780 frames of 0.1 s are 178 s. Attempts fall at 0, 1, 3, 7, 15, 31, 61, 91, 121 and 151
        // s, which makes ten; the eleventh is due at 181 s.
        engine.RunFrames(1780, 0.1);
        EXPECT_EQ(backend->Count("SendUltimateChestReleasedLog"), 10);
        EXPECT_EQ(Currencies().CurrentMsb(), 0);
        // Five more seconds pass the 181 s mark, and the eleventh attempt is the first one
        // accepted.
        engine.RunFrames(50, 0.1);
        EXPECT_EQ(backend->Count("SendUltimateChestReleasedLog"), 11);
        EXPECT_EQ(Currencies().CurrentMsb(), 10);
        // Forty seconds exceed the longest pause of 30, so a further attempt or a second credit
        // would show up here.
        engine.RunFrames(400, 0.1);
        EXPECT_EQ(backend->Count("SendUltimateChestReleasedLog"), 11);
        EXPECT_EQ(Currencies().CurrentMsb(), 10);
        // A refused release record delays the credit but does not count as a failed claim.
        EXPECT_EQ(failed, 0);
        // Only the screen that is still on this claim shows the rewards.
        if (then == Then::Stays) {
            EXPECT_TRUE(view->gameObject().activeSelf());
            PressThroughRewards();
        } else if (then == Then::NextClaim) {
            EXPECT_FALSE(view->gameObject().activeSelf());
        }
        // The counter runs on through the three passes: the first raises it to 1 and the other two
        // must leave it there. The destroyed case skips the view checks above because the view was
        // a child of the destroyed screen.
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(RewardScreenTest, EachFailureReportsWritesItsStatusesAndCallsTheFailureCallback) {
    struct Case {
        const char* name;
        // Runs after the pass has been reset to a working state, so it needs to set up just its
        // own fault.
        std::function<void(RewardScreenTest&)> arrange;
        std::string report;
        std::vector<std::string> statuses; // empty: unchanged from the marker
    };
    const std::string D = Done(), F = FailedText(), P = Pending();
    // The rows follow the order of the claim, and steps not reached stay pending. A start request
    // that could not be sent leaves its status pending, whereas an open request that could not be
    // sent is marked failed. Without a display the chest is already opened, but the third status
    // has not been written as done.
    const Case cases[] = {
        {"not enough bosses",
         [](RewardScreenTest&) {
             // 2.5 rounds to 2, still above the profile's count of 0, so the claim stops before
             // any request and the markers on the panel remain.
             net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
                 {{"max_boss_death_count", "2.5"}});
         },
         "not_enough_bosses",
         {}},
        {"get chest fails",
         [](RewardScreenTest& t) { t.backend->Fail("SecureGetPremiumJar", 503); },
         "get_chest_failed",
         {F, P, P}},
        {"chest unreadable",
         [](RewardScreenTest& t) { t.backend->grantedType = "mythic"; },
         "get_chest_parse_error",
         {F, P, P}},
        {"start open fails",
         [](RewardScreenTest& t) { t.backend->Fail("SecureStartOpenJar"); },
         "start_open_chest_failed",
         {D, F, P}},
        {"start open not sent",
         [](RewardScreenTest& t) { t.backend->throwOn.insert("SecureStartOpenJar"); },
         "start_open_chest_parse_error",
         {D, P, P}},
        {"open fails",
         [](RewardScreenTest& t) { t.backend->Fail("SecureOpenJar"); },
         "open_chest_failed",
         {D, D, F}},
        {"open not sent",
         [](RewardScreenTest& t) { t.backend->throwOn.insert("SecureOpenJar"); },
         "open_chest_parse_error",
         {D, D, F}},
        {"rewards unreadable",
         [](RewardScreenTest& t) { t.backend->reward.gems = std::nanf(""); },
         "set_rewards_parse_error",
         {D, D, F}},
        {"no reward display",
         [](RewardScreenTest& t) { t.screen->rewardScreen = {}; },
         "reset_progress_error",
         {D, D, P}},
    };
    for (const Case& c : cases) {
        // A new backend per row drops the faults of the previous one. It must also be installed as
        // the handler instance, or the requests would still go to the old backend.
        backend = std::make_shared<chest_test::ScriptedBackend>();
        backend->nextId = "ult-1";
        net::WebRequestHandler::SetInstance(backend);
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"max_boss_death_count", "0"}});
        // Restores what the last row clears, so rows can be reordered or added after it.
        screen->rewardScreen = view;
        // The marker is no real status, which makes an untouched panel different from one
        // rewritten with the same text.
        panel->SetRequestsStatus("marker", "marker", "marker");
        c.arrange(*this);
        const auto before = Reports().size();
        failed = 0;
        Claim();
        EXPECT_EQ(failed, 1) << c.name;
        EXPECT_EQ(completed, 0) << c.name;
        EXPECT_FALSE(screen->gameObject().activeSelf()) << c.name;
        const auto reports = Reports();
        // Exactly one report per failure; the assertion also guards the back() call below against
        // an empty list.
        ASSERT_EQ(reports.size(), before + 1) << c.name;
        EXPECT_EQ(reports.back(), c.report) << c.name;
        EXPECT_EQ(Statuses(), c.statuses.empty() ? Status("marker", "marker", "marker") : c.statuses) << c.name;
    }
    // The reports keep no request or response body.
    for (const auto& event : analytics::FirebaseAnalyticService::Instance().Queued())
        for (const char* key : {"encoded_request", "encoded_response", "request_json", "response_json"})
            if (event.parameters.contains(key)) {
                EXPECT_EQ(event.parameters.at(key), "") << key;
            }
}

TEST_F(RewardScreenTest, NotEnoughBossesComparesTheCountRoundedHalfToEven) {
    // 0.5 tells the rounding modes apart: half to even gives 0, which a count of 0 meets, while
    // half up would give 1 and end the claim without a request.
    net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"max_boss_death_count", "0.5"}});
    Claim(); // rounds to 0: the chest is requested
    EXPECT_EQ(backend->jarTypes, std::vector<std::string>{"ultimate"});
    EXPECT_EQ(backend->platforms, std::vector<std::string>{"android"});
    EXPECT_EQ(failed, 0);
    const auto& events = analytics::FirebaseAnalyticService::Instance().Queued();
    EXPECT_TRUE(events.empty());
}

TEST_F(RewardScreenTest, AFailureAfterTheDisplayWasShownNeverCompletesALaterClaim) {
    // The display is left open on purpose, so the first claim's completion is still outstanding
    // when the second begins.
    Claim();
    ASSERT_TRUE(view->gameObject().activeSelf());
    // The flow moves on before the player closes the display; a new claim starts over.
    backend->Fail("SecureGetPremiumJar");
    Claim();
    EXPECT_EQ(completed, 0); // the Init's hide of the display is no finished claim
    EXPECT_EQ(failed, 1);
}

} // namespace
