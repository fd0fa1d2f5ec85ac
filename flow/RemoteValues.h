#pragma once
// RemoteValues: the run-tuning values of the remote configuration as the game flow hands them to
// every level scene: one map from remote key to value, the whole numbers of the integer table
// boxed as int32, the decimal numbers of the float table as float, the texts as std::string. Each
// value falls back to the default text of the game flow's own settings when the remote text is
// missing or unusable. The rest of the game flow's start arrives with it. Stateless; main thread.

#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Boxed.h"
#include "net/FirebaseRemoteConfigService.h"

namespace flow {

using RemoteValueMap = std::map<std::string, engine::Boxed, std::less<>>;

// A default that is needed and missing or unusable, or a default key listed twice.
class RemoteSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteValues {
public:
    RemoteValues() = delete;

    // Integers: the remote text as a 32-bit integer (white space and a sign allowed), else the
    // default text (white space allowed, no sign). Floats: the remote text as a finite number in
    // the invariant format, else the default text the same way. Texts: the remote text, else the
    // default, else "". Raises RemoteSettingsError when a default is needed and unusable.
    static RemoteValueMap Build(const net::FirebaseRemoteConfigService& service,
                                const net::RemoteConfigSettings& defaults);
};

} // namespace flow
