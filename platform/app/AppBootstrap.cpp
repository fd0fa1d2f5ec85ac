#include "platform/app/AppBootstrap.h"

#include "platform/PlatformError.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/PrivateFile.h"

namespace platform {

PendingPtr<DependencyStatus> AppBootstrap::CheckAndFixDependenciesAsync() {
    m_calls.Record("CheckAndFixDependencies");
    return Start<DependencyStatus>(m_alive, m_script, "CheckAndFixDependencies",
                                   [this]() -> std::optional<DependencyStatus> { return m_status; });
}

PendingPtr<std::string> Installations::GetIdAsync() {
    return Start<std::string>(m_alive, m_script, "GetId", [this]() -> std::optional<std::string> {
        if (std::optional<std::string> stored = PrivateFile::Read(m_file, 256)) {
            const bool plain =
                stored->size() == 32 && stored->find_first_not_of("0123456789abcdef") == std::string::npos;
            if (plain)
                return *stored;
        }
        // A missing or damaged id is made anew: it names nothing else.
        std::string id = Crypto::Hex(Crypto::RandomBytes(16));
        PrivateFile::Write(m_file, id);
        return id;
    });
}

PendingPtr<bool> Reachability::ProbeAsync(const std::string& address) {
    m_calls.Record("Probe " + address);
    return Start<bool>(m_alive, m_script, "Probe", [this]() -> std::optional<bool> {
        return m_state != NetworkReachability::NotReachable;
    });
}

} // namespace platform
