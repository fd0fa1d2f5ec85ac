/*
 * Rebuilds stored profiles one user at a time through a chain of asynchronous database calls.
 * ClearUsers checks its preconditions and puts all state of the run into one shared Run. ClearNext
 * then takes the next id, pulls that user's record, writes back the reduced copy and calls itself
 * from the write's answer, so two users are never in progress at once. Each callback holds the
 * shared Run, which keeps it alive between answers. Finish is the single end of a started run.
 */
#include "data/profile/ProfileClearing.h"

#include "data/profile/ProfileDTO.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/ServerTime.h"

namespace Project::Internal::PlayerData {

namespace {

using Project::Runner::ProfileModel::ProfileDTO;

// These texts must match names in ProfileDTO::Members(): Rebuilt passes over a name the table does
// not give a value for, without an error.
constexpr const char* kKeptMembers[] = {"revenueAd", "rewardedAd", "seasonIdVal", "seasonVal",
                                        "winStreakVal"};

struct Run {
    std::shared_ptr<net::IPlayerDatabase> dataBase;
    net::BackendProtocol protocol;
    std::vector<std::string> userIds;
    std::size_t next = 0;
    std::string runLog;
    std::function<void(bool)> done;
};

void Finish(const std::shared_ptr<Run>& run, bool completed) {
    if (completed)
        engine::Log::Warning("ClearUsers: " + run->runLog);
    if (run->done)
        run->done(completed);
}

// Starts from a default record, so a field added to ProfileDTO later is cleared unless it is
// listed above or copied here. The check value is stamped last because the digest reads the kept
// fields and its form depends on version.
ProfileDTO Rebuilt(const ProfileDTO& old) {
    const auto& members = ProfileDTO::Members();
    ProfileDTO fresh;
    for (const char* name : kKeptMembers) {
        if (auto value = members.Get(old, name))
            members.Set(fresh, name, *value);
    }
    fresh.SetSaveTime(net::ServerTime::Instance().UtcNow());
    fresh.version = old.version;
    fresh.platform = old.platform;
    // Stamped as stored: whether the check covers the full digest follows the stored version, so
    // a stamp made under the application's version could leave a record that fails its own check.
    fresh.SetMiniHash(0);
    return fresh;
}

void ClearNext(const std::shared_ptr<Run>& run) {
    if (run->next >= run->userIds.size()) {
        Finish(run, true);
        return;
    }
    // The index moves on before the request, so every later path can simply call ClearNext again
    // without repeating this user.
    const std::string userId = run->userIds[run->next++];
    const std::string path = run->protocol.ProfilePath(userId);
    run->dataBase->PullData(
        path,
        [run, userId, path](std::optional<std::string> text) {
            if (!text || text->empty()) {
                engine::Log::Error("ClearUsers: no profile stored for " + userId);
                ClearNext(run);
                return;
            }
            ProfileDTO old;
            try {
                old = engine::JsonUtility::FromJson<ProfileDTO>(*text);
            } catch (const std::exception&) {
                engine::Log::Error("ClearUsers: the profile of " + userId + " cannot be read; the run stops");
                Finish(run, false);
                return;
            }
            // The id is noted once the record has been read, before the write has answered; the
            // outcome of the write gets its own log line.
            run->runLog += userId + " ";
            run->dataBase->PushData(
                engine::JsonUtility::ToJson(Rebuilt(old)), path, [run, userId](bool written) {
                    engine::Log::Warning((written ? "ClearUsers: cleared " : "ClearUsers: could not clear ") +
                                         userId);
                    ClearNext(run);
                });
        },
        [run, userId] {
            engine::Log::Error("ClearUsers: the profile of " + userId + " cannot be read; the run stops");
            Finish(run, false);
        });
}

} // namespace

void ProfileClearing::ClearUsers(std::shared_ptr<net::IPlayerDatabase> dataBase,
                                 const net::BackendProtocol& protocol, std::vector<std::string> userIds,
                                 std::function<void(bool)> done) {
    // A null database is refused on the same path, before a Run exists, so done is called directly
    // here instead of through Finish.
    if (!engine::Engine::Require().IsDebugBuild() || !dataBase) {
        engine::Log::Warning("ClearUsers: refused outside debug builds");
        if (done)
            done(false);
        return;
    }
    auto run =
        std::make_shared<Run>(Run{std::move(dataBase), protocol, std::move(userIds), 0, {}, std::move(done)});
    ClearNext(run);
}

} // namespace Project::Internal::PlayerData
