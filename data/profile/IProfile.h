#pragma once
// IProfile: what other services hold of the player's profile holder (Profile): loading, saving
// and resetting, field access by key, the backend's copy, the player's server logs and the ready
// state. Implemented by Profile; tests may use their own. Main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Boxed.h"

namespace net {
class WebRequestHandler;
struct Log;
} // namespace net

namespace Project::Internal::PlayerData {

class Provider;

// The player's server logs; the list object is shared with whoever supplied it.
using PlayerLogList = std::vector<net::Log>;

class IProfile {
public:
    virtual ~IProfile() = default;

    virtual void Construct(Provider* provider, std::shared_ptr<net::WebRequestHandler> webRequestHandler) = 0;
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual void LocalReset() = 0;
    virtual void HardReset() = 0;
    virtual void ResetProgressWithoutProperties(std::string_view name) = 0;
    virtual void UpdatePropertyValue(std::string_view name, const engine::Boxed& value) = 0;
    virtual engine::Boxed GetPropertyValue(std::string_view name) = 0;
    virtual void ExternalVariant(const engine::Boxed& value) = 0;
    virtual void InvokeUpdateAllProperties(std::string_view prefix, std::string_view placeInvoke) = 0;
    virtual void UpdatePlayerLogs(std::shared_ptr<PlayerLogList> logs) = 0;
    virtual void UpdatePlayerLog(const net::Log& log) = 0;
    virtual void AddPlayerLog(const net::Log& log) = 0;
    virtual std::shared_ptr<PlayerLogList> GetPlayerLogs() = 0;
    virtual engine::Boxed SimpleVariant() = 0;
    virtual bool IsReady() const = 0;
};

} // namespace Project::Internal::PlayerData
