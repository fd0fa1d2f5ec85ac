#pragma once
// The device-side stand-ins of the app bootstrap: the hosted services' dependency check (one
// request, its status scripted by tests), the installation id (kept in the data folder) and the
// network reachability probe (polled, in fixed slots). Requests end on a later frame on the main thread. Main
// thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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

// How a probe of a host stands: unanswered yet, answered reachable or not (a scripted null
// answers "not reachable" too), or ended by a scripted fault or cancellation.
enum class ProbeStatus : std::uint8_t { Pending, Reachable, NotReachable, Faulted, Canceled };

// One probe started on the reachability stand-in; a default ticket names no probe.
struct ProbeTicket {
    std::uint64_t serial = 0;
};

// A probe's status and, once it has answered, the unscaled time of its answer.
struct ProbeAnswer {
    ProbeStatus status = ProbeStatus::Pending;
    double unscaledTime = 0.0;
};

// The device's network state and its probe of a host. A probe is polled, as a device's ping is:
// it waits in one of a fixed number of slots, the platform answers the due ones at the start of
// each frame (Deliver), and Poll reads the answer, so that starting and reading probes allocates
// nothing. A probe is due after its scripted frames and at least its seconds of unscaled time
// since its start; a success reads the network state when it is delivered. Once kSlots later
// probes have started, a probe's slot is taken and it reads as Pending for good.
class Reachability {
public:
    static constexpr std::size_t kSlots = 8;

    explicit Reachability(engine::Engine& engine) : m_engine(engine) {}

    NetworkReachability InternetReachability() const { return m_state; }
    void SetInternetReachability(NetworkReachability state) { m_state = state; }
    // Starts a probe of the address; its outcome is scripted by tests under "Probe" (a success:
    // reachable unless the network state is NotReachable).
    ProbeTicket StartProbe(std::string_view address);
    ProbeAnswer Poll(ProbeTicket ticket) const;
    // Answers the probes that are due (the platform calls it once a frame).
    void Deliver();
    Script& script() { return m_script; }
    // The probes started so far and the address of the last one.
    std::size_t ProbeCount() const { return m_probes; }
    const std::string& LastProbeAddress() const { return m_lastAddress; }

private:
    struct Slot {
        std::uint64_t serial = 0;
        ProbeStatus status = ProbeStatus::Pending;
        Outcome::Kind kind = Outcome::Kind::Success;
        std::uint64_t dueFrame = 0;
        double dueTime = 0.0;
        double answeredAt = 0.0;
    };

    engine::Engine& m_engine;
    NetworkReachability m_state = NetworkReachability::ReachableViaLocalAreaNetwork;
    Script m_script;
    std::array<Slot, kSlots> m_slots{};
    std::uint64_t m_serial = 0;
    std::size_t m_probes = 0;
    std::string m_lastAddress;
};

} // namespace platform
