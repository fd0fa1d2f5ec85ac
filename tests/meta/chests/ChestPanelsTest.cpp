// The smaller chest pieces: the error reports' entries, the milestone reports by chest kind and
// journal, the ultimate chest error panel's Next and its escaped support mail, the chest info
// screen's texts and countdown, the hint rows, the bonus chest claim, and the ultimate reward row.

#include <gtest/gtest.h>

#include "analytics/FirebaseAnalyticService.h"
#include "core/events/GameStream.h"
#include "core/observer/Pack.h"
#include "engine/app/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/chests/ChestReport2.h"
#include "meta/chests/UltimateChestErrorScreen.h"
#include "meta/chests/UltimateChestReport.h"
#include "meta/chests/ui/ChestsHintScreen.h"
#include "meta/chests/ui/UIBonusChestScreen.h"
#include "meta/chests/ui/UIChestCounterComponent.h"
#include "meta/chests/ui/UIChestInfoScreen.h"
#include "ui/kit/LayoutContainerComponent.h"
#include "meta/chests/ui/UltimateChestReward.h"
#include "platform/analytics/EventSdk.h"
#include "tests/meta/chests/ChestTestKit.h"

namespace {

using namespace meta::chests;
using chest_test::Record;

// Creates a new child for the component, so pieces made under one parent can be shown and hidden
// independently.
template <class T> T& Piece(engine::GameObject& parent, const char* name) {
    return engine::CreateUiObject(parent, name).gameObject().AddComponent<T>();
}

// A text component reaches its label through a pointer that has to be set by hand here; the tests
// read the written text back through it.
ui::TextComponent& Line(engine::GameObject& parent, const char* name) {
    auto& text = Piece<ui::TextComponent>(parent, name);
    text.text = &text.gameObject().AddComponent<engine::Text>();
    return text;
}

class ChestPanelsTest : public chest_test::ChestWorld {
protected:
    // Returns the service's queue itself. It is not emptied between steps, so sizes checked later
    // in a test include the events sent earlier in it.
    const auto& Events() {
        return analytics::FirebaseAnalyticService::Instance().Queued();
    }
    // Constructed after the base fixture and destroyed before it, so it captures log output during
    // the test body.
    engine::LogCapture log;
};

TEST_F(ChestPanelsTest, ErrorReportsCarryTheirTagAndTheRecordWithoutBodies) {
    // The reports share one event name and differ in the text under "report". A failed request
    // keeps its keys for the encoded request and the response but sends them empty, so its own
    // size stays 10: the tag and nine record entries.
    UltimateChestReport report;
    report.SendNotEnoughBossesReport(2, 5);
    net::SecureResponseInfo info;
    info.Url = "https://backend/jar";
    info.Code = -3;
    info.EncodedRequest = "sealed";
    info.ResponseJson = R"({"secret":1})";
    // This field does go out with the event, unlike the request and response bodies set above it.
    info.ExceptionMessage = "bad kind";
    report.SendOpenChestFailedReport(info);
    report.SendResetProgressErrorReport();
    ASSERT_EQ(Events().size(), 3u);
    for (const auto& event : Events())
        EXPECT_EQ(event.name, UltimateChestReport::EventName);
    // Each event carries the sender's four common parameters after the report's own.
    constexpr std::size_t kCommon = 4;
    const auto& bosses = Events()[0].parameters;
    EXPECT_EQ(bosses.at("report"), "not_enough_bosses");
    EXPECT_EQ(bosses.at("death_count"), "2");
    EXPECT_EQ(bosses.at("needed_count"), "5");
    EXPECT_EQ(bosses.size(), 3u + kCommon);
    const auto& failed = Events()[1].parameters;
    EXPECT_EQ(failed.at("report"), "open_chest_failed");
    EXPECT_EQ(failed.at("code"), "-3");
    EXPECT_EQ(failed.at("url"), "https://backend/jar");
    EXPECT_EQ(failed.at("exception_message"), "bad kind");
    EXPECT_EQ(failed.at("encoded_request"), "");
    EXPECT_EQ(failed.at("response_json"), "");
    EXPECT_EQ(failed.size(), 10u + kCommon);
    EXPECT_EQ(Events()[2].parameters.at("report"), "reset_progress_error");
    EXPECT_EQ(Events()[2].parameters.size(), 1u + kCommon);
}

// A report's own keys followed by those the sender adds.
std::vector<std::string> WithCommonKeys(std::vector<std::string> keys) {
    using analytics::FirebaseAnalyticService;
    // The order matters, because callers compare whole key lists. The number of keys here must
    // also agree with kCommon in the test above.
    for (const char* key :
         {FirebaseAnalyticService::kUserIdKey, FirebaseAnalyticService::kLeaderboardActiveKey,
          FirebaseAnalyticService::kSeasonModeKey, FirebaseAnalyticService::kServerTimeKey})
        keys.emplace_back(key);
    return keys;
}

using TextEntries = std::vector<std::pair<std::string, std::string>>;

TEST_F(ChestPanelsTest, ErrorReportsSendTheirTagFirstAndThenTheirEntriesInOrder) {
    using Info = net::SecureResponseInfo;
    // The nine entries shared by the reports that carry a response record, in the order they are
    // sent. A new field has to be added here at its exact place.
    const std::vector<std::string> record{"url",
                                          "code",
                                          "client_timestamp",
                                          "server_timestamp",
                                          "encoded_request",
                                          "encoded_response",
                                          "request_json",
                                          "response_json",
                                          "exception_message"};
    struct Case {
        const char* tag;
        // A plain function pointer, so the lambdas below cannot capture anything; the report and
        // the record are passed in, even to the calls that ignore the record.
        void (*send)(UltimateChestReport&, const Info&);
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"not_enough_bosses",
         [](UltimateChestReport& r, const Info&) { r.SendNotEnoughBossesReport(2, 5); },
         {"death_count", "needed_count"}},
        {"get_chest_failed", [](UltimateChestReport& r, const Info& i) { r.SendGetChestFailedReport(i); },
         record},
        {"get_chest_parse_error",
         [](UltimateChestReport& r, const Info& i) { r.SendGetChestParseErrorReport(i); }, record},
        {"start_open_chest_failed",
         [](UltimateChestReport& r, const Info& i) { r.SendStartOpenChestFailedReport(i); }, record},
        {"start_open_chest_parse_error",
         [](UltimateChestReport& r, const Info& i) { r.SendStartOpenChestParseErrorReport(i); }, record},
        {"open_chest_failed", [](UltimateChestReport& r, const Info& i) { r.SendOpenChestFailedReport(i); },
         record},
        {"open_chest_parse_error",
         [](UltimateChestReport& r, const Info& i) { r.SendOpenChestParseErrorReport(i); }, record},
        {"set_rewards_parse_error",
         [](UltimateChestReport& r, const Info& i) { r.SendSetRewardsParseErrorReport(i); }, record},
        {"reset_progress_error",
         [](UltimateChestReport& r, const Info&) { r.SendResetProgressErrorReport(); },
         {}},
    };
    UltimateChestReport report;
    Info info;
    info.Url = "https://backend/jar";
    info.Code = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        c.send(report, info);
        // Refers to the event just queued. It is fetched again in each round, because a later send
        // may move the queue's elements.
        const auto& parameters = Events().back().parameters;
        // Guards the front() calls below, which are undefined on an empty list.
        ASSERT_FALSE(parameters.empty());
        EXPECT_EQ(parameters.Entries().front().first, UltimateChestReport::TagKey);
        EXPECT_EQ(parameters.Entries().front().second, c.tag);
        // The expected list is built in sending order: the tag, the report's own entries, then the
        // common keys. Comparing the full list also catches an extra or a missing key.
        std::vector<std::string> keys{UltimateChestReport::TagKey};
        keys.insert(keys.end(), c.entries.begin(), c.entries.end());
        EXPECT_EQ(parameters.Keys(), WithCommonKeys(keys));
    }
    // Position 0 holds the tag, so the half-open range from 1 to 3 picks exactly the two counts of
    // the first case.
    const auto& bosses = Events().front().parameters.Entries();
    EXPECT_EQ(TextEntries(bosses.begin() + 1, bosses.begin() + 3),
              (TextEntries{{"death_count", "2"}, {"needed_count", "5"}}));
}

TEST_F(ChestPanelsTest, MilestoneEventsSendJarTypeMechanicPassCountAndHealthLevelInThatOrder) {
    // Health is reported as one sum of the purchased points and those earned by ads: 3 + 2 = 5.
    Data().SetSeason_MechanicPassCount(4);
    Data().SetHealthPointsPurchased(3);
    Data().SetHealthPointsByAd(2);
    // Stored before a chest is opened, because the attribution events read the user id from this
    // preference.
    engine.System<engine::Application>().Preferences().SetString("Auth.UserId", "player-1");
    engine.CreateObject("Reports").AddComponent<ChestReport2>();
    auto& attribution = engine.System<platform::Attribution>();
    // Attribution values are variants, and std::get throws if one is not a string. The helper
    // therefore also requires the numbers to be sent as text.
    const auto texts = [](const platform::EventParameters& parameters) {
        TextEntries entries;
        for (const auto& [key, value] : parameters.Entries())
            entries.emplace_back(key, std::get<std::string>(value));
        return entries;
    };
    // The report's own entries, before the sender's common ones.
    const auto own = [](const analytics::AnalyticsParameters& parameters, std::ptrdiff_t count) {
        return TextEntries(parameters.Entries().begin(), parameters.Entries().begin() + count);
    };

    // The kind arrives capitalized and is reported in lower case.
    backend->ChestOpenSuccess.Invoke("Gold");
    ASSERT_EQ(Events().size(), 2u); // the chest and the first-chest event
    for (const auto& event : Events()) {
        SCOPED_TRACE(event.name);
        EXPECT_EQ(own(event.parameters, 3),
                  (TextEntries{{"jar_type", "gold"}, {"mechanic_pass", "4"}, {"health", "5"}}));
        EXPECT_EQ(event.parameters.Keys(), WithCommonKeys({"jar_type", "mechanic_pass", "health"}));
    }
    // The same two milestones go to the attribution service as well. There the user id comes first
    // and the event ends after the report's own entries.
    ASSERT_EQ(attribution.Events().size(), 2u);
    for (const auto& event : attribution.Events())
        EXPECT_EQ(
            texts(event.parameters),
            (TextEntries{
                {"user_id", "player-1"}, {"jar_type", "gold"}, {"mechanic_pass", "4"}, {"health", "5"}}));

    // Clears only the attribution list. The analytics queue goes on growing, which is why it is
    // expected to hold three events after the next opening.
    attribution.Clear();
    backend->ChestOpenSuccess.Invoke("ultimate");
    ASSERT_EQ(Events().size(), 3u);
    // The ultimate chest is reported by a single event without a jar type, so the list starts
    // directly with the mechanic pass count.
    EXPECT_EQ(own(Events().back().parameters, 2), (TextEntries{{"mechanic_pass", "4"}, {"health", "5"}}));
    EXPECT_EQ(Events().back().parameters.Keys(), WithCommonKeys({"mechanic_pass", "health"}));
    ASSERT_EQ(attribution.Events().size(), 1u);
    EXPECT_EQ(texts(attribution.Events()[0].parameters),
              (TextEntries{{"user_id", "player-1"}, {"mechanic_pass", "4"}, {"health", "5"}}));
}

TEST_F(ChestPanelsTest, MilestoneReportsFollowTheKindAndTheFirstRelease) {
    Data().SetHealthPointsPurchased(3);
    Data().SetHealthPointsByAd(2);
    engine::GameObject& object = engine.CreateObject("Reports");
    object.AddComponent<ChestReport2>();
    auto& attribution = engine.System<platform::Attribution>();
    // Reads the attribution list at each call, so the same helper serves after each Clear.
    auto names = [&] {
        std::vector<std::string> all;
        for (const auto& event : attribution.Events())
            all.push_back(event.name);
        return all;
    };
    backend->ChestOpenSuccess.Invoke("Gold");
    EXPECT_EQ(names(), (std::vector<std::string>{ChestReport2::ChestEvent, ChestReport2::FirstChestEvent}));
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0].parameters.at("jar_type"), "gold");
    EXPECT_EQ(Events()[0].parameters.at("health"), "5");
    attribution.Clear();
    backend->ChestOpenSuccess.Invoke("Ultimate"); // neither exactly "ultimate" nor an ordinary kind
    EXPECT_TRUE(names().empty());
    backend->ChestOpenSuccess.Invoke("ultimate");
    EXPECT_EQ(names(), std::vector<std::string>{ChestReport2::UltimateChestEvent});
    attribution.Clear();
    // Puts a released chest into the player's journal. From then on an ordinary chest is no longer
    // the first, and the next opening reports the chest event alone.
    Project::Internal::PlayerData::Profile::Instance().UpdatePlayerLogs(
        std::make_shared<Project::Internal::PlayerData::PlayerLogList>(Project::Internal::PlayerData::PlayerLogList{
            {"k", net::PlayerLogType::chest_released, "chest_released 1"}}));
    backend->ChestOpenSuccess.Invoke("bronze");
    EXPECT_EQ(names(), std::vector<std::string>{ChestReport2::ChestEvent});
    // Deactivating the object has to end its subscription: a kind that is otherwise reported now
    // sends nothing.
    object.SetActive(false);
    attribution.Clear();
    backend->ChestOpenSuccess.Invoke("silver");
    EXPECT_TRUE(names().empty());
}

TEST_F(ChestPanelsTest, TheErrorPanelResetsOnNextAndMailsEscapedFields) {
    engine::GameObject& object = engine.CreateObject("Panel");
    auto& panel = object.AddComponent<UltimateChestErrorScreen>();
    panel.userId = &Line(object, "User");
    panel.currentTimeStamp = &Line(object, "Time");
    panel.getChest = &Line(object, "Get");
    panel.startOpenChest = &Line(object, "Start");
    panel.openChest = &Line(object, "Open");
    // The ampersand would start a new mail field if it were copied into the link as it is. The id
    // is published before Init, which writes it to the panel.
    backend->userId = "id&bcc=x";
    backend->PublishStats();
    int continued = 0;
    panel.Init([&] { ++continued; });
    // On screen the id appears unchanged; escaping belongs to the mail link alone.
    EXPECT_NE(panel.userId->Text().text().find("id&bcc=x"), std::string::npos);
    EXPECT_EQ(panel.currentTimeStamp->Text().text(), "2026-01-01 00:00:00 UTC");
    panel.SetRequestsStatus("a", "b", "c");
    // Next calls the action given to Init, hides the panel and puts the request texts back to
    // pending, so the "c" set above must be gone.
    panel.OnNext();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_NE(panel.openChest->Text().text().find(ChestRequestStatusTexts::Pending()), std::string::npos);

    net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"runner_support_mail", "help@example.com"}});
    panel.OnContactUs();
    net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
        {{"runner_support_mail", "help@example.com?cc=evil@example.com"}});
    panel.OnContactUs();
    const auto& urls = engine.System<engine::Application>().OpenedUrls();
    // Both calls open a mail. Refusing the address costs only the recipient, and the player still
    // gets a draft with its subject.
    ASSERT_EQ(urls.size(), 2u);
    // With start position 0, rfind can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(urls[0].rfind("mailto:help@example.com?subject=", 0), 0u);
    EXPECT_EQ(urls[0].find("bcc=x"), std::string::npos); // the user id in the subject is escaped
    EXPECT_EQ(urls[1].rfind("mailto:?subject=", 0), 0u);  // an address that is not plain is dropped
}

TEST_F(ChestPanelsTest, TheInfoScreenShowsTheChestAndCountsDown) {
    auto root = engine.CreateTemplate("Info");
    root->AddComponent<engine::RectTransform>();
    auto& screen = root->AddComponent<UIChestInfoScreen>();
    screen.openTime = &Line(*root, "OpenTime");
    screen.timer = &Line(*root, "Timer");
    screen.myssberies = &Line(*root, "Price");
    screen.open = &Piece<engine::Button>(*root, "Open");
    screen.openNow = &Piece<engine::Button>(*root, "OpenNow");
    for (const char* name : {"Arrow0", "Arrow1"})
        screen.arrows.emplace_back(&engine::CreateUiObject(*root, name).gameObject());
    // The component pointers wired in the template lead to the matching children of the copy. The
    // checks below must go through placed, since the template keeps its original texts.
    auto& placed = engine.Instantiate(screen);
    Loaded();
    ChestInfo info{0, 86'400, 10, {}};
    // Opens in 3725 seconds, which is 1 hour, 2 minutes and 5 seconds. The seconds leave room for
    // the frames run below without changing the expected "1h 2m".
    Chest opening("a", 0, ChestStatus::InProgress, info, 0, kNow + 3725);
    // The pack carries the chest and then its position in the row. Position 1 lights the second
    // arrow and turns the first one off.
    placed.UpdateView({Selvane::Pack::Of(opening, std::int32_t{1})});
    EXPECT_EQ(placed.openTime->Text().text(), "1d 0h");
    EXPECT_EQ(placed.myssberies->Text().text(), "10");
    EXPECT_FALSE(placed.arrows[0]->activeSelf());
    EXPECT_TRUE(placed.arrows[1]->activeSelf());
    // A chest in progress can only be opened early, so the paid button replaces the ordinary one.
    EXPECT_TRUE(placed.openNow->gameObject().activeSelf());
    EXPECT_FALSE(placed.open->gameObject().activeSelf());
    EXPECT_EQ(placed.timer->Text().text(), ""); // first written a second after opening
    // Twelve steps of 0.1 s make 1.2 s, just past the one-second period of the timer text.
    engine.RunFrames(12, 0.1);
    EXPECT_EQ(placed.timer->Text().text(), "1h 2m");
    // Too few berries: no request, the screen closes.
    placed.openNow->Press();
    EXPECT_FALSE(placed.gameObject().activeSelf());
    EXPECT_EQ(backend->Count("SecureExchangeBerriesToOpenJar"), 0);
}

TEST_F(ChestPanelsTest, TheInfoScreenReusesItsRewardRows) {
    auto rowTemplate = engine.CreateTemplate("Range");
    rowTemplate->AddComponent<engine::RectTransform>();
    auto& range = rowTemplate->AddComponent<RewardChanceInfoComponent>();
    range.description = &Line(*rowTemplate, "Text");
    auto lineTemplate = engine.CreateTemplate("Line");
    lineTemplate->AddComponent<engine::RectTransform>();
    auto& line = lineTemplate->AddComponent<ui::LayoutContainerComponent>();
    line.container = &lineTemplate->transform();
    auto root = engine.CreateTemplate("Info");
    root->AddComponent<engine::RectTransform>();
    auto& screen = root->AddComponent<UIChestInfoScreen>();
    auto& grid = Piece<ui::GridLayoutContainerComponent>(*root, "Grid");
    // Three rewards fit in a line, so the five used first need a second line and the three used
    // next do not.
    grid.maxInLine = 3;
    grid.container = &grid.transform();
    grid.rowTemplate = &line;
    screen.gridLayoutComponent = &grid;
    screen.rewardItemPrefab = &range;
    auto& placed = engine.Instantiate(screen);
    // Gives kinds 0, 1, 2 and so on a minimum of 1 and a maximum of i + 2, so each row gets its
    // own text: 1-2, 1-3, 1-4.
    auto rewards = [](int count) {
        std::vector<ChestReward> list;
        for (int i = 0; i < count; ++i)
            list.push_back({static_cast<RewardKind>(i), 1.0f, static_cast<float>(i + 2)});
        return list;
    };
    // Lists the active rows only, because the grid keeps spare rows hidden. The cast is needed
    // since the grid stores them by a general component type.
    auto shownRows = [&] {
        std::vector<std::string> texts;
        for (const auto& row : placed.gridLayoutComponent->Components())
            if (row->gameObject().activeSelf())
                texts.push_back(dynamic_cast<RewardChanceInfoComponent*>(row.Get())->description->Text().text());
        return texts;
    };
    placed.UpdateView({Selvane::Pack::Of(Chest("a", 2, ChestStatus::Closed, ChestInfo{2, 60, 5, rewards(5)}, 0, 0),
                                         std::int32_t{0})});
    EXPECT_EQ(shownRows().size(), 5u);
    // Fewer rewards than before: the first three rows must be rewritten and the other two hidden,
    // or old ranges would remain visible.
    placed.UpdateView({Selvane::Pack::Of(Chest("b", 1, ChestStatus::Closed, ChestInfo{1, 60, 5, rewards(3)}, 0, 0),
                                         std::int32_t{0})});
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"1-2", "1-3", "1-4"}));
    EXPECT_EQ(placed.gridLayoutComponent->Components().size(), 5u); // no row made anew
}

TEST_F(ChestPanelsTest, OutsideSeasonModeTheCounterDoesNothing) {
    // Switched off before the counter is enabled, because the mode decides whether it subscribes
    // and shows a count at all.
    Data().SetSeason_isSwitchedOn(false);
    Loaded();
    SetTickets(15);
    engine::GameObject& object = engine.CreateObject("Counter");
    // Kept inactive while the fields are wired, so that enabling finds both the text and the
    // button.
    object.SetActive(false);
    auto& counter = object.AddComponent<UIChestCounterComponent>();
    counter.count = &Line(object, "Count");
    auto& button = Piece<engine::Button>(object, "Hint");
    counter.button = &button;
    object.SetActive(true);
    EXPECT_EQ(counter.count->Text().text(), "");
    EXPECT_EQ(button.onClick().ListenerCount(), 0u);
    // A ticket change after enabling must also go unheeded; no premium chest may be requested in
    // this mode.
    SetTickets(20);
    EXPECT_EQ(backend->Count("SecureGetPremiumJar"), 0);
}

TEST_F(ChestPanelsTest, HintRowsShowTheirRankAndOnlyTheirKinds) {
    engine::GameObject& object = engine.CreateObject("Hint");
    object.SetActive(false);
    auto& screen = object.AddComponent<ChestsHintScreen>();
    auto& row = Piece<ChestComponent>(object, "Row");
    // Ranks count from 0, but the medal shows them from 1, so this row reads "1".
    row.rank = 0;
    row.medalRank = &Line(row.gameObject(), "Medal");
    auto& gems = Piece<ChestRewardComponent>(row.gameObject(), "Gems");
    gems.type = RewardKind::Gems;
    gems.rewardRange = &Line(gems.gameObject(), "Range");
    // The chest of this rank offers no loot box, so the component of that kind has to stay blank
    // and not borrow the range of another reward.
    auto& loot = Piece<ChestRewardComponent>(row.gameObject(), "Loot");
    loot.type = RewardKind::LootBox;
    loot.rewardRange = &Line(loot.gameObject(), "Range");
    row.rewards = {&gems, &loot};
    screen.chests = {&row};
    // Applied before the object is activated, because the rows are filled from the remote table
    // when the screen opens.
    net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"chests_info", chest_test::kChestsInfo}});
    object.SetActive(true);
    EXPECT_EQ(row.medalRank->Text().text(), "1");
    EXPECT_EQ(gems.rewardRange->Text().text(), "1-3");
    EXPECT_EQ(loot.rewardRange->Text().text(), "");
}

TEST_F(ChestPanelsTest, TheBonusChestIsClaimedReleasedAndShownOrEndsInADialog) {
    engine::GameObject& object = engine.CreateObject("Bonus");
    auto& screen = object.AddComponent<UIBonusChestScreen>();
    auto& claim = Piece<ui::ButtonComponent>(object, "Claim");
    claim.button = &claim.gameObject().AddComponent<engine::Button>();
    screen.claim = &claim;
    // The component was added to an active object before its button existed. Switching the object
    // off and on runs the enabling again, now with the claim button in place.
    object.SetActive(false);
    object.SetActive(true);
    Loaded();
    std::vector<ui::UIScrType> posted;
    // Records the first item of each pack, which names the requested screen. The list thus shows
    // what would be opened and in which order, without building those screens.
    Selvane::GameStream<Selvane::StreamEventType>::AddEventListener(
        Selvane::StreamEventType::Global_PostData_UI, Selvane::EventCallback::From([&](const Selvane::BaseEvent& e) {
            posted.push_back(engine::As<Selvane::Pack>(Selvane::AsStreamEvent(e).Data()).At<ui::UIScrType>(0));
        }));
    // One boss death is what makes the player qualify here; publishing the stats then passes the
    // current state on to the screen.
    Data().SetCF_BossDeathCount(1);
    backend->PublishStats();
    claim.Button().Press();
    EXPECT_EQ(posted, std::vector<ui::UIScrType>{ui::UIScrType::ChestReward});
    EXPECT_EQ(Finance().CurrentMoney(), 3); // credited before the rewards show
    EXPECT_EQ(backend->Count("SendReleaseChestLog"), 0);

    // A claim closes the screen, so it has to be shown again before the next press.
    object.SetActive(true);
    // The failing request has to end in a dialog, so the player is not left with a silent close as
    // in the last case.
    backend->Fail("SecureGetBonusJar", 503);
    claim.Button().Press();
    EXPECT_EQ(posted.back(), ui::UIScrType::SystemDialog);

    object.SetActive(true);
    // A chest received just now rules out another bonus. The change takes effect through
    // PublishStats, after the screen is already open, so the claim has to check again at the
    // press.
    backend->lastChest = chest_test::Stamp(kNow);
    backend->PublishStats();
    const auto before = posted.size();
    claim.Button().Press(); // no longer qualifying: closes without a word
    EXPECT_EQ(posted.size(), before);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(ChestPanelsTest, TheUltimateRewardRowShowsTheRange) {
    engine::GameObject& object = engine.CreateObject("Row");
    auto& row = object.AddComponent<UltimateChestReward>();
    row.name = &Line(object, "Name");
    row.count = &Line(object, "Count");
    // From the outside in, the braces are the table, its base icon list, the vector, one entry,
    // and the entry's base icon with sprite and name; the reward kind follows that base.
    row.config =
        std::make_shared<RewardIconsConfig>(RewardIconsConfig{{{{{"gem", "Gems"}, RewardKind::Gems}}}});
    // Looks up the name by kind, so config has to be set first. The whole amounts 10.0 and 50.0
    // are written without decimals.
    row.Init({RewardKind::Gems, 10.0f, 50.0f});
    EXPECT_EQ(row.count->Text().text(), "10-50");
    EXPECT_EQ(row.name->Text().text(), "Gems");
}

} // namespace
