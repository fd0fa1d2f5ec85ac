#pragma once
// The device-side stand-ins of the app bootstrap: the hosted services' dependency check (one
// request, its status scripted by tests), the installation id (kept in the data folder) and the
// network reachability probe. Requests end on a later frame on the main thread. Main thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/text/EnumNames.h"
#include "platform/async/Operation.h"

namespace platform {

enum class DependencyStatus : std::int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
ENGINE_ENUM_NAMES(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                  UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating, UnavailableOther)

class AppBootstrap {
public:
    PendingPtr<DependencyStatus> CheckAndFixDependenciesAsync();
    void SetStatus(DependencyStatus status) { m_status = status; }
    Script& script() { return m_script; }
    CallLog& Calls() { return m_calls; }

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    DependencyStatus m_status = DependencyStatus::Available;
    Script m_script;
    CallLog m_calls;
};

class Installations {
public:
    static constexpr const char* kIdFile = "installations/id";
    explicit Installations(std::filesystem::path dataFolder) : m_file(std::move(dataFolder) / kIdFile) {}
    // The installation's id: made once, kept in the data folder.
    PendingPtr<std::string> GetIdAsync();
    Script& script() { return m_script; }

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::filesystem::path m_file;
    Script m_script;
};

enum class NetworkReachability : std::int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Reachability {
public:
    NetworkReachability InternetReachability() const { return m_state; }
    void SetInternetReachability(NetworkReachability state) { m_state = state; }
    // A probe of a host: true when reachable; scripted by tests (fault or null: not reachable).
    PendingPtr<bool> ProbeAsync(const std::string& address);
    Script& script() { return m_script; }
    CallLog& Calls() { return m_calls; }

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    NetworkReachability m_state = NetworkReachability::ReachableViaLocalAreaNetwork;
    Script m_script;
    CallLog m_calls;
};

} // namespace platform
