#pragma once
// LeaderboardService: the season leaderboard. It reads the season's settings from remote
// configuration, activates once a user is signed in and the profile is ready, resets the season
// score when the season changes, adds the boss fight's gains ("Leaderboard.ChangeMyResult") to
// "seasonVal" and reports each to the backend as an add_ticket log, and reads the best rows of the
// season's node of the realtime database: a hot list once per activation (served from memory) and
// longer lists on demand, kept for CacheTime seconds. It never writes the node. A service
// singleton (Instance); its activation loop lives as long as the component and nothing it started
// calls back after its destroy. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "data/spots/SpotService.h"
#include "engine/core/Boxed.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/task/Task.h"
#include "net/LeaderboardRowKey.h"

namespace net {
class IRemoteConfigService;
class IAuthenticate;
class IDataBaseService;
class ServerTime;
} // namespace net

namespace Project::Internal::PlayerData {
class IProfile;
}

namespace platform {
class RealtimeDatabase;
}

namespace meta {

// One leaderboard row; Rank 1 is the best. Value is the child's value as the database holds it
// (an int64 for whole numbers, a double, a text, a bool, or nothing for null).
struct LeaderboardEntry {
    LeaderboardEntry() = default;
    LeaderboardEntry(std::int64_t rank, std::string uid, engine::Boxed value, bool isMy)
        : Rank(rank), Uid(std::move(uid)), Value(std::move(value)), IsMy(isMy) {}

    std::int64_t Rank = 0;
    std::string Uid;
    engine::Boxed Value;
    bool IsMy = false;
};

// The season's settings as remote configuration gave them; built whole, never changed.
class LeaderboardSettings {
public:
    LeaderboardSettings(std::string seasonId, std::int32_t cacheTime, std::int32_t topAmount)
        : CacheTime(cacheTime), TopAmount(topAmount), SeasonId(std::move(seasonId)) {}

    const std::int32_t CacheTime;
    const std::int32_t TopAmount;
    const std::string SeasonId;
};

class LeaderboardService final
    : public engine::ComponentOf<LeaderboardService, Services::MonoSingleton<LeaderboardService>> {
public:
    // The remote configuration keys of the season's settings.
    static constexpr const char* SeasonIdKey = net::LeaderboardRowKey::kSeasonIdSetting;
    static constexpr const char* CacheTimeKey = "leaderboard_cache_time";
    static constexpr const char* SizeKey = "leaderboard_size";
    static constexpr std::int32_t kMinHotSize = 100;

    LeaderboardService() = default;
    LeaderboardService(const LeaderboardService& other);

    // Stores the services; the database handle is the service's Provider (none when it has none).
    // Services that are engine components are held by handle and read as absent once destroyed;
    // the others must outlive this component. Starts nothing.
    void Construct(net::IRemoteConfigService* remoteConfig, net::IAuthenticate* auth,
                   Project::Internal::PlayerData::IProfile* profile, net::IDataBaseService* database,
                   net::ServerTime* serverTime);

    bool IsActive() const { return m_settings != nullptr; }
    // TopAmount, or 0 without settings.
    std::int32_t Size() const;
    // At least 100, else 1 % of TopAmount.
    std::int32_t HotSize() const;
    std::string SeasonID() const;
    const LeaderboardSettings* Settings() const { return m_settings.get(); }
    // The profile given to Construct (none when it is gone or was never given).
    Project::Internal::PlayerData::IProfile* Profile() const;
    // The realtime database the rows are read from (none without a database service or provider).
    platform::RealtimeDatabase* Database() const;

    // The best `size` rows, in ascending order (the best row last). HotSize is answered from the
    // hot list in memory; another size from the last read of that kind while it is fresh, else
    // from a new read. A failed read fails the task and the next call reads again.
    engine::Task<std::vector<LeaderboardEntry>> ListEntries(std::int32_t size);

    // The player's place among the rows read last (the longer read first, then the hot list):
    // the Rank of the row whose key names `userId` exactly; none when it is not among them.
    std::optional<std::int64_t> OwnPlace(std::string_view userId) const;
    // The same for the signed-in user ("Auth.UserId"), after reading the full list (Size rows)
    // when the cached one is stale or does not hold the player's current score ("seasonVal"), as
    // after a win. For the screens that show the place after a run.
    engine::Task<std::optional<std::int64_t>> ReadOwnPlace();

    engine::MulticastEvent<> UpdatedLeaderboardSettingsEvent;
    engine::MulticastEvent<> UpdatedLeaderboardDataEvent;

    // The spot listener of "Leaderboard.ChangeMyResult": [sender, gain as int64].
    void OnChangeMyResult(const Services::Spots::SpotArgs& args);
    bool IsListening() const { return m_listening; }

    // Whether an id may name the season node: non-empty, every "/" segment non-empty and free
    // of . # $ [ ] and control bytes.
    static bool IsValidSeasonId(std::string_view seasonId);

    void Start() override;
    void OnDestroy() override;

private:
    struct Read {
        std::vector<LeaderboardEntry> rows; // ascending value, best last
    };

    engine::Task<void> ActivationLoop(engine::CancellationToken token);
    void ReadSettings();
    void CheckSeason();
    void StartListening();
    void StopListening();
    void PostIsActive();
    bool Deactivated() const;
    engine::Task<std::optional<Read>> FetchTop(std::int32_t rows, engine::CancellationToken token);
    static std::vector<LeaderboardEntry> Best(const Read& read, std::int32_t size);
    // Whether the full list read last lacks the player's current season score.
    bool FullListBehindOwnScore(std::string_view userId) const;

    net::IRemoteConfigService* RemoteConfig() const;
    net::IAuthenticate* Auth() const;
    net::ServerTime* Time() const;

    template <class T> struct ServiceRef {
        T* pointer = nullptr;
        engine::Handle<engine::Object> life;
        bool tracked = false;
        T* Get() const { return tracked && !life.IsAlive() ? nullptr : pointer; }
    };
    template <class T> static ServiceRef<T> Hold(T* service);

    ServiceRef<net::IRemoteConfigService> m_remoteConfig;
    ServiceRef<net::IAuthenticate> m_auth;
    ServiceRef<Project::Internal::PlayerData::IProfile> m_profile;
    ServiceRef<net::IDataBaseService> m_database;
    ServiceRef<net::ServerTime> m_serverTime;

    std::shared_ptr<const LeaderboardSettings> m_settings;
    Read m_hot;
    Read m_full;
    std::int64_t m_nextRefreshSeconds = INT64_MIN; // server seconds; before every date at construction
    bool m_listening = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace meta
