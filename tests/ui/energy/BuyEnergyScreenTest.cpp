// The buy-energy screen: what opening shows (or hands over to the game suggestion), the close
// press, and refills through the REST client against the backend stand-in over HTTPS: a paid
// refill, a refill refused for time (418), one refused for want of berries by the backend and one
// the client refuses itself, and two presses that send one refill.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EnergyWorld.h"
#include "core/events/GameStream.h"
#include "data/economy/CurrenciesManager.h"
#include "engine/log/Log.h"
#include "net/RestWebRequestHandler.h"
#include "net/WebRequestHandler.h"
#include "tests/backend/BackendTestKit.h"
#include "tests/net/RestTestDoubles.h"
#include "ui/control/UIScrType.h"
#include "ui/energy/NotEnoughPopup.h"
#include "ui/energy/UIBuyEnergyScreen.h"

namespace {

using energy_test::EnergyWorld;
using energy_test::kNow;

class BuyEnergyScreenTest : public EnergyWorld {
protected:
    BuyEnergyScreenTest() : screen(PlaceTemplate<ui::UIBuyEnergyScreen>(content::statpaths::kBuyEnergyScreen)) {
        screen.Init({});
        // Notes the id at the front of each pack posted to the UI stream, so a test can tell which
        // screen was asked for without that screen having to exist.
        Selvane::GameStream<Selvane::StreamEventType>::AddEventListener(
            Selvane::StreamEventType::Global_PostData_UI,
            engine::Listener<void(const Selvane::BaseEvent&)>::From([this](const Selvane::BaseEvent& e) {
                // The listener is handed the base event type; an event that is not a stream event
                // carries no pack to read and is ignored.
                const auto* stream = dynamic_cast<const Selvane::StreamEvent*>(&e);
                if (stream)
                    opened.push_back(engine::As<Selvane::Pack>(stream->Data()).At<ui::UIScrType>(0));
            }));
    }
    bool Open() const { return screen.gameObject().activeSelf(); }
    std::string Description() const { return screen.description->Text().text(); }
    engine::Button& Buy() { return screen.buyButton->Button(); }

    // Declared ahead of opened, but the listener that fills opened is added in the constructor
    // body, when both members are ready.
    ui::UIBuyEnergyScreen& screen;
    std::vector<ui::UIScrType> opened;
};

// With kNow + 30 as the third value buying is not allowed yet, so UpdateView leaves the screen
// closed and posts the GameSuggestion id instead.
TEST_F(BuyEnergyScreenTest, WhileBuyingIsNotAllowedTheGameSuggestionOpensInstead) {
    SetEnergy(2, 100, kNow + 30);
    // Taken before the attempt and compared afterwards: an opening that is refused must not leave
    // a countdown subscription behind.
    const std::size_t listeners = Energy().CooldownUpdated.Count();
    screen.UpdateView({});
    EXPECT_FALSE(Open());
    EXPECT_EQ(opened, std::vector<ui::UIScrType>{ui::UIScrType::GameSuggestion});
    EXPECT_FALSE(Buy().interactable());
    EXPECT_EQ(Energy().CooldownUpdated.Count(), listeners);
}

// The 125 seconds to the next energy are shown as minutes and seconds, 2 * 60 + 5, giving "02:05".
// Closing leads to the same suggestion screen as a refused opening.
TEST_F(BuyEnergyScreenTest, OpeningShowsTheCountdownBelowTheMaximumAndTheCloseButtonHandsOver) {
    SetEnergy(2, 125);
    screen.UpdateView({});
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Buy().interactable());
    EXPECT_EQ(screen.buyButton->Text().text(), screen.enabledBuyEnergyTextFormat);
    EXPECT_EQ(Description(), "02:05");
    screen.closeButton->Button().Press();
    EXPECT_FALSE(Open());
    EXPECT_EQ(opened, std::vector<ui::UIScrType>{ui::UIScrType::GameSuggestion});

    // At the maximum the description is left as it was until a countdown arrives.
    SetEnergy(5);
    // A marker text, so that an opening which wrote to the description would be noticed.
    screen.description->SetText("before");
    screen.UpdateView({});
    EXPECT_EQ(Description(), "before");
    // At full energy the value 10 is not shown as a time; the countdown event brings up the
    // full-energy text instead.
    Energy().CooldownUpdated.Invoke(10);
    EXPECT_EQ(Description(), ui::UIBuyEnergyScreen::kFullEnergyText.Text());
}

TEST_F(BuyEnergyScreenTest, TooFewBerriesSendNothingAndOpenTheNotEnoughPopup) {
    auto& popup = PlaceTemplate<ui::NotEnoughPopup>(content::statpaths::kNotEnoughPopup);
    SetEnergy(0, 300);
    // One berry short of the price of 50, so the client's own check stops the purchase: the screen
    // closes, no processing sign stays on, and the popup opens.
    Record().SetVeradivaze(49);
    screen.UpdateView({});
    Buy().Press();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(screen.processing_Object->activeSelf());
    EXPECT_TRUE(popup.panel->activeSelf());
}

// Against the backend stand-in, signed in as one player on the stand-in's clock.
class BuyEnergyBackendTest : public BuyEnergyScreenTest {
protected:
    // The folder is created once and shared by the suite's tests, while each test starts its own
    // server on its own database file.
    static void SetUpTestSuite() { s_folder = new backend_test::BackendFolder(); }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }

    // The backend clock is set in milliseconds, hence kNow * 1000. The body starts after all
    // members exist, so the fakes can be passed to Construct. Signing in comes before the
    // statistics request, which is made as that player, and the local balance is set after it so
    // that the answer does not overwrite the 100 berries.
    BuyEnergyBackendTest() : backend(*s_folder, backend_test::TestFileName(".sqlite"), kNow * 1000) {
        net::RestWebRequestHandler::Options options;
        options.protocol = net::BackendProtocol::Shared();
        options.settings = s_folder->settings;
        // Replaces the address copied from the folder's settings, because it is known only once
        // this test's server is running.
        options.settings.baseUrl = backend.server->BaseUrl();
        options.dataFolder = s_folder->Path();
        options.timeoutSeconds = 5.0;
        client = net::RestWebRequestHandler::Create(engine, options);
        client->Construct({authentication, profile, database, [] { return true; }});
        net::WebRequestHandler::SetInstance(client);
        SignIn();
        RefreshStatistics();
        Record().SetVeradivaze(100);
        DudirIvazidazi::Managers::CurrenciesManager::Instance().Init();
        errorPopup = &PlaceTemplate<ui::EnergyRefillErrorComponent>(content::statpaths::kEnergyRefillError);
        berriesPopup = &PlaceTemplate<ui::NotEnoughPopup>(content::statpaths::kNotEnoughPopup);
    }
    // Runs before the members are destroyed, so the global handler is cleared while the client,
    // the backend and the engine still exist.
    ~BuyEnergyBackendTest() override { net::WebRequestHandler::SetInstance(nullptr); }

    // The token's times are taken from the backend's clock, from 10 seconds ago to an hour ahead,
    // so it is valid there whatever the real time is. The answer arrives while the engine is
    // pumped, and is stored as the recent sign-in.
    void SignIn() {
        backend_test::TokenMinter::Claims claims;
        claims.userId = "energy-player";
        claims.issuedAt = backend.NowSeconds() - 10;
        claims.expires = backend.NowSeconds() + 3600;
        bool done = false;
        client->SecureAuthUser(
            {claims.userId, s_folder->minter.Mint(claims)},
            [&](const net::SecureAuthUserResponse& response) {
                net::ConnectionService::Instance().recentAuthResponse = response;
                done = true;
            },
            [&](const std::string&, std::int64_t code) { FAIL() << "sign-in failed " << code; });
        ASSERT_TRUE(net_test::Pump(engine, [&] { return done; }));
    }
    // The statistics answer becomes the last statistics; returns the backend's berries.
    std::int32_t RefreshStatistics() {
        // Empty means that no answer has come yet, which keeps a real balance of 0 apart from a
        // request still under way.
        std::optional<std::int32_t> berries;
        client->SecureGetStats(
            {}, [&](const net::SecureGetStatsResponse& r) { berries = r.result->boosters.mystberries; },
            [&](const std::string&, std::int64_t code) { ADD_FAILURE() << "statistics failed " << code; });
        // A non-fatal check, because the fatal kind cannot be used in a function that returns a
        // value. Without an answer the result is -1, which no expected balance matches.
        EXPECT_TRUE(net_test::Pump(engine, [&] { return berries.has_value(); }));
        return berries.value_or(-1);
    }
    // Opens the screen, presses buy and waits for the screen to close.
    void BuyOnce(int presses = 1) {
        screen.UpdateView({});
        ASSERT_TRUE(Open());
        // All presses happen before the engine is pumped, so the later ones come while the first
        // request is still unanswered.
        for (int i = 0; i < presses; ++i)
            Buy().Press();
        EXPECT_TRUE(screen.processing_Object->activeSelf());
        // The screen closes after a refusal as well as after a success, so callers have to look at
        // the popups and balances to learn the outcome. The captured log is printed if the wait
        // runs out.
        ASSERT_TRUE(net_test::Pump(engine, [&] { return !screen.IsRequesting(); })) << log.AllText();
        EXPECT_FALSE(Open());
        EXPECT_FALSE(screen.processing_Object->activeSelf());
    }

    static backend_test::BackendFolder* s_folder;
    // Declared before the backend and the client, so it is created earlier and destroyed later
    // than both.
    engine::LogCapture log;
    backend_test::RunningBackend backend;
    std::shared_ptr<net_test::FakeProfile> profile = std::make_shared<net_test::FakeProfile>();
    std::shared_ptr<net_test::FakeAuthentication> authentication = std::make_shared<net_test::FakeAuthentication>();
    std::shared_ptr<net_test::FakeDatabase> database = std::make_shared<net_test::FakeDatabase>(engine);
    std::shared_ptr<net::RestWebRequestHandler> client;
    ui::EnergyRefillErrorComponent* errorPopup = nullptr;
    ui::NotEnoughPopup* berriesPopup = nullptr;
};

backend_test::BackendFolder* BuyEnergyBackendTest::s_folder = nullptr;

TEST_F(BuyEnergyBackendTest, APaidRefillFillsTheEnergyAndTakesFiftyBerriesOnBothSides) {
    // A run is started first to bring the energy down to 4; without that, the refill to 5 could
    // not be seen.
    Energy().RequestRun({}, {});
    ASSERT_TRUE(net_test::Pump(engine, [&] { return Energy().CurrentEnergy() == 4; }));
    BuyOnce();
    EXPECT_EQ(Energy().CurrentEnergy(), 5);
    // 100 - 50 on the client. This is read before the statistics are requested again, since their
    // answer would replace the local figure and hide a missing deduction.
    EXPECT_EQ(Record().Veradivaze(), 50);
    EXPECT_EQ(RefreshStatistics(), 50);
    EXPECT_FALSE(Energy().IsAllowToBuyEnergy()); // the next purchase waits an hour
    EXPECT_FALSE(errorPopup->popup->gameObject().activeSelf());
    EXPECT_FALSE(berriesPopup->panel->activeSelf());
}

TEST_F(BuyEnergyBackendTest, ARefillTooSoonIsRefusedWith418AndShowsTheRefusalPopup) {
    BuyOnce();
    // The client's clock runs ahead of the backend's: the screen opens, the backend refuses.
    net::ServerTime::Instance().SyncTime((kNow + 3601) * 1000);
    BuyOnce();
    EXPECT_TRUE(errorPopup->popup->gameObject().activeSelf());
    EXPECT_FALSE(berriesPopup->panel->activeSelf());
    // One charge only: the refused refill took no berries.
    EXPECT_EQ(Record().Veradivaze(), 50);
}

TEST_F(BuyEnergyBackendTest, ARefillTheBackendRefusesForBerriesOpensTheNotEnoughPopup) {
    BuyOnce();
    // Here both clocks move past the hour together, so time is no reason to refuse and the balance
    // alone decides.
    backend.Advance(3601);
    net::ServerTime::Instance().SyncTime(backend.NowSeconds() * 1000);
    BuyOnce(); // the backend's last 50 berries
    EXPECT_EQ(RefreshStatistics(), 0);
    // 80 is above the price of 50, so the client's own check passes and the request goes out,
    // while the backend holds 0.
    Record().SetVeradivaze(80); // the client believes it has enough
    backend.Advance(3601);
    net::ServerTime::Instance().SyncTime(backend.NowSeconds() * 1000);
    BuyOnce();
    EXPECT_TRUE(berriesPopup->panel->activeSelf());
    EXPECT_FALSE(errorPopup->popup->gameObject().activeSelf());
    // The refusal changes nothing locally: the balance is neither reduced to 30 nor corrected to
    // the backend's 0.
    EXPECT_EQ(Record().Veradivaze(), 80);
}

// Two charges would have left 0 berries, so 50 on both sides means that a single refill was paid.
TEST_F(BuyEnergyBackendTest, TwoPressesBeforeTheAnswerSendOneRefill) {
    BuyOnce(2);
    EXPECT_EQ(Record().Veradivaze(), 50);
    EXPECT_EQ(RefreshStatistics(), 50);
    EXPECT_FALSE(errorPopup->popup->gameObject().activeSelf()); // no second, refused request
}

} // namespace
