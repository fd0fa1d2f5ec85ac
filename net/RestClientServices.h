#pragma once
// What the REST client uses of the services above it, as narrow views it owns so that it needs
// nothing of the layers that implement them: the hosted sign-in state, the player's profile and
// the realtime database (main profile nodes and the log database). The composition root hands
// implementations to RestWebRequestHandler::Construct; tests hand doubles. Every callback runs on
// the main thread, on a later frame or at once; each operation answers exactly once.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/Log.h"

namespace net {

class IRestAuthentication {
public:
    virtual ~IRestAuthentication() = default;
    // Whether the hosted authentication has a signed-in user now.
    virtual bool IsAuthenticated() const = 0;
    // Starts a quick sign-in with the stored provider (the connection service's).
    virtual void QuickSignIn() = 0;
};

class IRestProfile {
public:
    using LogList = std::vector<Log>;

    virtual ~IRestProfile() = default;
    // While true, every backend request carries the client certificate.
    virtual bool EnableSSLPinning() const = 0;
    virtual void HardReset() = 0;
    virtual void Load() = 0;
    // Adopts the remote profile JSON when the profile's own check accepts it.
    virtual void ExternalVariant(const std::string& json) = 0;
    // The profile's spot notification that it is in sync again, carrying the tag.
    virtual void NotifySynced(std::string_view tag) = 0;
    virtual void InvokeUpdateAllProperties(std::string_view prefix, std::string_view placeInvoke) = 0;
    // The local profile record as JSON.
    virtual std::string SimpleVariant() = 0;
    // The profile's own list (not a copy).
    virtual std::shared_ptr<LogList> GetPlayerLogs() = 0;
    virtual void UpdatePlayerLogs(std::shared_ptr<LogList> logs) = 0;
    virtual void AddPlayerLog(const Log& log) = 0;
    virtual void UpdatePlayerLog(const Log& log) = 0;
};

class IPlayerDatabase {
public:
    using Done = std::function<void(bool ok)>;
    using Children = std::vector<std::pair<std::string, std::string>>;

    virtual ~IPlayerDatabase() = default;
    // Main database: the node's raw JSON (none when nothing is stored), or onFail.
    virtual void PullData(const std::string& path, std::function<void(std::optional<std::string>)> onValue,
                          std::function<void()> onFail) = 0;
    // Main database: writes raw JSON at the node.
    virtual void PushData(const std::string& json, const std::string& path, Done done) = 0;
    // Log database: writes the text at child key of path.
    virtual void SendLogData(const std::string& key, const std::string& body, const std::string& path,
                             Done done) = 0;
    // Log database: the node's children as texts in key order (none when empty), or onFail.
    virtual void GetLogData(const std::string& path, std::function<void(std::optional<Children>)> onValue,
                            std::function<void()> onFail) = 0;
    // Log database: removes one child; done runs whatever the outcome.
    virtual void RemoveLogData(const std::string& key, const std::string& path,
                               std::function<void()> done) = 0;
    // Log database: removes the whole node.
    virtual void HardReset(const std::string& path) = 0;
};

struct RestServices {
    std::shared_ptr<IRestAuthentication> authentication;
    std::shared_ptr<IRestProfile> profile;
    std::shared_ptr<IPlayerDatabase> dataBase;
    // The reachability watcher's current answer.
    std::function<bool()> internetAvailable;
};

} // namespace net
