// The account reset routines: the fixed order of sign-out, profile reset, save and announcements;
// the one-second wait in scaled game time (held while time stands still); and afterwards an empty
// preferences store, no stored recovery phrase and the first scene loading.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/account/AccountResetActions.h"
#include "data/account/Passphrase.h"
#include "data/profile/Profile.h"
#include "data/profile/Provider.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "engine/app/Application.h"
#include "engine/core/Listener.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferencesStore.h"
#include "net/ConnectionService.h"
#include "net/WebRequestHandler.h"
#include "platform/Platform.h"
#include "platform/securestore/SecureStore.h"

namespace {

using Project::Account::AccountResetActions;
using Project::Internal::PlayerData::Profile;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;

// Writes the calls whose order matters into a list owned by the fixture. The backend and the
// listeners write to the same list, so one comparison covers the order across all of them. The
// remaining overrides stay silent and leave no entry.
class OrderedProvider final : public Project::Internal::PlayerData::Provider {
public:
    explicit OrderedProvider(std::vector<std::string>& order) : m_order(order) {}
    void Load() override {}
    void Save() override { m_order.push_back("Save"); }
    void Dispose() override {}
    void LocalReset() override { m_order.push_back("LocalReset"); }
    void HardReset() override { m_order.push_back("HardReset"); }
    void UpdatePropertyValue(std::string_view, const engine::Boxed&) override {}
    engine::Boxed GetPropertyValue(std::string_view) override { return {}; }
    void ExternalVariant(const engine::Boxed&) override {}
    // Both arguments go into the entry, so a wrong prefix or place fails the comparison just as a
    // wrong order does.
    void InvokeUpdateAllProperties(std::string_view prefix, std::string_view place) override {
        m_order.push_back("UpdateAll " + std::string(prefix) + " " + std::string(place));
    }
    engine::Boxed SimpleVariant() override { return engine::Boxed(std::string("{}")); }
    void ResetProgressWithoutProperties(std::string_view) override {}

private:
    std::vector<std::string>& m_order;
};

// Records the upload but calls neither callback, so the upload never completes. The hard reset
// still has to reach its sign-out within the same call.
class CountingBackend final : public net::WebRequestHandler {
public:
    explicit CountingBackend(std::vector<std::string>& order) : m_order(order) {}
    void SendSaveToRemote(SaveSuccess, Failure) override { m_order.push_back("SendSaveToRemote"); }
    void SendGetMyStatistic(Failure, Failure) override {}
    void ProcessRunAttempt(RunAttemptSuccess, CodeFailure) override {}
    void RequestEnergyRefill(const net::SecureExchangeBerriesToEnergyRequest&, RefillSuccess,
                             RefillFailure) override {}

private:
    std::vector<std::string>& m_order;
};

class AccountResetActionsTest : public ::testing::Test {
protected:
    AccountResetActionsTest() {
        platform::PlatformSettings settings;
        settings.secureStoreKey = std::string(64, 'b');
        engine.System<platform::Platform>().SetSettings(settings);
        // Counts loads of the first scene; adding the scene does not load it, since the count is
        // still expected to be 0 during the wait.
        engine.System<engine::SceneManager>().AddScene("First", [this](engine::Engine&) { ++firstLoads; });
        profile = &Profile::Instance();
        profile->Construct(&provider, backend);
        // Notes the profile's state at the moment of sign-out. This tells a sign-out that comes
        // before the reset, with the suffix, from one that comes after it, without.
        signOut = engine::Listener<void()>::From([this] {
            order.push_back(std::string("SignOut") + (profile->IsLoaded() ? " (profile loaded)" : ""));
        });
        net::ConnectionService::OnSignOut().Add(signOut);
        reset = Services::Spots::SpotAction::From([this](const Services::Spots::SpotArgs& args) {
            order.push_back("Spot Profile.Reset " + engine::As<std::string>(args.at(0)));
        });
        SpotService::AddListener(SpotNames::Profile::Reset, reset, 0.0f);

        Preferences().SetString(net::ConnectionService::UserIdKey, "hosted-1");
        Preferences().SetString(net::ConnectionService::AuthVariant, "WithGoogle");
        Preferences().SetString("AppleUserId", "apple-1");
        // The phrase is stored under another id than the user id in the preferences, so a wipe
        // that looked it up by "hosted-1" would leave it behind.
        Secure().Set(*Project::Account::PassphraseKey("backend-1"), "{\"Words\":[\"a\"]}");
        // Has to survive the reset: the wipe removes the recovery phrase but does not empty the
        // secure store.
        Secure().Set("AppleIdToken", "kept");
    }
    // The sign-out event and the spot service are reached through static functions, and both
    // callbacks capture this fixture, so they are taken off before it goes. The engine is a member
    // and still alive while this body runs.
    ~AccountResetActionsTest() override {
        net::ConnectionService::OnSignOut().Remove(signOut);
        SpotService::RemoveListener(SpotNames::Profile::Reset, reset);
    }

    // Ready means both loaded and synced, hence the load followed by the sync spot. The list is
    // cleared last, so that a test sees only what the reset itself adds.
    void MakeProfileReady() {
        profile->Load();
        SpotService::Invoke(SpotNames::Profile::Sync, {std::string("Test")});
        order.clear();
    }
    engine::PreferencesStore& Preferences() { return engine.System<engine::Application>().Preferences(); }
    platform::SecureStore& Secure() { return engine.System<platform::Platform>().Secure(); }
    // Steps in frames of 1/60 s. Adding 0.5 before the cut rounds to the nearest frame count, so a
    // product that lands just below a whole number does not lose a frame: 0.9 s gives 54 frames,
    // 0.2 s gives 12.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            engine.Step(1.0 / 60.0);
    }
    void ExpectWiped() {
        EXPECT_FALSE(Preferences().HasKey(net::ConnectionService::UserIdKey));
        EXPECT_FALSE(Preferences().HasKey(net::ConnectionService::AuthVariant));
        EXPECT_FALSE(Preferences().HasKey("AppleUserId"));
        EXPECT_FALSE(Secure().Has(*Project::Account::PassphraseKey("backend-1")));
        EXPECT_TRUE(Secure().Has("AppleIdToken"));
        // Exactly one load, so a reset that loaded the scene twice would fail too.
        EXPECT_EQ(firstLoads, 1);
    }
    // Checks a sample of what ExpectWiped checks, for use during the wait: one preference, the
    // phrase and the scene count.
    void ExpectNotYetWiped() {
        EXPECT_TRUE(Preferences().HasKey(net::ConnectionService::UserIdKey));
        EXPECT_TRUE(Secure().Has(*Project::Account::PassphraseKey("backend-1")));
        EXPECT_EQ(firstLoads, 0);
    }

    engine::LogCapture log;
    // Declaration order matters from here on. The provider and the backend keep references to this
    // list, so it comes before them. The engine comes after them and is destroyed first, while the
    // objects handed to the profile still exist.
    std::vector<std::string> order;
    OrderedProvider provider{order};
    std::shared_ptr<CountingBackend> backend = std::make_shared<CountingBackend>(order);
    engine::Engine engine;
    Profile* profile = nullptr;
    engine::Listener<void()> signOut;
    Services::Spots::SpotAction reset;
    int firstLoads = 0;
};

TEST_F(AccountResetActionsTest, TheLocalResetSignsOutFirstThenWipesAfterOneSecondAndLoadsTheFirstScene) {
    MakeProfileReady();
    AccountResetActions::SignOutWithLocalReset();
    EXPECT_EQ(order, (std::vector<std::string>{"SignOut (profile loaded)", "LocalReset",
                                               "Spot Profile.Reset " +
                                                   std::string(AccountResetActions::kLocalResetSource),
                                               "UpdateAll Profile " +
                                                   std::string(AccountResetActions::kPlaceText)}));
    EXPECT_FALSE(profile->IsReady()) << "not loaded and not synced during the wait";
    EXPECT_FALSE(profile->IsSynced());
    Run(0.9);
    ExpectNotYetWiped();
    Run(0.2);
    ExpectWiped();
}

// A ready profile is saved locally and sent to the backend after the reset and before the
// sign-out. One that is not ready is reset and signed out with no save at all.
TEST_F(AccountResetActionsTest, TheHardResetSavesBeforeItSignsOut) {
    struct Case {
        bool ready;
        std::vector<std::string> order;
    };
    const std::string spot = "Spot Profile.Reset " + std::string(AccountResetActions::kHardResetSource);
    for (const Case& c : {Case{true, {"HardReset", "Save", "SendSaveToRemote", spot, "SignOut"}},
                          Case{false, {"HardReset", spot, "SignOut"}}}) {
        SCOPED_TRACE(c.ready ? "ready profile" : "profile not ready");
        // The first scene's load replaced the scene that held the profile.
        profile = &Profile::Instance();
        // The holder obtained for this round needs the provider and backend again; the fixture's
        // constructor gave them only to the first one.
        profile->Construct(&provider, backend);
        if (c.ready)
            MakeProfileReady();
        // Needed for the round that is not ready: it skips MakeProfileReady, and the list still
        // holds the first round's entries.
        order.clear();
        firstLoads = 0;
        AccountResetActions::HardResetWithSignOut();
        EXPECT_EQ(order, c.order);
        EXPECT_FALSE(profile->IsReady());
        Run(1.1);
        ExpectWiped();
        // Puts back the user id and the phrase so that the second round has something to wipe. The
        // other two preferences stay absent from then on, and the kept token needs no renewal.
        Preferences().SetString(net::ConnectionService::UserIdKey, "hosted-1");
        Secure().Set(*Project::Account::PassphraseKey("backend-1"), "{\"Words\":[\"a\"]}");
    }
}

// Three seconds of frames are three times the wait, yet at scale 0 they add nothing to it. The
// profile is never made ready here, so the local reset also completes without a ready profile.
TEST_F(AccountResetActionsTest, TheWaitHoldsWhileGameTimeStandsStill) {
    engine.SetTimeScale(0.0f);
    AccountResetActions::SignOutWithLocalReset();
    Run(3.0);
    ExpectNotYetWiped();
    engine.SetTimeScale(1.0f);
    Run(1.1);
    ExpectWiped();
}

// An empty user id has no key, so callers must check the result before dereferencing it; the
// fixture does so directly because its id is not empty.
TEST(Passphrase, KeyAndStoredText) {
    EXPECT_FALSE(Project::Account::PassphraseKey("").has_value());
    EXPECT_EQ(*Project::Account::PassphraseKey("u-1"),
              std::string(Project::Account::kPassphraseKeyPrefix) + "u-1");
    const auto read = Project::Account::ReadPassphrase("{\"Words\":[\"abandon\",\"ability\"]}");
    EXPECT_EQ(read.Words, (std::vector<std::string>{"abandon", "ability"}));
    // Blanks alone hold no JSON value, and this must surface as an exception, not as an empty
    // phrase.
    EXPECT_THROW(Project::Account::ReadPassphrase(std::string(5000, ' ')), engine::JsonError);
    // A value of the wrong type throws as well, so a damaged entry cannot pass for a phrase
    // without words.
    EXPECT_THROW(Project::Account::ReadPassphrase("{\"Words\":7}"), engine::JsonError);
}

} // namespace
