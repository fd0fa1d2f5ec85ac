// The stand-ins' state files that platform_files does not read: the hosted-auth state, the
// installation id and a realtime database's file. Any bytes load or are set aside: the stand-in
// never raises while it starts, and a file it refused is kept, byte for byte, beside the original
// while the stand-in starts empty; what a stand-in writes next reads back after a restart.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/loop/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PlatformError.h"
#include "platform/app/AppBootstrap.h"
#include "platform/auth/HostedAuth.h"
#include "platform/database/RealtimeDatabase.h"
#include "platform/storage/PrivateFile.h"

namespace {

namespace fs = std::filesystem;

// A fresh data folder holding the input as the stand-in's file.
fs::path DataFolderWith(const fs::path& file, std::string_view bytes) {
    const auto folder = fuzz::ScratchFolder() / "data";
    fs::remove_all(folder);
    platform::PrivateFile::Write(folder / file, bytes);
    return folder;
}

// The file was read as it is, or set aside whole (and then gone, unless the stand-in has made
// its file anew at once, as the installation id is).
void CheckKeptOrSetAside(const fs::path& file, std::string_view bytes, bool remade) {
    if (fs::exists(file.string() + ".damaged")) {
        fuzz::Check(remade || !fs::exists(file), "a file set aside is not left in place");
        fuzz::Check(platform::PrivateFile::Read(file.string() + ".damaged", 1 << 24) == std::string(bytes),
                    "a damaged file is kept byte for byte");
    }
}

std::chrono::system_clock::time_point Now() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
}

void HostedAuthState(std::string_view bytes) {
    const auto folder = DataFolderWith(platform::HostedAuth::kStateFile, bytes);
    const fs::path file = folder / platform::HostedAuth::kStateFile;
    platform::HostedAuth auth(Now, folder, platform::PlatformSettings{});
    CheckKeptOrSetAside(file, bytes, false);
    const std::string current = auth.CurrentUserId();
    platform::HostedAuth again(Now, folder, platform::PlatformSettings{});
    fuzz::Check(again.CurrentUserId() == current, "the state reads the same twice");
    auth.SignOut(); // saves the state
    platform::HostedAuth restarted(Now, folder, platform::PlatformSettings{});
    fuzz::Check(restarted.CurrentUserId().empty(), "a saved sign-out reads back after a restart");
}

void InstallationId(std::string_view bytes) {
    const auto folder = DataFolderWith(platform::Installations::kIdFile, bytes);
    engine::Engine engine;
    platform::Installations installs(folder);
    auto id = installs.GetIdAsync();
    engine.RunUntil([&] { return id->IsDone(); }, 10);
    fuzz::Check(id->IsCompleted() && id->Value() && id->Value()->size() == 32, "an id is always given");
    CheckKeptOrSetAside(folder / platform::Installations::kIdFile, bytes, true);
}

void DatabaseFile(std::string_view bytes) {
    const auto folder = fuzz::ScratchFolder() / "data";
    fs::remove_all(folder);
    fs::path file;
    {
        platform::RealtimeDatabase made("https://fuzz.stand-in.local", folder);
        file = made.FilePath();
    }
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    platform::PrivateFile::Write(file, bytes);
    platform::RealtimeDatabase database("https://fuzz.stand-in.local", folder);
    try {
        (void)database.Read({});
    } catch (const platform::PlatformError&) {
        return; // a damaged leaf of a whole file is the reader's error
    }
    database.Write({"fuzz"}, nlohmann::json{{"added", 1}});
    fuzz::Check(database.Read({"fuzz", "added"}) == nlohmann::json(1), "a value written reads back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz::QuietLog log;
    const std::string_view bytes = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        HostedAuthState(bytes);
        break;
    case 1:
        InstallationId(bytes);
        break;
    default:
        DatabaseFile(bytes);
        break;
    }
    return 0;
}
