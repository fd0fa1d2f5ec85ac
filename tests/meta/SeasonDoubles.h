/*
 * Stands in for the season code's services with answers that a test sets through public fields and
 * can change while the engine runs, because the getters read those fields at the call. Overrides
 * that touch no field do nothing or return an empty or false result. Tests hand the addresses of
 * these objects to the service under test, so they must stay alive while that service uses them.
 * The database double also needs a constructed engine, whose application supplies its folder.
 */
#pragma once
// In-process doubles of the services the season code reads: remote configuration from a map,
// a sign-in switch, a profile of boxed fields, a database service over a realtime-database
// stand-in in the test's data folder, and a backend that records add_ticket logs.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/profile/IProfile.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "net/FirebaseDataBaseService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/HostedServiceTypes.h"
#include "net/WebRequestHandler.h"
#include "platform/database/RealtimeDatabase.h"

namespace season_doubles {

// Readiness and values are independent: a text can be read while ready is false, so holding values
// back works only on callers that ask IsReady first.
struct FakeRemote : net::IRemoteConfigService {
    bool ready = true;
    std::map<std::string, std::string, std::less<>> values;
    bool IsReady() const override { return ready; }
    // A missing key reads the same as a key set to the empty text, so a caller cannot tell the two
    // apart.
    std::string GetStringValues(std::string_view key) const override {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
    bool GetBoolValues(std::string_view) const override { return false; }
    bool DefaultBoolValue(std::string_view) const override { return false; }
    std::string DefaultStringValue(std::string_view) const override { return {}; }
};

// Listeners are dropped, so changing signedIn notifies nobody; the change shows only to code that
// asks IsAuthenticated again.
struct FakeAuth : net::IAuthenticate {
    bool signedIn = true;
    void AddAuthenticatedEvent(const net::AuthenticatedListener&) override {}
    void RemoveAuthenticatedEvent(const net::AuthenticatedListener&) override {}
    bool IsAuthenticated() const override { return signedIn; }
    void SignInAnonymously() override {}
    void SignInWithEmail(const std::string&, const std::string&) override {}
    void SignInWithApple(const std::string&, const std::string&, const std::string&) override {}
    void SignInWithApple() override {}
    void SignInWithFacebook(const std::string&, const std::string&) override {}
    void SignInWithGoogle(const std::string&, const std::string&) override {}
    void GetIdToken(std::function<void(const std::string&)>, std::function<void()>) override {}
    void SignOut() override {}
    std::string CurrentUserId() const override { return {}; }
};

struct FakeProfile : Project::Internal::PlayerData::IProfile {
    bool ready = true;
    int saves = 0;
    // The zeros carry explicit widths, 64-bit for the first field and 32-bit for the second; a
    // plain 0 would box both as int.
    std::map<std::string, engine::Boxed, std::less<>> fields{{"seasonVal", std::int64_t{0}},
                                                             {"bossDeathCount", std::int32_t{0}}};
    void Construct(Project::Internal::PlayerData::Provider*,
                   std::shared_ptr<net::WebRequestHandler>) override {}
    void Load() override {}
    void Save() override { ++saves; }
    void LocalReset() override {}
    void HardReset() override {}
    void ResetProgressWithoutProperties(std::string_view) override {}
    // Creates the entry for a new name and replaces an old value whatever type it held. It leaves
    // saves alone, which counts Save calls and not changes.
    void UpdatePropertyValue(std::string_view name, const engine::Boxed& value) override {
        fields[std::string(name)] = value;
    }
    // An unknown name yields an empty box instead of an exception.
    engine::Boxed GetPropertyValue(std::string_view name) override {
        auto found = fields.find(name);
        return found == fields.end() ? engine::Boxed() : found->second;
    }
    void ExternalVariant(const engine::Boxed&) override {}
    void InvokeUpdateAllProperties(std::string_view, std::string_view) override {}
    void UpdatePlayerLogs(std::shared_ptr<Project::Internal::PlayerData::PlayerLogList>) override {}
    void UpdatePlayerLog(const net::Log&) override {}
    void AddPlayerLog(const net::Log&) override {}
    std::shared_ptr<Project::Internal::PlayerData::PlayerLogList> GetPlayerLogs() override { return {}; }
    engine::Boxed SimpleVariant() override { return {}; }
    bool IsReady() const override { return ready; }
};

struct FakeDatabase : net::IDataBaseService {
    explicit FakeDatabase(engine::Engine& engine)
        : database(std::make_unique<platform::RealtimeDatabase>(
              "https://leaderboard.stand-in.local",
              engine.System<engine::Application>().persistentDataPath())) {}
    std::unique_ptr<platform::RealtimeDatabase> database;
    // Turning this off makes Provider answer null while the database object lives on, so it can be
    // turned back on later.
    bool hasProvider = true;
    void InitWithPlayerID(const std::string&) override {}
    // The callback is ignored, so the empty result reaches only a caller that awaits the task.
    engine::Task<std::optional<std::string>>
    PullData(std::string, std::function<void(const std::optional<std::string>&)>) override {
        co_return std::nullopt;
    }
    engine::Task<bool> PushData(std::any, std::string) override { co_return false; }
    platform::RealtimeDatabase* Provider() override { return hasProvider ? database.get() : nullptr; }
    engine::Task<bool> SendLogData(std::string, std::string, std::string) override { co_return false; }
    engine::Task<std::optional<LogMap>> GetLogData(std::string) override { co_return std::nullopt; }
    engine::Task<void> RemoveLogData(std::string, std::string) override { co_return; }
    engine::Task<void> HardReset(std::string) override { co_return; }
};

class TicketBackend final : public net::WebRequestHandler {
public:
    // Amounts stay in call order, so a test can check how often a log was sent as well as its
    // size.
    std::vector<std::int64_t> tickets;
    void SendSaveToRemote(SaveSuccess, Failure) override {}
    void SendGetMyStatistic(Failure, Failure) override {}
    void ProcessRunAttempt(RunAttemptSuccess, CodeFailure) override {}
    void RequestEnergyRefill(const net::SecureExchangeBerriesToEnergyRequest&, RefillSuccess,
                             RefillFailure) override {}
    void SendCollectTicketsLog(std::int64_t amount) override { tickets.push_back(amount); }
};

} // namespace season_doubles
