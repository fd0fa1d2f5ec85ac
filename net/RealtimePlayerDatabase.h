#pragma once
// RealtimePlayerDatabase: the REST client's view of the player's database nodes (IPlayerDatabase)
// on the game's realtime-database service: the main database for the saved profile, the log
// database for the journal. Each operation runs one service task and answers exactly once on
// the main thread: a failed or cancelled read, a node that is not a map of journal records, and
// a service that is gone or not open yet all go to the failure side (false for writes). The
// service is held by handle, so a destroyed service fails the later operations instead of
// being called. Main thread only.

#include "engine/object/Handle.h"
#include "net/FirebaseDataBaseService.h"
#include "net/RestClientServices.h"

namespace net {

class RealtimePlayerDatabase final : public IPlayerDatabase {
public:
    explicit RealtimePlayerDatabase(engine::Handle<FirebaseDataBaseService> service)
        : m_service(std::move(service)) {}

    void PullData(const std::string& path, std::function<void(std::optional<std::string>)> onValue,
                  std::function<void()> onFail) override;
    void PushData(const std::string& json, const std::string& path, Done done) override;
    void SendLogData(const std::string& key, const std::string& body, const std::string& path,
                     Done done) override;
    void GetLogData(const std::string& path, std::function<void(std::optional<Children>)> onValue,
                    std::function<void()> onFail) override;
    void RemoveLogData(const std::string& key, const std::string& path, std::function<void()> done) override;
    void HardReset(const std::string& path) override;

    // A journal record's text as stored: a text value as it is, any other value as its JSON.
    static std::string RecordText(const nlohmann::json& value);

private:
    // The live service, or none (logged) once it is destroyed.
    FirebaseDataBaseService* Service() const;

    engine::Handle<FirebaseDataBaseService> m_service;
};

} // namespace net
