/*
 * Lets a test drive the chests manager without a network: ChestWorld resets the player data, sets
 * the server clock and installs ScriptedBackend as the shared request handler. A request is noted
 * by name, may meet a queued failure, and normally answers through its callback before it returns.
 * Granted chests gather in `held`, and statistics built from it go to ConnectionService, from
 * which the manager rebuilds its list. Journal calls append to the profile's log, which decides
 * the rank of the next chest. Call Loaded() before relying on the ticket price, the chest table or
 * the rank order.
 */
#pragma once
// What the chest tests share: a scripted REST client whose chest, statistics and journal calls
// answer at once (each call can be scripted to fail), a player journal kept in the profile as the
// real client keeps it, and a fixture with a fresh engine, player data and managers, the server
// clock at a known second and season mode on.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/economy/CurrenciesManager.h"
#include "data/economy/FinanceManager.h"
#include "data/profile/Profile.h"
#include "data/profile/ProfileProviderFromPreferences.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "meta/chests/ChestsManager.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/ServerTime.h"
#include "net/WebRequestHandler.h"

namespace chest_test {

// The seconds are narrowed to 32 bits. Values up to 2147483647 fit, which leaves room for kNow
// (1767225600) and the offsets the tests add to it.
inline net::TimeStamp Stamp(std::int64_t seconds) {
    net::TimeStamp stamp;
    stamp._seconds = static_cast<std::int32_t>(seconds);
    return stamp;
}

// An openTime of 0 leaves open_time unset, which is how a chest that has not started to open is
// described. The earliest opening time is filled in even when it is 0.
inline net::ChestResponse Record(std::string id, std::string type, std::int64_t openTime = 0,
                                 std::int64_t minOpenTime = 0) {
    net::ChestResponse record;
    record.id = std::move(id);
    record.type = std::move(type);
    record.timestamp = Stamp(1);
    record.min_open_time = Stamp(minOpenTime);
    if (openTime != 0)
        record.open_time = Stamp(openTime);
    return record;
}

// Answers every call at once. Fail("SecureOpenJar") makes the next such call fail (queue several
// to fail several in a row). The chests live in `held`; GetStats reports them.
class ScriptedBackend final : public net::WebRequestHandler {
public:
    // Names in the order the calls were made. A name is added before a failure or a throw is
    // decided, so failed attempts are counted as well.
    std::vector<std::string> calls;
    // One queue of codes per call name. Each failing call uses up one code, and an empty queue
    // means success.
    std::map<std::string, std::deque<std::int64_t>> failures;
    std::vector<net::ChestResponse> held;
    // Sent with the statistics as it stands; granting a chest does not set it.
    std::optional<net::TimeStamp> lastChest;
    std::string userId = "player-1";
    // The server's berries, reported with every statistics answer.
    std::int32_t berries = 0;
    // What the next granted chest is (its id "BURNED" for a missed one).
    std::string nextId = "chest-1";
    // The tests see this credited as 2 gems, 10 berries and 3 money, with the item read as the
    // basic loot box.
    net::SecureOpenJarReward reward{1.5f, 2.0f, 10, 3, "basic_item"};
    // Added to the server time when a chest starts to open, so a start at kNow ends at kNow +
    // 3600.
    std::int64_t openSeconds = 3600;
    // When false, the berries exchange still answers successfully but carries a refusal, which is
    // a different path from a failed request.
    bool allowOpen = true;
    // Calls that throw when made (a request that cannot be built or handed over).
    std::set<std::string> throwOn;
    // The kind of the next granted chest, when it is not the one asked for.
    std::optional<std::string> grantedType;
    // Journal calls that neither write nor answer (as the real client drops a duplicate).
    bool dropJournal = false;

    // Codes are appended, so several calls of Fail play out in order. A code of 0 is still a
    // failure, since it is the presence of an entry that counts and not its value.
    void Fail(const std::string& call, std::int64_t code = 500, int times = 1) {
        for (int i = 0; i < times; ++i)
            failures[call].push_back(code);
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    // --- Required by the interface; unused here ---
    void SendSaveToRemote(SaveSuccess, Failure onFail) override { if (onFail) onFail(); }
    void SendGetMyStatistic(Failure, Failure onFail) override { if (onFail) onFail(); }
    void ProcessRunAttempt(RunAttemptSuccess, CodeFailure onFail) override { if (onFail) onFail(0); }
    void RequestEnergyRefill(const net::SecureExchangeBerriesToEnergyRequest&, RefillSuccess,
                             RefillFailure onFail) override {
        if (onFail)
            onFail(std::nullopt, 0);
    }

    // Builds a fresh answer from the current fields and copies `held` into it. A later change to
    // `held` or `berries` reaches the manager only through the next published statistics.
    net::SecureGetStatsResponse StatsNow() const {
        net::SecureGetStatsResponse response;
        net::SecureGetStatsResult result;
        result.user_id = userId;
        result.boosters.mystberries = berries;
        result.runner_chests = held;
        result.last_chest = lastChest;
        response.result = result;
        return response;
    }
    // Stores the statistics as the client does after a statistics call.
    void PublishStats() const { net::ConnectionService::Instance().UpdateStatsResponse(StatsNow()); }

    // The statistics are stored before onSuccess runs, so a callback already finds the manager's
    // list rebuilt. A failing call stores nothing and the earlier list stays.
    void SecureGetStats(const net::SecureGetStatsRequest&, StatsSuccess onSuccess, TextFailure onFail) override {
        if (auto code = Take("SecureGetStats")) {
            if (onFail)
                onFail("sealed", *code);
            return;
        }
        PublishStats();
        if (onSuccess)
            onSuccess(StatsNow());
    }

    void SecureGetPremiumJar(const net::SecureGetPremiumJarRequest& request,
                             DetailedSuccess<net::SecureGetJarResponse> onSuccess,
                             DetailedFailure onFail) override {
        // Noted before the failure check, so a refused request still shows which kind was asked
        // for.
        jarTypes.push_back(request.jar_type);
        platforms.push_back(request.platform);
        if (auto code = Take("SecureGetPremiumJar")) {
            net::SecureResponseInfo info;
            info.Code = *code;
            // A recognisable text in place of a request body, so that a test can search the log
            // and prove it was not written there.
            info.EncodedRequest = "sealed-request-body";
            if (onFail)
                onFail(info);
            return;
        }
        net::SecureGetJarResponse response;
        response.chest = Record(nextId, grantedType.value_or(request.jar_type));
        // A missed chest is answered through onSuccess like a granted one but is not held, so the
        // following statistics do not list it.
        if (response.chest.IsSuccess())
            held.push_back(response.chest);
        if (onSuccess)
            onSuccess(response, {});
    }

    void SecureGetBonusJar(const net::SecureGetBonusJarRequest&, SimpleSuccess<net::SecureGetBonusJarResponse> onSuccess,
                           TextFailure onFail) override {
        if (auto code = Take("SecureGetBonusJar")) {
            if (onFail)
                onFail("sealed", *code);
            return;
        }
        net::SecureGetBonusJarResponse response;
        // Bonus chests are bronze here whatever grantedType says; only the id follows nextId.
        response.chest = Record(nextId, "bronze");
        if (response.chest.IsSuccess())
            held.push_back(response.chest);
        if (onSuccess)
            onSuccess(response);
    }

    void SecureStartOpenJar(const net::SecureStartOpenJarRequest& request,
                            DetailedSuccess<net::SecureStartOpenJarResponse> onSuccess,
                            DetailedFailure onFail) override {
        if (auto code = Take("SecureStartOpenJar")) {
            net::SecureResponseInfo info;
            info.Code = *code;
            if (onFail)
                onFail(info);
            return;
        }
        net::SecureStartOpenJarResponse response;
        // The held record itself is changed, so the next statistics report the chest as opening.
        // An id that is not held changes nothing, and the call still answers as a success with the
        // jar left at its default.
        for (auto& chest : held)
            if (chest.id == request.id) {
                chest.open_time = Stamp(net::ServerTime::Instance().CurrentUtcTimeStamp() + openSeconds);
                response.jar = chest;
            }
        if (onSuccess)
            onSuccess(response, {});
    }

    // Only answers whether the opening is allowed. It changes neither `berries` nor `held`, so a
    // test that needs a new balance on the server sets it and publishes it.
    void SecureExchangeBerriesToOpenJar(const net::SecureExchangeBerriesToOpenJarRequest&,
                                        SimpleSuccess<net::SecureExchangeBerriesToOpenJarResponse> onSuccess,
                                        TextFailure onFail) override {
        if (auto code = Take("SecureExchangeBerriesToOpenJar")) {
            if (onFail)
                onFail("sealed", *code);
            return;
        }
        net::SecureExchangeBerriesToOpenJarResponse response;
        response.allowed_to_open = allowOpen;
        if (onSuccess)
            onSuccess(response);
    }

    // With deferOpen, open requests wait for AnswerOpen.
    bool deferOpen = false;
    // Holds one request; another deferred open replaces the one waiting.
    std::function<void()> pendingOpen;
    void AnswerOpen() {
        // The request is moved out and the member cleared before the call, so a callback that
        // sends a new open request can store it here without disturbing the answer in progress.
        // With nothing waiting, the call does nothing.
        auto answer = std::move(pendingOpen);
        pendingOpen = nullptr;
        if (answer)
            answer();
    }

    void SecureOpenJar(const net::SecureOpenJarRequest& request, DetailedSuccess<net::SecureOpenJarResponse> onSuccess,
                       DetailedFailure onFail) override {
        // This path notes the call itself and does not go through Take, so queued failures and
        // throwOn have no effect on a deferred open.
        if (deferOpen) {
            calls.push_back("SecureOpenJar");
            // The request is copied into the closure because the caller's reference may be gone by
            // the time AnswerOpen runs. The chest stays in `held` until then.
            pendingOpen = [this, request, onSuccess] {
                std::erase_if(held, [&](const net::ChestResponse& chest) { return chest.id == request.id; });
                net::SecureOpenJarResponse response;
                response.reward = reward;
                if (onSuccess)
                    onSuccess(response, {});
            };
            return;
        }
        if (auto code = Take("SecureOpenJar")) {
            net::SecureResponseInfo info;
            info.Code = *code;
            if (onFail)
                onFail(info);
            return;
        }
        // Removed before the answer, so the statistics the manager asks for after a release no
        // longer contain the chest. A queued failure returns earlier and leaves the chest held.
        std::erase_if(held, [&](const net::ChestResponse& chest) { return chest.id == request.id; });
        net::SecureOpenJarResponse response;
        response.reward = reward;
        ChestOpenSuccess.Invoke(request.jar_type);
        if (onSuccess)
            onSuccess(response, {});
    }

    // Success only reports that the journal is ready. Nothing is copied, because the journal calls
    // write straight into the profile.
    void GetLogs(Failure onSuccess, Failure onFail) override {
        if (Take("GetLogs")) {
            if (onFail)
                onFail();
            return;
        }
        if (onSuccess)
            onSuccess();
    }
    // The value follows the type name, which gives for example "chest_collected chest-1 10 0": the
    // id, the ticket price and the rank.
    void SendCollectChestLog(const std::string& value, LogResult onResult) override {
        Journal("SendCollectChestLog", net::PlayerLogType::chest_collected, "chest_collected " + value, onResult);
    }
    void SendChestOpenedLog(const std::string& value, LogResult onResult) override {
        Journal("SendChestOpenedLog", net::PlayerLogType::chest_opened, "chest_opened " + value, onResult);
    }
    // This record has no result callback, so a refused one goes unnoticed by the caller.
    void SendOpenStartedChestLog(const std::string& value) override {
        Journal("SendOpenStartedChestLog", net::PlayerLogType::chest_open_started, "chest_open_started " + value,
                nullptr);
    }
    // The number stands directly after the type name and before the id, since summing the journal
    // adds up that number.
    void SendReleaseChestLog(const std::string& chestId, LogResult onResult) override {
        Journal("SendReleaseChestLog", net::PlayerLogType::chest_released, "chest_released 1 " + chestId, onResult);
    }
    void SendMissedChestLog(LogResult onResult) override {
        Journal("SendMissedChestLog", net::PlayerLogType::chest_missed, "chest_missed 1", onResult);
    }
    void SendUltimateChestReleasedLog(LogResult onResult) override {
        Journal("SendUltimateChestReleasedLog", net::PlayerLogType::ultimate_chest_released,
                "ultimate_chest_released 1", onResult);
    }

    std::vector<std::string> jarTypes;
    std::vector<std::string> platforms;

private:
    // The common gate of the scripted calls: it notes the name, throws if told to, and otherwise
    // hands out the next queued code. An empty result means the call goes on to succeed.
    std::optional<std::int64_t> Take(const std::string& call) {
        calls.push_back(call);
        // Checked before the queue, so a throwing call leaves the queued codes for later attempts.
        if (throwOn.contains(call))
            throw std::runtime_error(call + " could not be sent");
        auto& queue = failures[call];
        if (queue.empty())
            return std::nullopt;
        const std::int64_t code = queue.front();
        queue.pop_front();
        return code;
    }

    // Writes one record into the profile and reports whether it was written. A refused record
    // answers false and leaves the journal as it was.
    void Journal(const std::string& call, net::PlayerLogType type, const std::string& body, const LogResult& onResult) {
        const bool failed = Take(call).has_value();
        // Tested after Take, so a dropped call is still counted and still uses up a queued
        // failure.
        if (dropJournal)
            return;
        if (!failed) {
            auto& profile = Project::Internal::PlayerData::Profile::Instance();
            auto logs = profile.GetPlayerLogs();
            // The list is copied and replaced, not edited in place, so whoever holds the earlier
            // shared list keeps it unchanged. A null journal starts as an empty list.
            auto copy = std::make_shared<Project::Internal::PlayerData::PlayerLogList>(
                logs ? *logs : Project::Internal::PlayerData::PlayerLogList{});
            // The key comes from the current length, so the first record in an empty journal is
            // "key-0". Keys stay distinct as long as records are only appended.
            copy->push_back({"key-" + std::to_string(copy->size()), type, body});
            profile.UpdatePlayerLogs(copy);
        }
        if (onResult)
            onResult(!failed);
    }
};

// Ranks 0, 1 and 2 take one, three and eight hours and list 10, 30 and 60 berries. The tests that
// pay to open a bronze chest rely on the 10 of rank 0.
constexpr const char* kChestsInfo =
    R"({"Chests":[{"Rank":0,"OpeningDuration":3600,"Myssberies":10,"Rewards":[{"RewardType":1,"MinValue":1,"MaxValue":3}]},)"
    R"({"Rank":1,"OpeningDuration":10800,"Myssberies":30,"Rewards":[]},)"
    R"({"Rank":2,"OpeningDuration":28800,"Myssberies":60,"Rewards":[]}]})";
// With an empty tutorial the user order applies from the first chest on: bronze, then silver, then
// gold.
constexpr const char* kChestSequence = R"({"TutorialSequence":{"Sequence":[]},"UserRank":[{"Sequence":[0,1,2]}]})";

class ChestWorld : public ::testing::Test {
protected:
    // 2026-01-01 00:00:00 UTC.
    static constexpr std::int64_t kNow = 1'767'225'600;

    // The members, the engine among them, exist before this body runs. The user data is
    // initialised first because Data() dereferences it, and the managers follow once the profile
    // and season mode are set.
    ChestWorld() {
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
        Project::Internal::PlayerData::Profile::Instance().Construct(&provider, nullptr);
        Data().SetSeason_isSwitchedOn(true);
        DudirIvazidazi::Managers::FinanceManager::Instance().Init();
        DudirIvazidazi::Managers::CurrenciesManager::Instance().Init();
        // The profile is a shared instance, so records left by an earlier test would otherwise
        // count towards the next rank.
        Project::Internal::PlayerData::Profile::Instance().UpdatePlayerLogs(nullptr);
        // SyncTime takes milliseconds, while kNow and the record stamps are in seconds.
        net::ServerTime::Instance().SyncTime(kNow * 1000);
        backend = std::make_shared<ScriptedBackend>();
        net::WebRequestHandler::SetInstance(backend);
    }
    // Runs before the members are destroyed, so the shared instance lets go of the handler while
    // the engine still exists.
    ~ChestWorld() override { net::WebRequestHandler::SetInstance(nullptr); }

    DudirIvazidazi::PlayerData::UserData& Data() { return *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data; }
    meta::chests::ChestsManager& Manager() { return meta::chests::ChestsManager::Instance(); }
    DudirIvazidazi::Managers::FinanceManager& Finance() { return DudirIvazidazi::Managers::FinanceManager::Instance(); }
    DudirIvazidazi::Managers::CurrenciesManager& Currencies() {
        return DudirIvazidazi::Managers::CurrenciesManager::Instance();
    }

    // The manager initialised with the remote settings loaded.
    meta::chests::ChestsManager& Loaded(std::string price = "10") {
        // The values have to be in place before Init, which starts the loading; the two frames
        // then let it finish. A manager that has already loaded does not pick up a new price from
        // a second call.
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
            {{"chests_info", kChestsInfo}, {"chest_sequence", kChestSequence}, {"chest_tikets_price", price}});
        auto& manager = Manager();
        manager.Init();
        engine.RunFrames(2);
        return manager;
    }

    // Adds the difference, which may be negative: going from 12 to 0 adds -12.
    void SetTickets(std::int32_t tickets) {
        Finance().AddTickets(tickets - Finance().CurrentTickets());
    }

public:
    // Declared before the engine: the profile lets go of it at the engine's teardown.
    Project::Internal::PlayerData::ProfileProviderFromPreferences provider{
        Project::Internal::PlayerData::ProfileKeySettings{"t3st-k3y-0f-16ch", 0x5eed'1234'abcd'0042}};
    engine::Engine engine;
    // Shared with the handler instance. A test that puts a new backend here must also pass it to
    // SetInstance, or the manager keeps talking to the old one.
    std::shared_ptr<ScriptedBackend> backend;
};

} // namespace chest_test
