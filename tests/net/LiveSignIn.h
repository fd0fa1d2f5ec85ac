#pragma once
// A sign-in world on the real stand-ins: the engine's data folder with the hosted-auth signing
// key, the backend stand-in over mutual TLS verifying that key's ID tokens, the hosted auth and
// realtime database services, the REST client and the connection service wired as the boot
// object wires them, and a journal of the connection service's thirteen events in the order they
// were raised. Restart() begins a new engine on the same data folder, as a new launch would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Listener.h"
#include "engine/log/Log.h"
#include "engine/object/Handle.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/task/Tasks.h"
#include "net/ConnectionService.h"
#include "net/FirebaseAuthService.h"
#include "net/FirebaseDataBaseService.h"
#include "net/RealtimePlayerDatabase.h"
#include "net/RestWebRequestHandler.h"
#include "platform/PlatformFixture.h"
#include "platform/auth/HostedAuth.h"
#include "platform/signin/AppleSignIn.h"
#include "platform/signin/GoogleSignIn.h"
#include "platform/storage/PrivateFile.h"
#include "tests/backend/BackendTestKit.h"
#include "tests/net/RestTestDoubles.h"

namespace live_signin {

inline engine::Task<void> FailNextFrame(net::WebRequestHandler::TextFailure onFail, std::int64_t code) {
    co_await engine::Tasks::Yield();
    onFail("sealed request", code);
}

// Forwards to the REST client; a test may change what a call sends or answers.
class ForwardingClient final : public net::WebRequestHandler {
public:
    explicit ForwardingClient(std::shared_ptr<net::RestWebRequestHandler> inner) : m_inner(std::move(inner)) {}

    std::function<void(net::SecureAuthUserRequest&)> alterSignIn;
    std::function<void(net::SecureAuthUserResponse&)> alterSignInReply;
    // When set, statistics requests fail with this code without reaching the backend.
    std::optional<std::int64_t> failStatistics;
    std::vector<std::string> calls;
    // Runs as the wallet request is sent.
    std::function<void()> onSetupWallet;

    void SendSaveToRemote(SaveSuccess onSuccess, Failure onFail) override {
        m_inner->SendSaveToRemote(std::move(onSuccess), std::move(onFail));
    }
    void SendGetMyStatistic(Failure onSuccess, Failure onFail) override {
        calls.push_back("SendGetMyStatistic");
        m_inner->SendGetMyStatistic(std::move(onSuccess), std::move(onFail));
    }
    void ProcessRunAttempt(RunAttemptSuccess onSuccess, CodeFailure onFail) override {
        m_inner->ProcessRunAttempt(std::move(onSuccess), std::move(onFail));
    }
    void RequestEnergyRefill(const net::SecureExchangeBerriesToEnergyRequest& request, RefillSuccess onSuccess,
                             RefillFailure onFail) override {
        m_inner->RequestEnergyRefill(request, std::move(onSuccess), std::move(onFail));
    }
    void SecureAuthUser(const net::SecureAuthUserRequest& request, AuthSuccess onSuccess,
                        TextFailure onFail) override {
        calls.push_back("SecureAuthUser");
        net::SecureAuthUserRequest sent = request;
        if (alterSignIn)
            alterSignIn(sent);
        if (alterSignInReply) {
            auto alter = alterSignInReply;
            onSuccess = [alter, onSuccess](const net::SecureAuthUserResponse& response) {
                net::SecureAuthUserResponse changed = response;
                alter(changed);
                onSuccess(changed);
            };
        }
        m_inner->SecureAuthUser(sent, std::move(onSuccess), std::move(onFail));
    }
    void SecureGetStats(const net::SecureGetStatsRequest& request, StatsSuccess onSuccess,
                        TextFailure onFail) override {
        calls.push_back("SecureGetStats");
        if (failStatistics) {
            FailNextFrame(std::move(onFail), *failStatistics).Forget();
            return;
        }
        m_inner->SecureGetStats(request, std::move(onSuccess), std::move(onFail));
    }
    void SendAuth(const std::string& userId, UserSuccess onSuccess, Failure onFail) override {
        calls.push_back("SendAuth");
        m_inner->SendAuth(userId, std::move(onSuccess), std::move(onFail));
    }
    void SecureSetupWallet(const net::SecureSetupWalletRequest& request, Failure onSuccess,
                           TextFailure onFail) override {
        calls.push_back("SecureSetupWallet " + request.walletAddress);
        if (onSetupWallet)
            onSetupWallet();
        m_inner->SecureSetupWallet(request, std::move(onSuccess), std::move(onFail));
    }
    void GetLogs(Failure onSuccess, Failure onFail) override {
        calls.push_back("GetLogs");
        m_inner->GetLogs(std::move(onSuccess), std::move(onFail));
    }

private:
    std::shared_ptr<net::RestWebRequestHandler> m_inner;
};

class LiveSignInTest : public platform_testing::PlatformTest {
protected:
    static void SetUpTestSuite() { s_kit = new backend_test::BackendFolder(); }
    static void TearDownTestSuite() {
        delete s_kit;
        s_kit = nullptr;
    }

    void SetUp() override {
        PlatformTest::SetUp();
        platform::PrivateFile::Write(s_kit->File("settings/auth_platform_public.pem"),
                                     platform_testing::TestKeys().publicPem);
        backend::BackendServerOptions options;
        options.dataFolder = s_kit->Path();
        options.settings = s_kit->settings;
        options.settings.projectId = "runner-test";
        options.settings.authPublicKey = "settings/auth_platform_public.pem";
        options.settings.database = backend_test::TestFileName(".sqlite");
        std::filesystem::remove(s_kit->File(options.settings.database));
        options.protocol = net::BackendProtocol::Shared();
        server = std::make_unique<backend::BackendServer>(std::move(options));
        server->Start();
        Wire();
    }

    void TearDown() override {
        Unwire();
        engine.reset();
        server.reset();
    }

    // The services of one launch, as the boot object creates them.
    void Wire() {
        auto& database = net::FirebaseDataBaseService::Instance();
        net::DataBaseSettings databaseSettings;
        databaseSettings.dataBaseUrlForAndroid = "https://main.stand-in.test";
        databaseSettings.logDataBaseUrl = "https://log.stand-in.test";
        database.Construct(databaseSettings);
        auto& auth = net::FirebaseAuthService::Instance();
        dependents = std::make_shared<net::FirebaseAuthService::Dependents>(
            net::FirebaseAuthService::Dependents{&database});
        auth.Construct(dependents, std::make_shared<net::AuthSettings>());
        auth.CheckAndFixDependencies(true);
        database.CheckAndFixDependencies(true);

        net::RestWebRequestHandler::Options options;
        options.protocol = net::BackendProtocol::Shared();
        options.settings = s_kit->settings;
        options.settings.baseUrl = server->BaseUrl();
        options.dataFolder = s_kit->Path();
        options.timeoutSeconds = 5.0;
        rest = net::RestWebRequestHandler::Create(*engine, options);
        rest->Construct({std::make_shared<net::ConnectionRestAuthentication>(auth), profile,
                         std::make_shared<net::RealtimePlayerDatabase>(engine::Handle(&database)),
                         [] { return true; }});
        client = std::make_shared<ForwardingClient>(rest);
        net::WebRequestHandler::SetInstance(client);

        net::ConnectionService::Settings settings;
        settings.googleSettings.webClientIdData = "test-web-client";
        settings.emailSettings = {kEmail, kPassword};
        net::ConnectionService::Instance().Construct(
            settings, auth, client, [this](std::string_view spot, const std::vector<engine::Boxed>& args) {
                const auto* who = args.size() == 2 ? engine::TryAs<std::string>(args[0]) : nullptr;
                const auto* id = args.size() == 2 ? engine::TryAs<std::string>(args[1]) : nullptr;
                spots.push_back(std::string(spot) + " " + (who ? *who : "?") + " " + (id ? *id : "?") +
                                (Preferences().HasKey(net::ConnectionService::UserIdKey) ? " (stored)" : ""));
            });
        Listen();
    }

    void Unwire() {
        for (auto& drop : m_unlisten)
            drop();
        m_unlisten.clear();
        net::WebRequestHandler::SetInstance(nullptr);
        rest.reset();
        client.reset();
    }

    // A new launch on the same data folder.
    void Restart() {
        Unwire();
        StartEngine();
        events.clear();
        spots.clear();
        Wire();
    }

    void Listen() {
        using CS = net::ConnectionService;
        const auto plain = [this](engine::MulticastEvent<>& event, std::string name) {
            auto listener = engine::Listener<void()>::From([this, name] { events.push_back(name); });
            event.Add(listener);
            m_unlisten.push_back([&event, listener] { event.Remove(listener); });
        };
        const auto coded = [this](engine::MulticastEvent<std::string, std::int64_t>& event, std::string name) {
            auto listener = engine::Listener<void(std::string, std::int64_t)>::From(
                [this, name](std::string message, std::int64_t code) {
                    events.push_back(name + " " + std::to_string(code));
                    messages.push_back(std::move(message));
                });
            event.Add(listener);
            m_unlisten.push_back([&event, listener] { event.Remove(listener); });
        };
        auto tried = engine::Listener<void(std::string)>::From(
            [this](std::string handler) { events.push_back("TryAuthConnection " + handler); });
        CS::TryAuthConnectionEvent().Add(tried);
        m_unlisten.push_back([tried] { CS::TryAuthConnectionEvent().Remove(tried); });
        plain(CS::FailedConnectionEvent(), "FailedConnection");
        plain(CS::RequiredReAuthEvent(), "RequiredReAuth");
        plain(CS::CreatePassPhraseEvent(), "CreatePassPhrase");
        plain(CS::AuthSuccessfulEvent(), "AuthSuccessful");
        plain(CS::QuickAuthReadyEvent(), "QuickAuthReady");
        plain(CS::QuickAuthFailedEvent(), "QuickAuthFailed");
        plain(CS::GetMyStatSuccessfulEvent(), "GetMyStatSuccessful");
        plain(CS::OnSignOut(), "OnSignOut");
        plain(CS::SecureGetStatsReceive(), "SecureGetStatsReceive");
        plain(CS::SecureGetStatsUpdate(), "SecureGetStatsUpdate");
        coded(CS::SecureAuthRequestError(), "SecureAuthRequestError");
        coded(CS::SecureGetStatsRequestError(), "SecureGetStatsRequestError");
    }

    // Whether the last event is one that ends a chain.
    bool Ended() const {
        if (events.empty())
            return false;
        const std::string& last = events.back();
        return last == "FailedConnection" || last == "CreatePassPhrase" || last == "GetMyStatSuccessful" ||
               last.rfind("SecureAuthRequestError", 0) == 0 || last == "RequiredReAuth";
    }
    bool RunUntilEnded() { return net_test::Pump(*engine, [this] { return Ended(); }); }
    // Runs a few more frames (to see that nothing else arrives).
    void Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            engine->Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void GoogleAccount(const std::string& id = "google-player") {
        Google().SetAccount(platform::GoogleSignInUser{id, id + "@example.test", "Player", "", ""});
    }

    engine::PreferencesStore& Preferences() { return engine->System<engine::Application>().Preferences(); }
    net::ConnectionService& Connection() { return net::ConnectionService::Instance(); }
    platform::GoogleSignIn& Google() { return Platform().Google(); }
    platform::AppleSignIn& Apple() { return Platform().Apple(); }
    std::string HostedUser() { return Platform().Auth().CurrentUserId(); }

    static constexpr const char* kEmail = "mail-player@example.test";
    static constexpr const char* kPassword = "a-long-test-password";

    static backend_test::BackendFolder* s_kit;
    engine::LogCapture log;
    std::unique_ptr<backend::BackendServer> server;
    std::shared_ptr<net_test::FakeProfile> profile = std::make_shared<net_test::FakeProfile>();
    std::shared_ptr<net::FirebaseAuthService::Dependents> dependents;
    std::shared_ptr<net::RestWebRequestHandler> rest;
    std::shared_ptr<ForwardingClient> client;
    std::vector<std::string> events;
    std::vector<std::string> messages;
    std::vector<std::string> spots;

private:
    std::vector<std::function<void()>> m_unlisten;
};

inline backend_test::BackendFolder* LiveSignInTest::s_kit = nullptr;

} // namespace live_signin
