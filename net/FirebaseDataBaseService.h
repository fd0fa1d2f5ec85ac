#pragma once
// FirebaseDataBaseService: the game's access to the hosted realtime database: the main database
// (player nodes, saved profiles, leaderboards) and the log database (the player's journal), both
// opened when the bootstrap's dependency check ends, on the realtime-database stand-in. It learns
// the signed-in user from the hosted authentication and listens to the player's node after
// InitWithPlayerID. Every operation before the databases are open fails early (false, a failed
// task, or a null Provider), as does an invalid path. Results and events reach their receivers
// on the main thread; nothing started calls back once the service is destroyed, and its
// listener is removed then. A service singleton; main thread only.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/singletons/MonoSingleton.h"
#include "engine/core/MulticastEvent.h"
#include "engine/json/JsonUtility.h"
#include "engine/object/Component.h"
#include "engine/task/Task.h"
#include "net/HostedServiceTypes.h"
#include "platform/database/RealtimeDatabase.h"

namespace net {

struct DataBaseSettings {
    std::string dataBaseUrlForEditor;
    std::string dataBaseUrlForIOS;
    std::string dataBaseUrlForAndroid;
    std::string logDataBaseUrl;
    // The per-user rules of each database ("$uid" is the signed-in user's id, "$season" the
    // running season's node, "$name" any one segment). A player reads and writes their own node,
    // profile and journal, reads the wallet records and the season board, and writes no season
    // row (the backend writes those with the service's rights). Nobody signed in reads nothing.
    // The roots are those of BackendProtocol.json.
    std::vector<std::string> writeRules = {"$uid", "profiles/$uid"};
    std::vector<std::string> readRules = {"$uid", "profiles/$uid", "player_wallets", "$season"};
    std::vector<std::string> logWriteRules = {"player_logs/$uid"};
    std::vector<std::string> logReadRules = {"player_logs/$uid"};

    const std::string& DataBaseUrl() const { return dataBaseUrlForAndroid; }
    const std::string& LogDataBaseUrl() const { return logDataBaseUrl; }
    ENGINE_JSON_RECORD(DataBaseSettings, dataBaseUrlForEditor, dataBaseUrlForIOS, dataBaseUrlForAndroid,
                       logDataBaseUrl, writeRules, readRules, logWriteRules, logReadRules)
};

class IDataBaseService {
public:
    using LogMap = std::map<std::string, nlohmann::json>;
    virtual ~IDataBaseService() = default;
    virtual void InitWithPlayerID(const std::string& playerPath) = 0;
    virtual engine::Task<std::optional<std::string>>
    PullData(std::string childPath, std::function<void(const std::optional<std::string>&)> callback) = 0;
    virtual engine::Task<bool> PushData(std::any data, std::string childPathString) = 0;
    virtual platform::RealtimeDatabase* Provider() = 0;
    virtual engine::Task<bool> SendLogData(std::string key, std::string body, std::string childPath) = 0;
    virtual engine::Task<std::optional<LogMap>> GetLogData(std::string childPath) = 0;
    virtual engine::Task<void> RemoveLogData(std::string key, std::string childPath) = 0;
    virtual engine::Task<void> HardReset(std::string childPath) = 0;
};

class FirebaseDataBaseService final
    : public engine::ComponentOf<FirebaseDataBaseService, Services::MonoSingleton<FirebaseDataBaseService>>,
      public IFirebaseDependent,
      public IAuthenticatedDependent,
      public IDataBaseService {
public:
    FirebaseDataBaseService() = default;
    FirebaseDataBaseService(const FirebaseDataBaseService& other);

    void Construct(const DataBaseSettings& settings) { m_settings = settings; }

    void CheckAndFixDependencies(bool available) override;
    void StartService(bool status, const std::string& userAuthId) override;

    void InitWithPlayerID(const std::string& playerPath) override;
    // The raw JSON at the child path, or none; the callback gets the same. A failed read fails the
    // task and skips the callback.
    engine::Task<std::optional<std::string>>
    PullData(std::string childPath, std::function<void(const std::optional<std::string>&)> callback) override;
    // A std::string is written as it is (raw JSON); a std::any holding a serialiser from
    // JsonText() as its JSON. True when the write succeeded. Raises PushSuccessfulEvent (unless
    // the path is empty).
    engine::Task<bool> PushData(std::any data, std::string childPathString) override;
    platform::RealtimeDatabase* Provider() override { return m_main; }
    // The log database (the players' journals), or none before the databases are open.
    platform::RealtimeDatabase* LogProvider() const { return m_log; }
    engine::Task<bool> SendLogData(std::string key, std::string body, std::string childPath) override;
    engine::Task<std::optional<LogMap>> GetLogData(std::string childPath) override;
    engine::Task<void> RemoveLogData(std::string key, std::string childPath) override;
    engine::Task<void> HardReset(std::string childPath) override;

    // The JSON text of a record by its serialisable fields, boxed for PushData.
    template <class T> static std::any JsonText(const T& record) {
        return std::any(RecordJson{engine::JsonUtility::ToJson(record)});
    }
    struct RecordJson {
        std::string text;
    };

    const std::string& PlayerPath() const { return m_playerPath; }

    engine::MulticastEvent<const std::string&> NodeUpdatedEvent;
    engine::MulticastEvent<bool> PushSuccessfulEvent;
    engine::MulticastEvent<bool> PushLogSuccessulEvent;

    // The round-log write: waits `delaySeconds` of scaled time (a random 0 to 3.3 s when 0), then
    // until a user id is stored under "Auth.UserId" (a record is never written under an empty
    // user), then writes the record's JSON at root/<user id>/<child> and calls `complete` or
    // `error` on the main thread. An exception before the write goes to the unobserved-error
    // handler. The caller serialises the round record (its `ch` names the child), so this layer
    // needs nothing of the player-data records.
    static engine::Task<void> UploadAsync(platform::DatabaseReference root, std::string child,
                                          std::string recordJson, float delaySeconds,
                                          std::function<void()> complete, std::function<void()> error);

    void OnDestroy() override;

private:
    void OnPlayerNodeChanged(const platform::DataSnapshot& snapshot);
    void StopListening();

    DataBaseSettings m_settings;
    platform::RealtimeDatabase* m_main = nullptr;
    platform::RealtimeDatabase* m_log = nullptr;
    std::string m_playerPath;
    std::optional<platform::DatabaseReference> m_listened;
    platform::ListenerId m_listener = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace net
