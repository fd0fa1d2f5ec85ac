// The auth scene's installer and states on the real stand-ins and the real account screens, driven
// through those screens as a player would: a sign-in from a fresh data folder through the wallet to
// Season_authSuccess, a stored session's quick sign-in after a restart, the offline start with retry and
// reconnection, the wallet steps (a repeated-word draw, an empty record, another player's record, a failed
// read), the bad-provider refusal, an unreachable backend ending the season, an unusable stored
// variant falling back to the provider screen, the completion state's arguments, and the
// address record ownership rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/AuthScene.h"
#include "content/ui/AccountScreensContent.h"
#include "content/ui/AuthScreenPresser.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "core/utils/GameUtils.h"
#include "data/account/Passphrase.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "flow/SceneResult.h"
#include "flow/auth/AccountScreensMediator.h"
#include "flow/auth/AuthCompleteState.h"
#include "flow/auth/AuthInstaller.h"
#include "flow/auth/AuthQuickSignInState.h"
#include "flow/auth/AuthSignInState.h"
#include "flow/auth/NoInternetState.h"
#include "flow/auth/WalletCreationState.h"
#include "net/NetworkReachability.h"
#include "platform/database/RealtimeDatabase.h"
#include "platform/securestore/SecureStore.h"
#include "platform/wallet/Wallet.h"
#include "tests/net/LiveSignIn.h"
#include "ui/account/ProfileScreen.h"

namespace {

using flow::SceneResult;
using flow::auth::WalletCreationState;

// Hands every request on to the scene's screens and notes its name (a phrase as its word count).
class RecordingMediator final : public flow::auth::IAuthMediator {
public:
    // Keeps only a reference, so the wrapped mediator must outlive this one. A call is noted
    // before it is passed on, so the note is there whatever the screens do with it.
    explicit RecordingMediator(flow::auth::IAuthMediator& inner) : m_inner(inner) {}
    // In the order of the calls. Tests look entries up by their exact text, so a changed name here
    // has to be changed in the tests too.
    std::vector<std::string> calls;

    void ShowLoading() override {
        Note("ShowLoading");
        m_inner.ShowLoading();
    }
    void HideLoading() override {
        Note("HideLoading");
        m_inner.HideLoading();
    }
    void ShowPresentationScreen() override {
        Note("ShowPresentationScreen");
        m_inner.ShowPresentationScreen();
    }
    void ShowAuthScreen() override {
        Note("ShowAuthScreen");
        m_inner.ShowAuthScreen();
    }
    void HideAuthScreen() override {
        Note("HideAuthScreen");
        m_inner.HideAuthScreen();
    }
    void ShowBadProviderScreen() override {
        Note("ShowBadProviderScreen");
        m_inner.ShowBadProviderScreen();
    }
    // The continuation is handed on untouched and run by the real screen, so recording does not
    // alter when the flow goes on.
    void ShowAboutScreen(Action onContinue) override {
        Note("ShowAboutScreen");
        m_inner.ShowAboutScreen(std::move(onContinue));
    }
    void ShowPhraseScreen(const std::vector<std::string>& words, Action onContinue) override {
        // The words stay out of the list, so a failing comparison cannot print a phrase.
        Note("ShowPhraseScreen (" + std::to_string(words.size()) + " words)");
        m_inner.ShowPhraseScreen(words, std::move(onContinue));
    }
    void HideEnterWalletScreen() override {
        Note("HideEnterWalletScreen");
        m_inner.HideEnterWalletScreen();
    }
    void ShowNoInternetConnection(Action onRetry) override {
        Note("ShowNoInternetConnection");
        m_inner.ShowNoInternetConnection(std::move(onRetry));
    }
    void HideNoInternetConnection() override {
        Note("HideNoInternetConnection");
        m_inner.HideNoInternetConnection();
    }

private:
    void Note(std::string name) { calls.push_back(std::move(name)); }
    flow::auth::IAuthMediator& m_inner;
};

// Puts one space between words and none at the ends: "a" and "b" give "a b", and an empty list
// gives an empty text. This is the form in which the wallet functions take a mnemonic.
std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// A valid 12-word mnemonic with no word twice.
std::vector<std::string> DistinctWords() {
    // A word drawn twice makes the set smaller than 12, and the draw is repeated. With the
    // standard list of 2048 words that happens to about 3 draws in 100, too often to ignore in a
    // test that must not fail by chance.
    std::vector<std::string> words;
    do
        words = core::GameUtils::SplitNoEmpty(platform::Wallet::GenerateMnemonic(), " ");
    while (std::set<std::string>(words.begin(), words.end()).size() != 12u);
    return words;
}

// Runs the installer and its state machine against the live sign-in world of the base class.
// OpenScene places the real screens, wraps their mediator in a recorder and listens for the
// scene's result. Tests then press buttons through the presser and pump frames until a screen, a
// state or a result appears. What happened is read from four places: the recorder's calls, the
// client's calls, the list of results and the count of scene restarts.
class AuthSceneTest : public live_signin::LiveSignInTest {
protected:
    // The base goes first because Prepare uses the engine it creates.
    void SetUp() override {
        LiveSignInTest::SetUp();
        Prepare();
    }

    // Kept apart from SetUp because it has to run again after a Restart, on the engine that exists
    // then.
    void Prepare() {
        // The registered Auth scene builds nothing and only counts, so a reload asked for by the
        // flow shows up as a higher number.
        engine->System<engine::SceneManager>().AddScene("Auth", [this](engine::Engine&) { ++restarts; });
        content::RegisterAccountScreenAssets(engine->System<engine::Resources>());
        // Reachability is a singleton, and the offline tests leave it switched off.
        net::NetworkReachability::Instance().internetAvailable = true;
    }

    // The scene's objects, as the auth scene's builder places them.
    void OpenScene(WalletCreationState::MnemonicSource mnemonics = {}) {
        // Everything is in place before a frame runs: the screens, the mediator that points at
        // them, the recorder around it, and the installer configured with the recorder. Given no
        // mnemonic source, the flow draws its own phrase.
        screensRoot = &engine->CreateObject("AuthUI");
        ui::account::MediatorUI* placed = content::PlaceAuthSceneScreens(*screensRoot);
        ASSERT_NE(placed, nullptr);
        screens = content::AuthScreenPresser(*placed);
        engine::GameObject& object = engine->CreateObject("AuthInstaller");
        mediator = &object.AddComponent<flow::auth::AccountScreensMediator>();
        mediator->screens = placed;
        recorder = std::make_unique<RecordingMediator>(*mediator);
        installer = &object.AddComponent<flow::auth::AuthInstaller>();
        installer->Configure(*recorder, {"Auth"}, {}, std::move(mnemonics));
        installer->AddEventListener(
            engine::Listener<void(Selvane::Observable*, const Selvane::ERespond&)>::From(
                [this](Selvane::Observable*, const Selvane::ERespond& respond) {
                    // Takes the first element of every pack the installer posts, so a second
                    // finish would show up as a second entry.
                    results.push_back(engine::As<Selvane::Pack>(respond.Data()).At<SceneResult>(0));
                }));
    }

    template <class State> bool In() const {
        // The cast of a null pointer is null, so this is false as long as no state has been
        // entered.
        return dynamic_cast<State*>(installer->Machine()->CurrentState()) != nullptr;
    }
    // Runs frames until the condition holds. False means it never did, so the result has to be
    // asserted.
    bool RunUntil(const std::function<bool()>& done) { return net_test::Pump(*engine, done); }
    bool Finished() const { return !results.empty(); }

    std::string MainUrl() const { return "https://main.stand-in.test"; }
    // Reads the secure store under the key of the user in the latest statistics answer. No value
    // can mean that nobody has signed in yet or that no phrase is stored for that user.
    std::optional<std::string> StoredPhrase() {
        const auto& stats = Connection().recentStatResponse;
        if (!stats || !stats->result)
            return std::nullopt;
        return Platform().Secure().Get(*Project::Account::PassphraseKey(stats->result->user_id));
    }
    // The sign-in method the profile screen's badge would show.
    net::AuthenticateVariant BadgeVariant() {
        // Reads through a newly created profile screen, so the value comes from what was stored
        // and not from a screen's earlier state.
        return engine->CreateObject("Profile").AddComponent<ui::account::ProfileScreen>().StoredVariant();
    }
    std::size_t WalletRequests() const {
        // Matched by its beginning, since a wallet request is noted with its address behind the
        // name.
        return static_cast<std::size_t>(
            std::count_if(client->calls.begin(), client->calls.end(),
                          [](const auto& c) { return c.rfind("SecureSetupWallet", 0) == 0; }));
    }

    // Signs in from the provider screen up to the wallet's about screen.
    void SignInToTheAboutScreen() {
        // Waits for the loading screen to go as well, because the provider screen can already be
        // up underneath it.
        ASSERT_TRUE(RunUntil([&] { return screens.ProviderScreenShown() && !screens.LoadingShown(); }));
        ASSERT_TRUE(In<flow::auth::AuthSignInState>());
        ASSERT_TRUE(screens.PressGoogle());
        ASSERT_TRUE(RunUntil([&] { return screens.AboutShown(); }));
        ASSERT_TRUE(In<WalletCreationState>());
        ASSERT_FALSE(screens.LoadingShown());
    }

    // An Apple sign-in (with a wallet or without) kept for the next launch, which has begun.
    void StoredAppleSession(bool withWallet) {
        // Signs in for real, adds a wallet when asked to, restarts, and then prepares the new
        // launch. Making the session through the service itself leaves just the data a player's
        // earlier launch would have kept.
        Apple().SetAccount("apple-11", "eleven@example.test");
        Connection().SignWithApple();
        ASSERT_TRUE(RunUntilEnded());
        if (withWallet) {
            // Cleared so that the last event checked below comes from the wallet request and not
            // from the sign-in before it.
            events.clear();
            Connection().RequestCreateWallet(
                platform::Wallet::AccountFromMnemonic(platform::Wallet::GenerateMnemonic(), "").address);
            ASSERT_TRUE(RunUntilEnded());
            ASSERT_EQ(events.back(), "GetMyStatSuccessful");
        }
        Restart();
        Prepare();
        // The account and its credential state are set again after the restart; Authorized is what
        // allows the stored session to be taken up.
        Apple().SetAccount("apple-11", "eleven@example.test");
        Apple().SetCredentialState("apple-11", platform::AppleCredentialState::Authorized);
    }

    engine::GameObject* screensRoot = nullptr;
    content::AuthScreenPresser screens;
    flow::auth::AccountScreensMediator* mediator = nullptr;
    // The installer works through a reference to this object, so an earlier installer has to be
    // destroyed before OpenScene is called again and replaces it.
    std::unique_ptr<RecordingMediator> recorder;
    flow::auth::AuthInstaller* installer = nullptr;
    std::vector<SceneResult> results;
    int restarts = 0;
};

TEST_F(AuthSceneTest, AFreshDataFolderSignsInThroughTheWalletToTheSeasonsSuccess) {
    GoogleAccount();
    OpenScene();
    // The installer picks its first state on a later frame, not while it is being configured.
    EXPECT_EQ(installer->Machine()->CurrentState(), nullptr) << "no state before the first answer";
    SignInToTheAboutScreen();
    ASSERT_TRUE(screens.PressAboutContinue());
    ASSERT_TRUE(screens.PhraseShown());
    const std::vector<std::string> words = screens.ShownWords();
    ASSERT_EQ(words.size(), 12u);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 12u);
    EXPECT_TRUE(platform::Wallet::IsValidMnemonic(Join(words)));

    // The phrase is in the secure store before the wallet request leaves.
    std::optional<std::string> storedAtRequest;
    // Looks into the store at the moment the request arrives. A check after the flow has finished
    // could not tell the order, and if the request went first, the backend could know an address
    // whose phrase was never kept.
    client->onSetupWallet = [&] { storedAtRequest = StoredPhrase(); };
    ASSERT_TRUE(screens.ConfirmPhrase());
    EXPECT_TRUE(screens.LoadingShown());
    ASSERT_TRUE(RunUntil([&] { return Finished(); }));
    EXPECT_EQ(results, (std::vector<SceneResult>{SceneResult::Season_authSuccess}));
    ASSERT_TRUE(storedAtRequest.has_value());
    EXPECT_EQ(Project::Account::ReadPassphrase(*storedAtRequest).Words, words);
    // Derived again from the words that were on the screen, so the address sent is tied to the
    // phrase the player wrote down.
    const std::string address = platform::Wallet::AccountFromMnemonic(Join(words), "").address;
    EXPECT_EQ(client->calls.back(), "GetLogs");
    EXPECT_EQ(WalletRequests(), 1u);
    EXPECT_NE(std::find(client->calls.begin(), client->calls.end(), "SecureSetupWallet " + address),
              client->calls.end())
        << "the address is sent, never the phrase";
    EXPECT_EQ(Connection().recentStatResponse->result->walletAddress, address);
    EXPECT_TRUE(screens.LoadingShown());
    EXPECT_EQ(BadgeVariant(), net::AuthenticateVariant::WithGoogle);
    const std::string logged = log.AllText();
    // Looks for neighbouring pairs, because a single common word could well stand in an ordinary
    // log message. Twelve words give eleven pairs, and i + 1 keeps the second index inside the
    // list.
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        EXPECT_EQ(logged.find(words[i] + " " + words[i + 1]), std::string::npos)
            << "the log holds the phrase";
}

TEST_F(AuthSceneTest, TheProviderScreenTakesOneProviderPressAndOnlyWhenItIsShown) {
    GoogleAccount();
    OpenScene();
    // The presser returns false when the button cannot be pressed, so a refused press is a result
    // to check rather than an error.
    EXPECT_FALSE(screens.PressGoogle()) << "no provider button before the sign-in state";
    ASSERT_TRUE(RunUntil([&] { return screens.ProviderScreenShown() && !screens.LoadingShown(); }));
    EXPECT_TRUE(screens.PresentationShown()) << "the presentation comes first";
    EXPECT_TRUE(screens.GoogleOffered());
    EXPECT_TRUE(screens.AppleOffered());
    // The next three belong to screens that are not up: no press may reach a step of the flow
    // before its turn.
    EXPECT_FALSE(screens.PressAboutContinue());
    EXPECT_FALSE(screens.ConfirmPhrase());
    EXPECT_FALSE(screens.PressRetry());

    ASSERT_TRUE(screens.PressGoogle());
    EXPECT_FALSE(screens.PressGoogle()) << "the provider buttons wait for the outcome";
    EXPECT_FALSE(screens.PressApple());
    ASSERT_TRUE(RunUntil([&] { return screens.AboutShown(); }));
    // The two extra presses sent nothing: a single authentication request left the client.
    EXPECT_EQ(std::count(client->calls.begin(), client->calls.end(), "SecureAuthUser"), 1);
    EXPECT_FALSE(screens.ProviderScreenShown());
}

TEST_F(AuthSceneTest, TheStatesGoOnHarmlesslyWhenTheScreensAreGone) {
    GoogleAccount();
    OpenScene();
    ASSERT_TRUE(RunUntil([&] { return screens.ProviderScreenShown() && !screens.LoadingShown(); }));
    // Only the screens go. The mediator sits on the installer's object, so the states keep calling
    // it with nothing left to show.
    engine->DestroyImmediate(*screensRoot);
    EXPECT_FALSE(screens.PressGoogle());
    EXPECT_FALSE(screens.LoadingShown());
    // Started on the service directly, as there is no button left to press.
    Connection().SignWithGoogle();
    ASSERT_TRUE(RunUntil([&] { return In<WalletCreationState>(); }));
    EXPECT_FALSE(screens.AboutShown());
}

TEST_F(AuthSceneTest, AStoredSessionSignsInQuietlyToTheSeasonsSuccess) {
    StoredAppleSession(true);
    OpenScene();
    ASSERT_TRUE(RunUntil([&] { return Finished(); }));
    EXPECT_EQ(results, (std::vector<SceneResult>{SceneResult::Season_authSuccess}));
    const auto& calls = recorder->calls;
    // Counted over the whole run, because a provider screen that appeared and closed again would
    // be missed by looking only at the end.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowPresentationScreen"), 0) << "no provider screen";
    EXPECT_FALSE(screens.ProviderScreenShown());
    EXPECT_TRUE(In<flow::auth::AuthCompleteState>());
    EXPECT_EQ(BadgeVariant(), net::AuthenticateVariant::WithApple);
}

TEST_F(AuthSceneTest, AStoredSessionWithoutAWalletGoesFromTheQuickSignInToTheWallet) {
    // Without a wallet the session is still accepted, but the flow has to stop at the about screen
    // instead of finishing.
    StoredAppleSession(false);
    OpenScene();
    ASSERT_TRUE(RunUntil([&] { return screens.AboutShown(); }));
    EXPECT_TRUE(In<WalletCreationState>());
    EXPECT_FALSE(screens.LoadingShown());
}

TEST_F(AuthSceneTest, AQuickSignInRefusedByTheBackendFallsBackToTheProviderScreenWithoutANotice) {
    StoredAppleSession(true);
    // Another user's id makes the backend refuse a sign-in that the platform itself accepted.
    client->alterSignIn = [](net::SecureAuthUserRequest& request) { request.user_id = "another-user"; };
    OpenScene();
    ASSERT_TRUE(RunUntil([&] { return screens.ProviderScreenShown(); }));
    EXPECT_TRUE(In<flow::auth::AuthSignInState>());
    const auto& calls = recorder->calls;
    // The same refusal after a button press does bring the notice. Here the player chose nothing,
    // so the provider screen simply appears.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowBadProviderScreen"), 0);
    EXPECT_FALSE(screens.LoadingShown());
}

TEST_F(AuthSceneTest, AnOfflineStartWaitsBehindTheNoInternetScreen) {
    // Has to come after Prepare, which sets the network to available, and before the scene opens,
    // since the first state depends on it.
    net::NetworkReachability::Instance().internetAvailable = false;
    OpenScene();
    ASSERT_TRUE(RunUntil([&] { return screens.NoInternetShown(); }));
    EXPECT_TRUE(In<flow::auth::NoInternetState>());
    net::NetworkReachability::OnNetworkChangeState().Invoke(false);
    EXPECT_TRUE(In<flow::auth::NoInternetState>()) << "a change to offline changes nothing";

    // Retry while offline reloads the scene.
    ASSERT_TRUE(screens.PressRetry());
    // Counts the reload through the registered Auth scene, which arrives on a later frame.
    ASSERT_TRUE(RunUntil([&] { return restarts == 1; }));
}

TEST_F(AuthSceneTest, TheReturningNetworkEntersTheStateThatWasAboutToBeEntered) {
    net::NetworkReachability::Instance().internetAvailable = false;
    OpenScene();
    ASSERT_TRUE(RunUntil([&] { return screens.NoInternetShown(); }));
    // Changes the value without raising the event, so the waiting state has not been told yet.
    // Retry then finds the network there and leaves the next step to the event.
    net::NetworkReachability::Instance().internetAvailable = true;
    EXPECT_TRUE(screens.PressRetry());
    EXPECT_TRUE(In<flow::auth::NoInternetState>()) << "retry while online does nothing";
    // The event is what moves the flow on, and the state is entered inside the call, without a
    // frame between.
    net::NetworkReachability::OnNetworkChangeState().Invoke(true);
    EXPECT_TRUE(In<flow::auth::AuthSignInState>());
    EXPECT_FALSE(screens.NoInternetShown());
    EXPECT_TRUE(screens.ProviderScreenShown());
    // Emptied first, so that a single call from the state already left would be visible.
    recorder->calls.clear();
    net::NetworkReachability::OnNetworkChangeState().Invoke(true);
    EXPECT_TRUE(recorder->calls.empty()) << "a left state hears no more changes";
    Settle(10);
    EXPECT_EQ(restarts, 0);
}

TEST_F(AuthSceneTest, ARepeatedWordNeverReachesThePhraseScreen) {
    GoogleAccount();
    const std::vector<std::string>& list = platform::Wallet::EnglishWords();
    // Eleven different words and the fourth of them again: twelve in number but only eleven
    // distinct.
    std::vector<std::string> repeated(list.begin(), list.begin() + 11);
    repeated.push_back(list[3]);
    const std::vector<std::string> distinct = DistinctWords();
    // Held through shared pointers because the source is copied into the installer, while the test
    // still has to read the same counter.
    auto draws =
        std::make_shared<std::deque<std::string>>(std::deque<std::string>{Join(repeated), Join(distinct)});
    auto drawn = std::make_shared<int>(0);
    OpenScene([draws, drawn] {
        ++*drawn;
        std::string next = draws->front();
        // The last draw is never removed, so front() always has an element. If the flow drew too
        // often, the count would show it.
        if (draws->size() > 1)
            draws->pop_front();
        return next;
    });
    SignInToTheAboutScreen();
    ASSERT_TRUE(screens.PressAboutContinue());
    // One draw refused for its repeated word and one accepted.
    EXPECT_EQ(*drawn, 2);
    EXPECT_EQ(screens.ShownWords(), distinct);
}

TEST_F(AuthSceneTest, TheWalletRecordDecidesWhetherTheAddressIsTaken) {
    GoogleAccount();
    const std::string mnemonic = Join(DistinctWords());
    const std::string address = platform::Wallet::AccountFromMnemonic(mnemonic, "").address;
    // Every attempt gets the same phrase and so the same address, which makes the record at one
    // node decide all three attempts.
    OpenScene([mnemonic] { return mnemonic; });
    SignInToTheAboutScreen();
    auto& database = Platform().Database(MainUrl());
    const std::vector<std::string> node{WalletCreationState::kWalletsNode, address};

    // Another player's record (written as that player would have): back to the about screen,
    // nothing stored or sent.
    const auto write = [&](const std::optional<nlohmann::json>& value) {
        // The normal rules would stop the test from writing as somebody else, so they are lifted
        // for this one write and put back before the flow runs under them again.
        database.SetWriteRules({});
        database.Write(node, value);
        database.SetWriteRules(net::DataBaseSettings{}.writeRules);
    };
    write(nlohmann::json{{"user", "someone-else"}});
    ASSERT_TRUE(screens.PressAboutContinue());
    ASSERT_TRUE(screens.ConfirmPhrase());
    ASSERT_TRUE(RunUntil([&] { return screens.AboutShown(); }));
    EXPECT_FALSE(screens.LoadingShown());
    EXPECT_TRUE(In<WalletCreationState>());
    // Confirming reads the record first, and the refusal comes before both the store and the
    // request. Otherwise the phrase of a taken address would be left behind on the device.
    EXPECT_FALSE(StoredPhrase().has_value());
    EXPECT_EQ(WalletRequests(), 0u);

    // A failed read offers a new phrase too.
    database.script().Push("Get", platform::Outcome::Fault("unavailable"));
    ASSERT_TRUE(screens.PressAboutContinue());
    ASSERT_TRUE(screens.ConfirmPhrase());
    ASSERT_TRUE(RunUntil([&] { return screens.AboutShown(); }));
    EXPECT_TRUE(log.Contains("the wallet address record could not be read"));
    EXPECT_FALSE(StoredPhrase().has_value());

    // An empty record is free.
    write(std::nullopt);
    ASSERT_TRUE(screens.PressAboutContinue());
    ASSERT_TRUE(screens.ConfirmPhrase());
    ASSERT_TRUE(RunUntil([&] { return Finished(); }));
    EXPECT_EQ(results, (std::vector<SceneResult>{SceneResult::Season_authSuccess}));
    EXPECT_TRUE(StoredPhrase().has_value());
    // Counted over all three attempts, so the two refused ones sent nothing.
    EXPECT_EQ(WalletRequests(), 1u);
}

TEST_F(AuthSceneTest, TheBadProviderRefusalKeepsTheProviderScreenAndSignsOut) {
    GoogleAccount();
    client->alterSignIn = [](net::SecureAuthUserRequest& request) { request.user_id = "another-user"; };
    OpenScene();
    ASSERT_TRUE(RunUntil([&] { return screens.ProviderScreenShown() && !screens.LoadingShown(); }));
    ASSERT_TRUE(screens.PressGoogle());
    // Signing out is the last step of the refusal, so the notice and the screens are in their
    // final state once this event has come.
    ASSERT_TRUE(RunUntil([&] { return events.back() == "OnSignOut"; }));
    const auto& calls = recorder->calls;
    const auto notice = std::find(calls.begin(), calls.end(), "ShowBadProviderScreen");
    ASSERT_NE(notice, calls.end());
    EXPECT_TRUE(screens.BadProviderShown());
    EXPECT_TRUE(screens.ProviderButtonsShown());
    EXPECT_TRUE(In<flow::auth::AuthSignInState>());
    // The platform's sign-in had succeeded, so it has to be undone; otherwise the refused user
    // would still be signed in behind the provider screen.
    EXPECT_TRUE(HostedUser().empty());
    EXPECT_FALSE(Finished());
}

TEST_F(AuthSceneTest, ARevokedCredentialRestartsTheScene) {
    Apple().SetAccount("apple-12", "twelve@example.test");
    OpenScene();
    // Loading must be gone before the press, as in the shared sign-in helper, which is not used
    // here because it presses the other provider.
    ASSERT_TRUE(RunUntil([&] { return screens.ProviderScreenShown() && !screens.LoadingShown(); }));
    ASSERT_TRUE(screens.PressApple());
    ASSERT_TRUE(RunUntil([&] { return screens.AboutShown(); }));
    // The wallet state ignores the revocation; back on the provider screen it restarts the scene.
    installer->Machine()->EnterState<flow::auth::AuthSignInState>();
    Apple().Revoke("revoked");
    ASSERT_TRUE(RunUntil([&] { return restarts == 1; }));
}

TEST_F(AuthSceneTest, AnUnreachableBackendEndsTheSceneWithTheSeasonSwitchedOff) {
    GoogleAccount();
    // The platform's part of the sign-in still works; only the backend is gone. A refusal leads
    // back to the provider screen, but here the scene ends, since there is nobody to ask again.
    server.reset();
    OpenScene();
    ASSERT_TRUE(RunUntil([&] { return screens.ProviderScreenShown() && !screens.LoadingShown(); }));
    ASSERT_TRUE(screens.PressGoogle());
    ASSERT_TRUE(RunUntil([&] { return Finished(); }));
    EXPECT_EQ(results, (std::vector<SceneResult>{SceneResult::Season_switchOff}));
}

TEST_F(AuthSceneTest, AStoredVariantNoProviderCanUseFallsBackToTheProviderScreen) {
    // Looks like a stored session, with a user and a variant, though no sign-in took place. The
    // variant names a provider the screen does not offer, so the quick sign-in must give way
    // instead of waiting behind the loading screen.
    Preferences().SetString(net::ConnectionService::UserIdKey, "someone");
    Preferences().SetString(net::ConnectionService::AuthVariant, "WithFacebook");
    OpenScene();
    ASSERT_TRUE(RunUntil([&] { return screens.ProviderScreenShown(); }));
    EXPECT_TRUE(In<flow::auth::AuthSignInState>());
    EXPECT_FALSE(screens.LoadingShown());
}

TEST_F(AuthSceneTest, TheCompletionStateFinishesWithTheSeasonOnlyForTrue) {
    struct Case {
        std::vector<engine::Boxed> args;
        SceneResult expected;
    };
    // The argument has to be a boolean that is true. The text "true" and the integer 1 are not
    // converted, and a missing argument counts as false.
    const std::vector<Case> cases = {
        {{true}, SceneResult::Season_authSuccess},
        {{false}, SceneResult::Season_switchOff},
        {{}, SceneResult::Season_switchOff},
        {{std::string("true")}, SceneResult::Season_switchOff},
        {{std::int32_t{1}}, SceneResult::Season_switchOff},
    };
    for (const Case& c : cases) {
        results.clear();
        OpenScene();
        // Entered at once, before the installer has chosen a state of its own, so the single
        // result can only come from these arguments.
        installer->Machine()->EnterState<flow::auth::AuthCompleteState>(c.args);
        EXPECT_EQ(results, (std::vector<SceneResult>{c.expected}));
        EXPECT_TRUE(screens.LoadingShown());
        // Taken down before the next pass, because OpenScene replaces the recorder this installer
        // still refers to.
        engine->DestroyImmediate(installer->gameObject());
        engine->DestroyImmediate(*screensRoot);
        Settle(2);
    }
}

TEST(WalletRecordOwnership, OnlyAnAbsentEmptyOrOwnRecordIsFree) {
    // The user may own a record as its value, as a key or at any depth, but the text must match
    // whole: "not-me" and "someone-me-else" contain "me" and are still foreign. A record that
    // cannot be read counts as taken, so that nobody's address is overwritten on a guess. An empty
    // user owns nothing, not even an absent record.
    const struct {
        std::optional<std::string> record;
        const char* user;
        bool free;
    } cases[] = {
        {std::nullopt, "me", true},
        {std::string(""), "me", true},
        {std::string("null"), "me", true},
        {std::string("\"me\""), "me", true},
        {std::string("{\"user\":\"me\"}"), "me", true},
        {std::string("{\"me\":true}"), "me", true},
        {std::string("{\"a\":{\"b\":[\"x\",\"me\"]}}"), "me", true},
        {std::string("{\"user\":\"not-me\"}"), "me", false},
        {std::string("\"someone-me-else\""), "me", false},
        {std::string("{\"user\":\"other\"}"), "me", false},
        {std::string("{bad json"), "me", false},
        {std::string(70 * 1024, ' '), "me", false},
        {std::nullopt, "", false},
        {std::string("{\"user\":\"other\"}"), "", false},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters so that the 70 KiB row does not flood a failure report.
        SCOPED_TRACE(c.record ? c.record->substr(0, 40) : std::string("(absent)"));
        EXPECT_EQ(WalletCreationState::IsRecordFreeFor(c.record, c.user), c.free);
    }
    EXPECT_TRUE(WalletCreationState::IsAddressText("11111111111111111111111111111111"));
    EXPECT_FALSE(WalletCreationState::IsAddressText("0OIl1111111111111111111111111111"));
    EXPECT_FALSE(WalletCreationState::IsAddressText("short"));
    EXPECT_FALSE(WalletCreationState::IsAddressText(std::string(45, '2')));
}

} // namespace
