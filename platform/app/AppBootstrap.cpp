/*
 * Answers the start-up questions of the app: whether the hosted services are usable, which
 * installation this is and whether the network can be reached. The first two are requests that
 * Start ends on a later frame, reading the status or the id file only then. The probe instead
 * moves through a ring of slots: StartProbe fills one, Deliver answers it once it is due, and Poll
 * looks it up by the ticket's serial.
 */
#include "platform/app/AppBootstrap.h"

#include "platform/PlatformError.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/PrivateFile.h"
#include "platform/storage/StateFile.h"

namespace platform {

PendingPtr<DependencyStatus> AppBootstrap::CheckAndFixDependenciesAsync() {
    m_calls.Record("CheckAndFixDependencies");
    return Start<DependencyStatus>(m_alive, m_script, "CheckAndFixDependencies",
                                   [this]() -> std::optional<DependencyStatus> { return m_status; });
}

PendingPtr<std::string> Installations::GetIdAsync() {
    return Start<std::string>(m_alive, m_script, "GetId", [this]() -> std::optional<std::string> {
        std::string stored;
        StateFile::Read(m_file, 256, "The installation id", "makes a new one", [&](const std::string& bytes) {
            // Sixteen random bytes make 32 lowercase digits, so another length or an uppercase
            // digit counts as damage. The check comes before the assignment, which leaves `stored`
            // empty for a refused file.
            if (bytes.size() != 32 || bytes.find_first_not_of("0123456789abcdef") != std::string::npos)
                throw PlatformError("The installation id " + m_file.string() +
                                    " is not 32 hexadecimal digits");
            stored = bytes;
        });
        if (!stored.empty())
            return stored;
        // A missing or damaged id is made anew: it names nothing else.
        std::string id = Crypto::Hex(Crypto::RandomBytes(16));
        // Written before it is handed out: if the write throws, the request faults and nobody
        // holds an id that was not kept.
        PrivateFile::Write(m_file, id);
        return id;
    });
}

ProbeTicket Reachability::StartProbe(std::string_view address) {
    static const std::string kOperation = "Probe";
    ++m_probes;
    m_lastAddress.assign(address);
    const Outcome outcome = m_script.Next(kOperation);
    const engine::TimeState& time = m_engine.time();
    // The serial is raised first, so 0 never names a probe. With eight slots, probe 1 and probe 9
    // share slot 1, and the later one overwrites the earlier.
    Slot& slot = m_slots[++m_serial % kSlots];
    slot.serial = m_serial;
    slot.status = ProbeStatus::Pending;
    slot.kind = outcome.kind;
    slot.dueFrame = time.frameCount + (outcome.frames == 0 ? 1u : outcome.frames);
    slot.dueTime = time.unscaledTime + static_cast<double>(outcome.seconds);
    return ProbeTicket{m_serial};
}

ProbeAnswer Reachability::Poll(ProbeTicket ticket) const {
    const Slot& slot = m_slots[ticket.serial % kSlots];
    // A differing serial means a later probe has taken the slot, so its answer must not be passed
    // off as this ticket's.
    if (ticket.serial == 0 || slot.serial != ticket.serial)
        return {};
    return {slot.status, slot.answeredAt};
}

void Reachability::Deliver() {
    const engine::TimeState& time = m_engine.time();
    for (Slot& slot : m_slots) {
        // Both limits must be reached: one frame and 2 seconds, started at frame 100 and time
        // 10.0, wait for frame 101 and time 12.0.
        if (slot.serial == 0 || slot.status != ProbeStatus::Pending || time.frameCount < slot.dueFrame ||
            time.unscaledTime < slot.dueTime)
            continue;
        switch (slot.kind) {
        case Outcome::Kind::Success:
            slot.status = m_state != NetworkReachability::NotReachable ? ProbeStatus::Reachable
                                                                       : ProbeStatus::NotReachable;
            break;
        case Outcome::Kind::Null:
            slot.status = ProbeStatus::NotReachable;
            break;
        case Outcome::Kind::Cancel:
            slot.status = ProbeStatus::Canceled;
            break;
        case Outcome::Kind::Fault:
            slot.status = ProbeStatus::Faulted;
            break;
        }
        // The time of the delivering frame, which may be later than dueTime.
        slot.answeredAt = time.unscaledTime;
    }
}

} // namespace platform
