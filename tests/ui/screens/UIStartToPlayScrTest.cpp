// The start-to-play screen: how it routes its widgets' requests, the tap to play through the
// energy manager (local and season mode), the stat fly-in through the HUD, the season widgets,
// the bonus-chest check and the season pop-up's density.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/economy/EnergyManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/SecureRunAttemptResponse.h"
#include "net/WebRequestHandler.h"
#include "tests/data/economy/EconomyFixture.h"
#include "tests/ui/screens/WidgetDoubles.h"
#include "ui/control/StartScreenRequest.h"
#include "ui/control/UICtrl.h"
#include "ui/kit/BaseComponent.h"
#include "ui/screens/UIGameScr.h"
#include "ui/screens/UIStartToPlayScr.h"

namespace {

using Command = ui::StartScreenCommand;
using DudirIvazidazi::Managers::EnergyManager;
using Selvane::Pack;
using Selvane::StreamEventType;
using ui::StartScreenRequest;
using ui::UIScrType;
using ui_tests::FakeChannel;

// The energy bar answers a run refused for energy with its buy-energy request, as it does in game.
class EnergyBarDouble final : public engine::ComponentOf<EnergyBarDouble, FakeChannel> {
public:
    // Declaring the copy constructor suppresses the implicit default one, which AddComponent
    // without arguments needs.
    EnergyBarDouble() = default;
    EnergyBarDouble(const EnergyBarDouble&) = default;
    // The subscription is made in Start, which a frame runs and Instantiate does not. A test that
    // needs the bar's answer must therefore step the engine before it taps.
    void Start() override {
        EnergyManager::Instance().RequestRunFailedByEnergy.Add(
            engine::MakeListener(this, &EnergyBarDouble::OnRefused));
    }
    // Despite its kind, this event goes to the bar's own listeners. The screen hears it there and
    // turns it into a post to the buy-energy screen.
    void OnRefused() { Send(StreamEventType::Global_PostData_UI, Pack::Of(Command::ShowBuyEnergyPopup)); }
};

// A backend whose run attempts wait until the test answers them.
class HeldBackend final : public net::WebRequestHandler {
public:
    // The empty overrides call neither callback, so saves and statistics requests stay unanswered.
    // Statistics enter these tests through SetStats instead.
    void SendSaveToRemote(SaveSuccess, Failure) override {}
    void SendGetMyStatistic(Failure, Failure) override {}
    void ProcessRunAttempt(RunAttemptSuccess onSuccess, CodeFailure) override {
        // Only the success callback is kept, so this backend can delay an attempt or accept it but
        // not fail it. A second attempt replaces the first.
        m_runAttempt = std::move(onSuccess);
    }
    void RequestEnergyRefill(const net::SecureExchangeBerriesToEnergyRequest&, RefillSuccess,
                             RefillFailure) override {}

    // Answers the held attempt with the energy that remains after the run. Without a held attempt
    // it does nothing, and the callback is kept, so a second call would answer the same attempt
    // again.
    void Accept(std::int32_t energyLeft) {
        net::SecureRunAttemptResponse response;
        response.result.runner_energy = energyLeft;
        if (m_runAttempt)
            m_runAttempt(response);
    }

private:
    RunAttemptSuccess m_runAttempt;
};

// Places the start screen and the HUD under one controller and records what leaves the start
// screen on two separate paths. Requests to the scene travel up through the controller's listeners
// and land in requests; packs for other screens travel over the global stream and land in posts.
// Tests act as the widgets do, by sending events from the fakes of the placed copy, and then
// compare both lists.
class StartToPlayTest : public economy_test::EconomyTest {
protected:
    StartToPlayTest() {
        // Spent energy stays spent for the test's length.
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"local_energy_cooldown", "3600"}});
        // Comes after the cooldown value is applied, so whatever the manager reads while starting
        // is already the test's configuration.
        EnergyManager::Instance().Init();
        auto root = engine.CreateTemplate("UI");
        auto& ctrl = root->AddComponent<ui::UICtrl>();
        engine::GameObject& startObject = engine::CreateUiObject(*root, "StartToPlay").gameObject();
        auto& start = startObject.AddComponent<ui::UIStartToPlayScr>();
        // Gives each widget an object of its own under the start screen, because the tests check
        // the active state of widgets one by one.
        auto widget = [&](const char* name) -> engine::GameObject& {
            return engine::CreateUiObject(startObject, name).gameObject();
        };
        start._infoLine = &widget("InfoLine").AddComponent<ui_tests::FakeInfoLine>();
        start._tapCatcherBtn = &widget("TapCatcher").AddComponent<ui_tests::FakeTapCatcher>();
        start._statsPurchaser = &widget("StatsPurchaser").AddComponent<ui_tests::FakePurchaser>();
        start._settings_launcher = &widget("Settings").AddComponent<FakeChannel>();
        start._uiAuth = &widget("Auth").AddComponent<FakeChannel>();
        start._slotsUIAuth = &widget("SlotsAuth").AddComponent<FakeChannel>();
        start._counterComponent = &widget("ChestCounter").AddComponent<FakeChannel>();
        start._chestSlotsComponent = &widget("ChestSlots").AddComponent<FakeChannel>();
        start._wallet = &widget("Wallet").AddComponent<ui::BaseComponent>();
        start._start_popup = &widget("SeasonPopup").AddComponent<FakeChannel>();
        start._ultimateChestCounter = &widget("UltimateCounter").AddComponent<FakeChannel>();
        start._lotteryPanelComponent = &widget("Lottery").AddComponent<ui_tests::FakeLottery>();
        start._energyBar = &widget("EnergyBar").AddComponent<EnergyBarDouble>();
        engine::GameObject& overlay = widget("Loading");
        start.loading = &overlay.AddComponent<ui::BaseComponent>();
        start.loadingSpinner = &engine::CreateUiObject(overlay, "Spinner");
        // The overlay and the season pop-up begin hidden, so finding either one active later means
        // that the screen opened it.
        overlay.SetActive(false);
        start._start_popup->gameObject().SetActive(false);

        engine::GameObject& hudObject = engine::CreateUiObject(*root, "Game").gameObject();
        auto& hud = hudObject.AddComponent<ui::UIGameScr>();
        // The stats panel is the only HUD widget these tests need: it supplies the target of the
        // stat fly-in.
        hud._userStats = &ui_tests::AddStatsPanel(hudObject);
        ctrl._screens = {engine::Handle<ui::AUIScr>(&start), engine::Handle<ui::AUIScr>(&hud)};

        engine::GameObject& placed = engine.Instantiate(*root);
        controller = placed.GetComponent<ui::UICtrl>();
        screen = placed.GetChild(0).GetComponent<ui::UIStartToPlayScr>();
        // Child 1 of the root is the HUD, and its only child is the stats panel. The flying copy
        // of a bought item is counted among this object's children.
        stats = &placed.GetChild(1).GetChild(0);
        // Plays the scene's part: the controller's listeners receive what the start screen asks of
        // the scene.
        controller->AddEventListener(Selvane::ChangedEventHandler::From(
            [this](Selvane::Observable*, const Selvane::ERespond& respond) {
                const auto& pack = engine::As<Pack>(respond.Data());
                EXPECT_EQ(pack.At<UIScrType>(0), UIScrType::StartToPlay);
                // The request arrives as a pack of the sender's id and an array, with the request
                // itself as the array's first element.
                const auto& commands = pack.At<engine::ObjectArray>(1);
                requests.push_back(engine::As<StartScreenRequest>(commands.at(0)));
                // Runs inside the dispatch, after the request is recorded, so a test can look at
                // the world at the very moment the scene is told.
                if (onRequest)
                    onRequest();
            }));
        Selvane::GameStream<StreamEventType>::AddEventListener(
            StreamEventType::Global_PostData_UI,
            Selvane::EventCallback::From([this](const Selvane::BaseEvent& e) {
                const auto& pack = engine::As<Pack>(Selvane::AsStreamEvent(e).Data());
                const auto id = pack.At<UIScrType>(0);
                // Posts to the two placed screens are left out, since Open and Post send through
                // the same stream and would otherwise fill the list.
                if (id != UIScrType::StartToPlay && id != UIScrType::Game)
                    posts.push_back(pack);
            }));
    }

    static void Post(std::vector<engine::Boxed> parameters) {
        // The target id goes first: Post({SetStatCostAmpl, 1.5f}) dispatches (StartToPlay,
        // SetStatCostAmpl, 1.5f).
        parameters.insert(parameters.begin(), UIScrType::StartToPlay);
        Selvane::GameStream<StreamEventType>::DispatchEvent(StreamEventType::Global_PostData_UI,
                                                            Pack(std::move(parameters)));
    }
    // Shows the screen with a command it ignores, as the scene's first setup post does.
    static void Open() { Post({Command::UpdateLevelIndex}); }

    // Takes a pointer to the field rather than a widget, so a table can name the field and have it
    // looked up on the placed screen. T must be the type the constructor put there, or a base of
    // it.
    template <class T> T& Widget(engine::Handle<engine::Component> ui::UIStartToPlayScr::*field) {
        return *dynamic_cast<T*>((screen->*field).Get());
    }
    // Fits the widgets built on FakeChannel. The wallet and the loading overlay are plain
    // BaseComponents and cannot be reached this way.
    FakeChannel& Channel(engine::Handle<engine::Component> ui::UIStartToPlayScr::*field) {
        return Widget<FakeChannel>(field);
    }
    // Delivery is immediate: outside season mode the run is already granted or refused when this
    // returns, while in season mode it may still wait for the backend.
    void Tap() {
        Widget<FakeChannel>(&ui::UIStartToPlayScr::_tapCatcherBtn).Send(StreamEventType::Process_Start);
    }
    std::vector<UIScrType> PostedIds() const {
        std::vector<UIScrType> ids;
        for (const Pack& pack : posts)
            ids.push_back(pack.At<UIScrType>(0));
        return ids;
    }
    bool Shown() const { return screen->gameObject().activeSelf(); }
    bool LoadingShown() const { return screen->loading->gameObject().activeSelf(); }
    // Publishes statistics as if the backend had sent them. The energy is what season mode plays
    // with, and leaving last_chest unset is one of the conditions for the bonus chest to be due.
    void SetStats(std::int32_t energy, bool lastChest) {
        net::SecureGetStatsResponse response;
        response.result.emplace();
        response.result->runner_energy = energy;
        if (lastChest)
            response.result->last_chest = net::TimeStamp{100, 0};
        net::ConnectionService::Instance().UpdateStatsResponse(response);
    }

    ui::UICtrl* controller = nullptr;
    ui::UIStartToPlayScr* screen = nullptr;
    engine::GameObject* stats = nullptr;
    std::vector<StartScreenRequest> requests;
    std::vector<Pack> posts;
    std::function<void()> onRequest;
};

using Field = engine::Handle<engine::Component> ui::UIStartToPlayScr::*;

TEST_F(StartToPlayTest, RoutesEachWidgetsRequestToItsScreen) {
    Open();
    // A std::string and not a literal, because the payload is read back below as std::string.
    const std::string chest = "chest-7";
    struct Case {
        const char* name;
        Field widget;
        StreamEventType kind;
        engine::Boxed data;
        std::vector<UIScrType> posted;
    };
    // Each row sends one event from one widget and lists the screens that must get a post; an
    // empty list means the event is dropped. Settings is recognised by the event kind alone and
    // carries no data. The other widgets need both the Global_PostData_UI kind and a command that
    // the screen knows from that widget, so the rows also cover a wrong kind and an unexpected
    // command.
    const std::vector<Case> cases = {
        {"settings",
         &ui::UIStartToPlayScr::_settings_launcher,
         StreamEventType::Process_Start,
         {},
         {UIScrType::Settings}},
        {"settings, other kind",
         &ui::UIStartToPlayScr::_settings_launcher,
         StreamEventType::PostData,
         {},
         {}},
        {"chest info",
         &ui::UIStartToPlayScr::_chestSlotsComponent,
         StreamEventType::Global_PostData_UI,
         Pack::Of(Command::ShowChestInfo, Pack::Of(chest, std::int32_t{2})),
         {UIScrType::ChestInfo}},
        {"chest reward",
         &ui::UIStartToPlayScr::_chestSlotsComponent,
         StreamEventType::Global_PostData_UI,
         Pack::Of(Command::ShowChestReward, Pack::Of(chest)),
         {UIScrType::ChestReward}},
        {"slots, other command",
         &ui::UIStartToPlayScr::_chestSlotsComponent,
         StreamEventType::Global_PostData_UI,
         Pack::Of(Command::ShowChestTooltip),
         {}},
        {"chest hint",
         &ui::UIStartToPlayScr::_counterComponent,
         StreamEventType::Global_PostData_UI,
         Pack::Of(Command::ShowChestTooltip),
         {UIScrType::ChestsHint}},
        {"chest error",
         &ui::UIStartToPlayScr::_counterComponent,
         StreamEventType::Global_PostData_UI,
         Pack::Of(Command::ShowGetChestErrorPopup),
         {UIScrType::GetChestError}},
        {"ultimate chest",
         &ui::UIStartToPlayScr::_ultimateChestCounter,
         StreamEventType::Global_PostData_UI,
         Pack::Of(Command::ShowUltimateChestTooltip),
         {UIScrType::UltimateChestPopup}},
        {"lottery",
         &ui::UIStartToPlayScr::_lotteryPanelComponent,
         StreamEventType::Global_PostData_UI,
         Pack::Of(Command::ShowLotteryTooltip),
         {UIScrType::LotteryInfo}},
        {"buy energy",
         &ui::UIStartToPlayScr::_energyBar,
         StreamEventType::Global_PostData_UI,
         Pack::Of(Command::ShowBuyEnergyPopup),
         {UIScrType::BuyEnergy}},
        {"energy, other kind",
         &ui::UIStartToPlayScr::_energyBar,
         StreamEventType::PostData,
         Pack::Of(Command::ShowBuyEnergyPopup),
         {}},
    };
    for (const Case& c : cases) {
        posts.clear();
        Channel(c.widget).Send(c.kind, c.data);
        EXPECT_EQ(PostedIds(), c.posted) << c.name;
    }
    // Opening another screen is settled over the stream alone; the scene is not asked.
    EXPECT_TRUE(requests.empty());

    // The details travel on: chest information as a new pack of the same values, the error with
    // its command.
    posts.clear();
    Channel(&ui::UIStartToPlayScr::_chestSlotsComponent)
        .Send(StreamEventType::Global_PostData_UI,
              Pack::Of(Command::ShowChestInfo, Pack::Of(chest, std::int32_t{2})));
    Channel(&ui::UIStartToPlayScr::_counterComponent)
        .Send(StreamEventType::Global_PostData_UI, Pack::Of(Command::ShowGetChestErrorPopup));
    ASSERT_EQ(posts.size(), 2u);
    // Element 0 is the target screen. The chest information follows without its command, as a
    // nested pack, whereas the error post carries the command itself in that place.
    const auto& info = posts[0].At<Pack>(1);
    EXPECT_EQ(info.At<std::string>(0), chest);
    EXPECT_EQ(info.At<std::int32_t>(1), 2);
    EXPECT_EQ(posts[1].At<Command>(1), Command::ShowGetChestErrorPopup);
}

TEST_F(StartToPlayTest, SignInButtonsSwitchSeasonModeThroughTheScene) {
    Open();
    Channel(&ui::UIStartToPlayScr::_uiAuth)
        .Send(StreamEventType::PostData, Pack::Of(ui::GameModeSwitch::SwitchToSeasonMode));
    Channel(&ui::UIStartToPlayScr::_slotsUIAuth)
        .Send(StreamEventType::PostData, Pack::Of(ui::GameModeSwitch::SwitchToSimpleMode));
    // A sign-in widget's event of another kind is no mode switch, so the list below stays at two
    // entries.
    Channel(&ui::UIStartToPlayScr::_uiAuth).Send(StreamEventType::Process_Start);
    EXPECT_EQ(requests, (std::vector<StartScreenRequest>{StartScreenRequest::Season_activate,
                                                         StartScreenRequest::Season_deactivate}));
}

TEST_F(StartToPlayTest, RepeatedUpdatesListenOnceAndAHiddenScreenListensToNothing) {
    // Each post runs the screen's update again, so listeners added without a check would pile up
    // to ten per widget.
    for (int i = 0; i < 10; ++i)
        Open();
    for (Field field :
         {&ui::UIStartToPlayScr::_tapCatcherBtn, &ui::UIStartToPlayScr::_statsPurchaser,
          &ui::UIStartToPlayScr::_settings_launcher, &ui::UIStartToPlayScr::_counterComponent,
          &ui::UIStartToPlayScr::_chestSlotsComponent, &ui::UIStartToPlayScr::_ultimateChestCounter,
          &ui::UIStartToPlayScr::_lotteryPanelComponent, &ui::UIStartToPlayScr::_energyBar})
        EXPECT_EQ(Channel(field).ListenerCount(), 1u);
    // Checks the same by effect: one event from the widget gives one post, not ten.
    Channel(&ui::UIStartToPlayScr::_settings_launcher).Send(StreamEventType::Process_Start);
    EXPECT_EQ(posts.size(), 1u);

    // Init hides the screen and ends its listening. The event and the tap that follow must leave
    // the one earlier post as it is and add no request.
    screen->Init({});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Channel(&ui::UIStartToPlayScr::_settings_launcher).ListenerCount(), 0u);
    Channel(&ui::UIStartToPlayScr::_settings_launcher).Send(StreamEventType::Process_Start);
    Tap();
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_TRUE(requests.empty());
}

TEST_F(StartToPlayTest, GrantedTapHidesTheScreenAndBeginsTheRun) {
    Open();
    // The starting point for the count below: outside season mode the energy is full, and one
    // granted run takes exactly one unit.
    EXPECT_EQ(EnergyManager::Instance().CurrentEnergy(), EnergyManager::kMaxEnergy);
    Tap();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(LoadingShown());
    // The overlay is closed again by now, because the answer came within the tap. The spinner's
    // tween is the trace that shows it was opened.
    EXPECT_TRUE(screen->HasSpinnerTween());
    EXPECT_EQ(requests, std::vector<StartScreenRequest>{StartScreenRequest::TutorialPass});
    EXPECT_EQ(EnergyManager::Instance().CurrentEnergy(), EnergyManager::kMaxEnergy - 1);
    // Once the run is granted the catcher has no listener left, so another tap cannot ask for a
    // second run.
    EXPECT_EQ(Channel(&ui::UIStartToPlayScr::_tapCatcherBtn).ListenerCount(), 0u);
    EXPECT_FALSE(screen->_infoLine->gameObject().activeSelf());
}

TEST_F(StartToPlayTest, TapsOfOtherKindsOrCatchersAreIgnored) {
    Open();
    auto& catcher = Widget<ui_tests::FakeTapCatcher>(&ui::UIStartToPlayScr::_tapCatcherBtn);
    // The two conditions are tried one at a time: here the tap target is right and the kind wrong,
    // and below the kind is right and the target another one.
    catcher.Send(StreamEventType::Process_End_Finish);
    catcher.type = static_cast<ui::TapTargetType>(1);
    catcher.Send(StreamEventType::Process_Start);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(requests.empty());
    // Unspent energy shows that neither event got as far as the energy manager.
    EXPECT_EQ(EnergyManager::Instance().CurrentEnergy(), EnergyManager::kMaxEnergy);
}

TEST_F(StartToPlayTest, RefusedTapOutsideSeasonModeOnlyHidesTheOverlay) {
    // Spends the whole stock directly at the manager, one unit per granted run, with no callbacks.
    // The long cooldown keeps it at zero for the tap.
    for (int i = 0; i < EnergyManager::kMaxEnergy; ++i)
        EnergyManager::Instance().RequestRun(nullptr, nullptr);
    Open();
    Tap();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(LoadingShown());
    // As with a granted tap, the tween shows that the overlay was opened before the refusal closed
    // it.
    EXPECT_TRUE(screen->HasSpinnerTween());
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(posts.empty());
    // Still listening: the player may tap again.
    EXPECT_EQ(Channel(&ui::UIStartToPlayScr::_tapCatcherBtn).ListenerCount(), 1u);
}

TEST_F(StartToPlayTest, RefusedTapInSeasonModeOpensTheBuyEnergyPopUp) {
    SeasonOn();
    Open();
    engine.Step(1.0 / 60.0); // the energy bar starts listening to the energy manager
    // Season energy comes from the statistics. None have been set here, so it is zero and the tap
    // must be refused.
    ASSERT_EQ(EnergyManager::Instance().CurrentEnergy(), 0);
    Tap();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(LoadingShown());
    // The whole chain ran within the tap: the manager refused the run, the energy bar heard of it
    // and asked for the pop-up, and the screen posted to the buy-energy screen.
    EXPECT_EQ(PostedIds(), std::vector<UIScrType>{UIScrType::BuyEnergy});
    EXPECT_TRUE(requests.empty());
}

TEST_F(StartToPlayTest, SeasonRunIsGrantedWhenTheBackendAccepts) {
    auto backend = std::make_shared<HeldBackend>();
    net::WebRequestHandler::SetInstance(backend);
    SeasonOn();
    // With energy above zero the tap is not refused on the spot and goes on to the backend.
    SetStats(3, true);
    Open();
    Tap();
    // Unlike outside season mode, the overlay stays open while the attempt waits, and the scene
    // hears nothing until it is accepted.
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(requests.empty());
    // One of the three units is used up, so the backend reports two left.
    backend->Accept(2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(requests, std::vector<StartScreenRequest>{StartScreenRequest::TutorialPass});
}

TEST_F(StartToPlayTest, AnAnswerAfterTheScreenIsGoneReachesNothing) {
    auto backend = std::make_shared<HeldBackend>();
    net::WebRequestHandler::SetInstance(backend);
    SeasonOn();
    SetStats(3, true);
    Open();
    Tap();
    // The backend still holds the callback of a screen that no longer exists. The fixture's screen
    // pointer must not be used from here on.
    engine.DestroyImmediate(screen->gameObject());
    backend->Accept(2);
    // The frames give any work put off by the answer a chance to run before the check.
    engine.RunFrames(2);
    EXPECT_TRUE(requests.empty());
}

TEST_F(StartToPlayTest, BoughtStatFliesToTheHudThenTheSceneHearsOfIt) {
    Open();
    auto item = engine.CreateTemplate("UpgradeItem");
    item->AddComponent<engine::RectTransform>();
    const std::size_t before = stats->ChildCount();
    std::size_t atRequest = 0;
    // Refers to locals of this test, so it is meant for requests sent while the body runs. It
    // notes how many children the stats panel has when the scene is told.
    onRequest = [&] { atRequest = stats->ChildCount(); };
    auto& purchaser = Widget<ui_tests::FakePurchaser>(&ui::UIStartToPlayScr::_statsPurchaser);
    purchaser.Send(StreamEventType::Process_End_Finish,
                   Pack::Of(run::StatKind::Health, engine::Handle<engine::GameObject>(item.get())));
    // The copy of the item appears beside the stat views' host before the scene is told.
    EXPECT_EQ(atRequest, before + 1);
    EXPECT_EQ(requests, std::vector<StartScreenRequest>{StartScreenRequest::OnStatPurchased});
    // The lottery panel is refreshed once by the purchase.
    EXPECT_EQ(Widget<ui_tests::FakeLottery>(&ui::UIStartToPlayScr::_lotteryPanelComponent).updates, 1);
    // Long enough for the flight to end, after which the copy is gone and the count is back where
    // it started.
    engine.RunFrames(60);
    EXPECT_EQ(stats->ChildCount(), before);

    // An empty template still asks and passes on: nothing flies.
    requests.clear();
    purchaser.Send(StreamEventType::Process_End_Finish, Pack::Of(run::StatKind::Power, engine::Boxed{}));
    // The second request overwrote the noted count. It equals the original one, so no copy was
    // made.
    EXPECT_EQ(atRequest, before);
    EXPECT_EQ(requests, std::vector<StartScreenRequest>{StartScreenRequest::OnStatPurchased});
}

TEST_F(StartToPlayTest, SeasonWidgetsFollowTheSeasonFlag) {
    Open();
    for (Field field :
         {&ui::UIStartToPlayScr::_ultimateChestCounter, &ui::UIStartToPlayScr::_lotteryPanelComponent,
          &ui::UIStartToPlayScr::_counterComponent})
        EXPECT_FALSE((screen->*field)->gameObject().activeSelf());
    EXPECT_FALSE(screen->_wallet->gameObject().activeSelf());
    SeasonOn();
    // Posted again after the flag changes, because the widgets are checked in the state an update
    // leaves them in.
    Open();
    for (Field field :
         {&ui::UIStartToPlayScr::_ultimateChestCounter, &ui::UIStartToPlayScr::_lotteryPanelComponent,
          &ui::UIStartToPlayScr::_counterComponent})
        EXPECT_TRUE((screen->*field)->gameObject().activeSelf());
    EXPECT_TRUE(screen->_wallet->gameObject().activeSelf());
}

TEST_F(StartToPlayTest, BonusChestIsOfferedOnEveryUpdateWhileDue) {
    Open();
    EXPECT_TRUE(posts.empty()); // no statistics yet
    SetStats(5, false);
    Open();
    EXPECT_TRUE(posts.empty()); // no boss defeated yet
    // The last missing condition. The chest is due when statistics exist, they show no last chest
    // and at least one boss has been defeated; the earlier steps lack one of these each.
    Record().SetCF_BossDeathCount(1);
    Open();
    Open();
    // Two updates give two posts: the screen does not remember that it has already offered the
    // chest.
    EXPECT_EQ(PostedIds(), (std::vector<UIScrType>{UIScrType::BonusChest, UIScrType::BonusChest}));
    posts.clear();
    SetStats(5, true);
    Open();
    EXPECT_TRUE(posts.empty());
}

TEST_F(StartToPlayTest, SeasonPopUpIsOfferedByLevelAndDensity) {
    // The rows fit one rule: the level is above 1, the density is above 0, and level - 1 is a
    // multiple of the density. With density 3, levels 4, 7 and 10 give 3, 6 and 9 and are offered,
    // while level 5 gives 4 and is not. Level 1 gives 0, a multiple of anything, and is still left
    // out.
    struct Case {
        std::int32_t level;
        std::int32_t density;
        bool offered;
    };
    // A density of 0 or below never offers the pop-up.
    const Case cases[] = {{1, 1, false}, {2, 1, true},  {3, 1, true},  {4, 3, true},   {5, 3, false},
                          {7, 3, true},  {10, 3, true}, {4, 0, false}, {4, -3, false}, {0, 1, false}};
    auto& popup = Channel(&ui::UIStartToPlayScr::_start_popup);
    for (const Case& c : cases) {
        // All rows share one pop-up, so it is hidden first; otherwise an earlier offer would still
        // be visible.
        popup.gameObject().SetActive(false);
        // The level and the density are the fourth and fifth values of the nested pack.
        Post({Command::InitSeasonSwitcherData,
              Pack::Of(std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, c.level, c.density)});
        EXPECT_EQ(popup.gameObject().activeSelf(), c.offered) << c.level << " / " << c.density;
        EXPECT_EQ(popup.ListenerCount(), c.offered ? 1u : 0u) << c.level << " / " << c.density;
        // Closes an offered pop-up, which also ends the screen's listening. Without this the row
        // for level 5 would still count the listener left by level 4.
        popup.Send(StreamEventType::Process_End_Finish);
    }
}

TEST_F(StartToPlayTest, SeasonPopUpAnswersOncePerOpening) {
    auto& popup = Channel(&ui::UIStartToPlayScr::_start_popup);
    // Level 4 with density 3 is one of the offered cases above, so the pop-up is open and listened
    // to.
    Post(
        {Command::InitSeasonSwitcherData, Pack::Of(std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, 4, 3)});
    popup.Send(StreamEventType::Process_Start);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    // The fake can send even while hidden. The listener went with the first answer, so this one
    // adds no second request.
    popup.Send(StreamEventType::Process_Start);
    EXPECT_EQ(requests, std::vector<StartScreenRequest>{StartScreenRequest::Season_activate});
}

TEST_F(StartToPlayTest, OwnCommandsReachThePurchaserAndTheChestScreens) {
    // The command's operand is handed to the purchaser, whose fake records each value it is
    // initialised with.
    Post({Command::SetStatCostAmpl, 1.5f});
    EXPECT_EQ(Widget<ui_tests::FakePurchaser>(&ui::UIStartToPlayScr::_statsPurchaser).inits,
              std::vector<float>{1.5f});
    Post({Command::HideStatsPurchaser});
    EXPECT_FALSE(screen->_statsPurchaser->gameObject().activeSelf());
    // The two failures share one screen, which can tell them apart by the command that travels as
    // the second element.
    Post({Command::ShowOpenChestErrorPopup});
    Post({Command::ShowNotHaveVeradivazePopup});
    Post({Command::ShowChestReward, Pack::Of(engine::Boxed{})});
    ASSERT_EQ(PostedIds(), (std::vector<UIScrType>{UIScrType::GetChestError, UIScrType::GetChestError,
                                                   UIScrType::ChestReward}));
    EXPECT_EQ(posts[0].At<Command>(1), Command::ShowOpenChestErrorPopup);
    EXPECT_EQ(posts[1].At<Command>(1), Command::ShowNotHaveVeradivazePopup);
    // A reward with an empty value is still posted, and the value arrives empty inside its pack.
    EXPECT_FALSE(posts[2].At<Pack>(1)[0].has_value());
}

} // namespace
