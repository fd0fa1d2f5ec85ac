// The start-to-play and HUD screens of the game scene with the widgets content gives them: each
// field holds its real widget (no kit piece left standing in for one), the season start pop-up
// opens on the levels its interval picks and answers both of its buttons once, the lottery panel
// follows season mode and refreshes its progress after a stat purchase, a press on the tap
// catcher begins the run, every screen it opens is routed, and the buy-energy screen hands over
// to the cross-promotion screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/StatKind.h"
#include "content/Content.h"
#include "content/scenes/GameScene.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "data/economy/EnergyManager.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/chests/ui/UIChestCounterComponent.h"
#include "meta/chests/ui/UIChestSlotsComponent.h"
#include "meta/lottery/UILotteryPanelComponent.h"
#include "meta/promo/UIGameSuggestionScreen.h"
#include "meta/seasons/SeasonStartPopup.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/LotteryConfig.h"
#include "ui/account/SettingsLauncher.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/control/StartScreenRequest.h"
#include "ui/control/UICtrl.h"
#include "ui/energy/UIBuyEnergyScreen.h"
#include "ui/energy/UIEnergyBar.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/UIGameScr.h"
#include "ui/screens/UIStartToPlayScr.h"
#include "ui/stats/StatsPurchaserCtrl.h"
#include "ui/stats/UIUserStats.h"
#include "ui/widgets/UIAuth.h"
#include "ui/widgets/UIInfoLine.h"
#include "ui/widgets/UIMoney.h"
#include "ui/widgets/UIPointerDownBtn.h"
#include "ui/widgets/UIUltimateChestCounter.h"

namespace {

using Command = ui::StartScreenCommand;
using Selvane::Pack;
using Selvane::StreamEventType;
using ui::StartScreenRequest;
using ui::UIScrType;

// An active lottery of one prize with thresholds at 5, 10 and 20 rewarded points, in its first
// draw period (about 63 years from the epoch).
const char* kLottery =
    R"({"IsActive":true,"ApplyPoints":{"Points":[{"Text":"{0} to go","Count":5},{"Text":"{0} more",)"
    R"("Count":10},{"Text":"last {0}","Count":20}],"ApplyText":"You are in"},"Timer":{"StartTimestamp":0,)"
    R"("Duration":2000000000},"Rewards":[{"PlaceRange":{"From":1,"To":1},"Reward":100}],)"
    R"("ShowOnboarding":false,"WithdrawLink":"https://example.org/w","ResultsLink":"https://example.org/r"})";

// Replaces the whole recent stats response of the connection service with one that carries nothing
// but this score. The service is a singleton, so the value outlives the test's world until the
// next call overwrites it.
void SetRewardedScore(std::int32_t score) {
    net::SecureGetStatsResponse response;
    // The result starts out empty and has to be created before the score can be written into it.
    response.result.emplace();
    response.result->rewarded_score = score;
    net::ConnectionService::Instance().recentStatResponse = response;
}

// A running game scene that also records what the start screen asks for. The listener attached in
// the constructor captures this, so a world has to stay where it was built: do not copy or move
// it.
struct StartScreenWorld {
    explicit StartScreenWorld(bool seasonMode = false) {
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        store.Init();
        // Season mode is set after Init, which prepares Data, and before the scene loads, so the
        // screens find the chosen mode from their first frame on.
        store.Data->SetSeason_isSwitchedOn(seasonMode);
        content::RegisterAll(engine);
        engine.System<engine::SceneManager>().LoadScene(content::kGameSceneName);
        engine.Step(1.0 / 60.0);
        controller = engine.FindFirstObjectByType<ui::UICtrl>();
        EXPECT_NE(controller, nullptr);
        // FindScreen returns the base screen type, so each cast also proves that the route leads
        // to the right class. A wrong or absent screen leaves the pointer null and is reported
        // below.
        start = dynamic_cast<ui::UIStartToPlayScr*>(controller->FindScreen(UIScrType::StartToPlay));
        hud = dynamic_cast<ui::UIGameScr*>(controller->FindScreen(UIScrType::Game));
        EXPECT_NE(start, nullptr);
        EXPECT_NE(hud, nullptr);
        controller->AddEventListener(
            Selvane::ChangedEventHandler::From([this](Selvane::Observable*, const Selvane::ERespond& respond) {
                // The enum type is tested first and the || stops there for foreign events, so Kind
                // is read only for a respond that really carries a StreamEventType.
                if (!respond.EnumType().Is<StreamEventType>() ||
                    respond.Kind<StreamEventType>() != StreamEventType::PostData)
                    return;
                // Entry 0 of the pack is the screen the message is about, and entry 1 is an array
                // whose first element is the request. Messages about other screens are ignored, so
                // requests holds the start screen's own in the order they were sent.
                const auto& pack = engine::As<Pack>(respond.Data());
                if (pack.At<UIScrType>(0) == UIScrType::StartToPlay)
                    requests.push_back(engine::As<StartScreenRequest>(pack.At<engine::ObjectArray>(1).at(0)));
            }));
    }
    // Static because the stream is global: the message reaches the scene through its subscription,
    // so a world must be alive when this is called.
    static void Post(std::vector<engine::Boxed> parameters) {
        Selvane::GameStream<StreamEventType>::DispatchEvent(StreamEventType::Global_PostData_UI,
                                                            Pack(std::move(parameters)));
    }
    // Offers the season pop-up for a level. The first three entries of the inner pack stay fixed,
    // so the level index and the interval are the only inputs that differ between calls.
    static void OfferSeason(std::int32_t levelIndex, std::int32_t interval) {
        Post({UIScrType::StartToPlay, Command::InitSeasonSwitcherData,
              Pack(std::vector<engine::Boxed>{false, std::int32_t{0}, std::int32_t{0}, levelIndex, interval})});
    }
    // Dereferences the cast directly, so it may be used only where the field holds the real
    // pop-up, which the first test below establishes.
    meta::SeasonStartPopup& Popup() { return *dynamic_cast<meta::SeasonStartPopup*>(start->_start_popup.Get()); }
    meta::UILotteryPanelComponent& Lottery() {
        return *dynamic_cast<meta::UILotteryPanelComponent*>(start->_lotteryPanelComponent.Get());
    }

    engine::Engine engine;
    ui::UICtrl* controller = nullptr;
    ui::UIStartToPlayScr* start = nullptr;
    ui::UIGameScr* hud = nullptr;
    // Filled by the listener during dispatch. The tests compare the whole vector, which catches
    // repeated and unexpected requests as well as absent ones.
    std::vector<StartScreenRequest> requests;
};

// False both for an empty field and for a component of another type, since the cast yields null in
// either case.
template <class T> bool Holds(const engine::Handle<engine::Component>& field) {
    return dynamic_cast<T*>(field.Get()) != nullptr;
}

TEST(StartToPlayWidgets, EveryScreenFieldHoldsItsRealWidgetAndTheSceneLoadsCleanly) {
    // Captured ahead of the world so that errors from loading the scene are counted in the final
    // check.
    engine::LogCapture log;
    StartScreenWorld world;
    // The EXPECT checks in the world's constructor report a null screen but let the test go on, so
    // it is stopped here before the pointers are dereferenced.
    ASSERT_NE(world.start, nullptr);
    ASSERT_NE(world.hud, nullptr);
    const ui::UIStartToPlayScr& start = *world.start;
    EXPECT_TRUE(Holds<ui::UIPointerDownBtn>(start._tapCatcherBtn));
    EXPECT_TRUE(Holds<ui::UIInfoLine>(start._infoLine));
    EXPECT_TRUE(Holds<ui::StatsPurchaserCtrl>(start._statsPurchaser));
    EXPECT_TRUE(Holds<ui::account::SettingsLauncher>(start._settings_launcher));
    EXPECT_TRUE(Holds<ui::UIAuth>(start._uiAuth));
    EXPECT_TRUE(Holds<ui::UIAuth>(start._slotsUIAuth));
    // Both fields pass the type check even if they point at one and the same widget, so their
    // being separate objects is tested on its own.
    EXPECT_NE(start._uiAuth.Get(), start._slotsUIAuth.Get());
    EXPECT_TRUE(Holds<meta::chests::UIChestCounterComponent>(start._counterComponent));
    EXPECT_TRUE(Holds<meta::chests::UIChestSlotsComponent>(start._chestSlotsComponent));
    EXPECT_TRUE(Holds<meta::SeasonStartPopup>(start._start_popup));
    EXPECT_TRUE(Holds<ui::UIUltimateChestCounter>(start._ultimateChestCounter));
    EXPECT_TRUE(Holds<meta::UILotteryPanelComponent>(start._lotteryPanelComponent));
    EXPECT_TRUE(Holds<ui::UIEnergyBar>(start._energyBar));
    // For these two fields it is enough that something is set; their type is not pinned.
    EXPECT_NE(start._wallet.Get(), nullptr);
    EXPECT_NE(start.loading.Get(), nullptr);
    // The screen reaches them through the interfaces it calls.
    EXPECT_NE(ui::PartAs<ui::ITapTarget>(start._tapCatcherBtn), nullptr);
    EXPECT_NE(ui::PartAs<ui::IInfoLine>(start._infoLine), nullptr);
    EXPECT_NE(ui::PartAs<ui::ILotteryPanel>(start._lotteryPanelComponent), nullptr);
    EXPECT_NE(ui::PartAs<Selvane::Observable>(start._start_popup), nullptr);
    // The widgets sit inside their screen, so hiding the screen hides them.
    for (const auto* field : {&start._start_popup, &start._lotteryPanelComponent, &start._ultimateChestCounter,
                              &start._uiAuth, &start._tapCatcherBtn})
        EXPECT_EQ(&field->Get()->transform().parent()->gameObject(), &start.gameObject());

    const ui::UIGameScr& hud = *world.hud;
    EXPECT_TRUE(Holds<ui::UIInfoLine>(hud._infoLine));
    EXPECT_TRUE(Holds<ui::UIUserStats>(hud._userStats));
    EXPECT_TRUE(Holds<ui::UIMoney>(hud._moneyTracker));
    EXPECT_NE(ui::PartAs<ui::IMoneyTracker>(hud._moneyTracker), nullptr);

    // The first message brings the start screen up and the second gives the HUD's info line its
    // text. Both have to be sent before the frames below are run.
    StartScreenWorld::Post({UIScrType::StartToPlay, Command::HideStatsPurchaser});
    StartScreenWorld::Post({UIScrType::Game, Command::ShowInfo, std::string("Collect the coins")});
    world.engine.RunFrames(3);
    EXPECT_TRUE(start.gameObject().activeSelf());
    // The label is a Text on the same object as the info line component, so the posted string can
    // be read back without knowing the widget's insides.
    const auto* line = hud._infoLine.Get()->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "Collect the coins");
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

TEST(StartToPlayWidgets, APressOnTheTapCatcherBeginsTheRunOnceEnergyGrantsIt) {
    // World, config, energy manager, log: the cooldown is published before the manager
    // initialises, and the capture starts last so that it covers the press and not the
    // preparation.
    StartScreenWorld world;
    // Remote values are given as strings, even for a number.
    net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"local_energy_cooldown", "3600"}});
    DudirIvazidazi::Managers::EnergyManager::Instance().Init();
    engine::LogCapture log;
    StartScreenWorld::Post({UIScrType::StartToPlay, Command::HideStatsPurchaser});
    world.engine.RunFrames(1);
    // The press makes sense only on a visible screen, so the test stops here if the message did
    // not bring it up.
    ASSERT_TRUE(world.start->gameObject().activeSelf());
    // Only the pointer-down event is sent, with no release or click after it: the run has to begin
    // on the press itself.
    world.engine.System<engine::EventSystem>().PointerDown(world.start->_tapCatcherBtn.Get()->gameObject());
    world.engine.RunFrames(1);
    // Comparing the whole vector demands exactly one request, so a press that is answered twice
    // fails as well.
    EXPECT_EQ(world.requests, (std::vector<StartScreenRequest>{StartScreenRequest::TutorialPass}));
    EXPECT_FALSE(world.start->gameObject().activeSelf());
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

TEST(StartToPlayWidgets, EveryScreenTheStartScreenOpensIsRouted) {
    StartScreenWorld world;
    // These screens are looked up and not opened. A type without a route gives null, and its name
    // is printed so that the failing one can be told from the rest.
    for (UIScrType type : {UIScrType::Settings, UIScrType::ChestInfo, UIScrType::ChestReward, UIScrType::ChestsHint,
                           UIScrType::GetChestError, UIScrType::UltimateChestPopup, UIScrType::LotteryInfo,
                           UIScrType::BuyEnergy, UIScrType::BonusChest, UIScrType::GameSuggestion})
        EXPECT_NE(world.controller->FindScreen(type), nullptr) << engine::EnumToText(type);
}

TEST(StartToPlayWidgets, TheBuyEnergyScreenHandsOverToTheCrossPromotionScreen) {
    StartScreenWorld world;
    net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"local_energy_cooldown", "3600"}});
    DudirIvazidazi::Managers::EnergyManager::Instance().Init();
    // Kept as the base type because the test needs just its active state; the cast below confirms
    // the class.
    ui::AUIScr* promo = world.controller->FindScreen(UIScrType::GameSuggestion);
    auto* buyEnergy = dynamic_cast<ui::UIBuyEnergyScreen*>(world.controller->FindScreen(UIScrType::BuyEnergy));
    ASSERT_NE(dynamic_cast<meta::UIGameSuggestionScreen*>(promo), nullptr);
    ASSERT_NE(buyEnergy, nullptr);
    EXPECT_FALSE(promo->gameObject().activeSelf());
    // Outside season mode energy is not for sale: the screen steps aside for the promotion.
    ASSERT_FALSE(DudirIvazidazi::Managers::EnergyManager::Instance().IsAllowToBuyEnergy());
    engine::LogCapture log; // no promotion is published in this engine
    // The message names the screen and carries no command, which is enough to open it.
    StartScreenWorld::Post({UIScrType::BuyEnergy});
    world.engine.RunFrames(1);
    // One frame must be enough for the whole handover: the buy-energy screen has closed itself and
    // the promotion, inactive before the message, is up.
    EXPECT_FALSE(buyEnergy->gameObject().activeSelf());
    EXPECT_TRUE(promo->gameObject().activeSelf());
    // Two further frames run with the promotion screen open. Nothing is checked after them; they
    // just have to pass.
    world.engine.RunFrames(2);
}

TEST(StartToPlayWidgets, TheSeasonPopupOpensOnTheLevelsItsIntervalPicks) {
    // One offer and whether the pop-up is expected to open for it.
    struct Case {
        std::int32_t level;
        std::int32_t interval;
        bool shown;
    };
    // The expected values fit this rule: the level is above 1, the interval is positive, and level
    // - 1 is a multiple of it. For interval 3, level 4 gives 3 and level 7 gives 6, both shown,
    // while level 5 gives 4 and is not. Level 1 gives 0 and still stays closed. Intervals 0 and -2
    // open nothing.
    for (const Case& c : {Case{4, 3, true}, Case{7, 3, true}, Case{5, 3, false}, Case{1, 1, false},
                          Case{2, 1, true}, Case{3, 0, false}, Case{3, -2, false}}) {
        // A new world for each case, so a pop-up opened by one offer cannot be mistaken for the
        // answer to the next.
        StartScreenWorld world;
        world.OfferSeason(c.level, c.interval);
        world.engine.RunFrames(1);
        EXPECT_EQ(world.Popup().gameObject().activeSelf(), c.shown) << c.level << " / " << c.interval;
        // Showing the pop-up must not ask for anything by itself; requests come from its buttons.
        EXPECT_TRUE(world.requests.empty());
    }
}

TEST(StartToPlayWidgets, TheSeasonPopupAnswersEachButtonOncePerOpening) {
    StartScreenWorld world;
    // Level 4 with interval 3 is one of the offers that open the pop-up.
    world.OfferSeason(4, 3);
    world.engine.RunFrames(1);
    ASSERT_TRUE(world.Popup().gameObject().activeSelf());
    ASSERT_NE(world.Popup()._close_btn.Get(), nullptr);
    // Closing hides the pop-up at once, with no frame in between, and leaves the list of requests
    // empty.
    world.Popup()._close_btn->Press();
    EXPECT_FALSE(world.Popup().gameObject().activeSelf());
    EXPECT_TRUE(world.requests.empty()) << "closing switches no mode";

    // A second offer at the next matching level, 7, shows that closing the pop-up once does not
    // keep it from opening again.
    world.OfferSeason(7, 3);
    world.engine.RunFrames(1);
    ASSERT_TRUE(world.Popup().gameObject().activeSelf());
    world.Popup()._start_btn->Press();
    EXPECT_FALSE(world.Popup().gameObject().activeSelf());
    // The list holds this one entry, so the earlier closing added nothing even after the fact.
    EXPECT_EQ(world.requests, (std::vector<StartScreenRequest>{StartScreenRequest::Season_activate}));
    // A respond after the opening is answered reaches nobody.
    world.Popup().DispatchEvent(Selvane::ERespond(StreamEventType::Process_Start, engine::Boxed()));
    EXPECT_EQ(world.requests.size(), 1u);
}

TEST(StartToPlayWidgets, TheLotteryPanelFollowsSeasonModeAndRefreshesAfterAPurchase) {
    // Publishes the lottery config and a score of 5, which exactly meets the first of the
    // thresholds 5, 10 and 20. Both go into singletons, so each world below calls this for itself
    // after it is built.
    const auto publish = [] {
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{net::LotteryConfig::Key, kLottery}});
        SetRewardedScore(5);
    };
    {
        // The inner scope destroys this world before the next is built, so two scenes never listen
        // to the global stream at the same time.
        StartScreenWorld world(false);
        publish();
        StartScreenWorld::Post({UIScrType::StartToPlay, Command::HideStatsPurchaser});
        world.engine.RunFrames(1);
        // The lottery is published and active here too, so season mode is the one thing that keeps
        // the panel hidden.
        EXPECT_FALSE(world.Lottery().gameObject().activeSelf()) << "hidden outside season mode";
    }
    StartScreenWorld world(true);
    publish();
    engine::LogCapture log;
    // Sent after publish(), so the config and the score are in place when the screen updates its
    // panel.
    StartScreenWorld::Post({UIScrType::StartToPlay, Command::HideStatsPurchaser});
    world.engine.RunFrames(2);
    meta::UILotteryPanelComponent& panel = world.Lottery();
    // Asks about the whole chain of parents: the panel counts as shown only if the screen around
    // it is active too.
    ASSERT_TRUE(panel.gameObject().activeInHierarchy());
    ASSERT_TRUE(panel.Config().has_value());
    EXPECT_TRUE(panel.TimerRunning());
    ASSERT_NE(panel.slider.Get(), nullptr);
    // Remembered so that the check after the purchase can compare values and need not know how the
    // slider is scaled.
    const float before = panel.slider->value();

    // More rewarded points arrive; a stat bought on the screen refreshes the panel's progress.
    SetRewardedScore(15);
    // The purchaser is used as a plain event source. No button is pressed and no money is spent:
    // the test covers what the screen does once a purchase is reported.
    auto* purchaser = ui::PartAs<Selvane::Observable>(world.start->_statsPurchaser);
    ASSERT_NE(purchaser, nullptr);
    // The report carries the stat that was bought and an object handle, which is left empty here.
    purchaser->DispatchEvent(Selvane::ERespond(
        StreamEventType::Process_End_Finish,
        Pack(std::vector<engine::Boxed>{run::StatKind::Power, engine::Handle<engine::GameObject>()})));
    // Read straight after the dispatch without running a frame, so the refresh has to happen while
    // the event is being handled.
    EXPECT_GT(panel.slider->value(), before);
    // The same event must also be passed on to the controller's listeners, exactly once.
    EXPECT_EQ(world.requests, (std::vector<StartScreenRequest>{StartScreenRequest::OnStatPurchased}));

    // Leaving season mode hides the panel at the next update of the screen.
    DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->SetSeason_isSwitchedOn(false);
    StartScreenWorld::Post({UIScrType::StartToPlay, Command::HideStatsPurchaser});
    // Checked without a frame in between: the panel is hidden, and its timer stopped, while the
    // message is handled.
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(panel.TimerRunning());
    // In season mode the chest widgets beside the panel want the signed-in session the game's
    // start makes, and say so; neither the panel nor the screen reports anything.
    for (const char* quiet : {"UILotteryPanelComponent", "LotteryConfig", "UIStartToPlayScr"})
        EXPECT_EQ(log.AllText().find(quiet), std::string::npos) << quiet << "\n" << log.AllText();
}

} // namespace
