#pragma once
// LoggSettings: where the per-run statistics log goes: the address of the realtime database
// instance that receives the round records and the child path under which they are written. Set
// in content on the game scene's installer, which hands it to the round logger. Plain data.

#include <string>

namespace net {

struct LoggSettings {
    std::string urlDatabase;
    std::string rootPath;

    const std::string& URLDatabase() const { return urlDatabase; }
    const std::string& RootPath() const { return rootPath; }
};

} // namespace net
