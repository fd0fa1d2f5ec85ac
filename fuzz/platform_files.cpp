// The device stand-ins' stored files: the bounded JSON reader of stored bytes, the secure store's
// file, the local notifications' file, the platform settings and the Google sign-in state. Any
// bytes load, are set aside (a damaged store starts empty) or raise PlatformError (the settings,
// the reader); what a store loads, it saves and a new instance over the same folder (a restart)
// loads back the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzKeys.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PlatformError.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/securestore/SecureStore.h"
#include "platform/settings/PlatformSettings.h"
#include "platform/signin/GoogleSignIn.h"
#include "platform/storage/PrivateFile.h"

namespace {

using platform::PlatformError;

// A fresh data folder holding the input as the file of the store.
std::filesystem::path DataFolderWith(const char* fileName, std::string_view bytes) {
    const auto folder = fuzz::ScratchFolder() / "data";
    std::filesystem::remove_all(folder);
    platform::PrivateFile::Write(folder / fileName, bytes);
    return folder;
}

void SecureStoreFile(std::string_view bytes) {
    const auto folder = DataFolderWith(platform::SecureStore::kFileName, bytes);
    const std::string key(fuzz::kSecureStoreKey);
    platform::SecureStore store(folder, key);
    std::vector<std::string> keys;
    try {
        keys = store.Keys();
    } catch (const PlatformError& error) {
        fuzz::CheckQuotesNothing(error.what(), bytes);
        return;
    }
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& name : keys)
        values.emplace_back(name, store.Get(name).value_or("\x01missing"));
    store.Set("fuzz.added", "value");
    platform::SecureStore again(folder, key);
    fuzz::Check(again.Get("fuzz.added") == "value", "a value set reads back after a restart");
    for (const auto& [name, value] : values)
        fuzz::Check(again.Get(name) == value, "a loaded value reads back after a restart");
    std::set<std::string> expected(keys.begin(), keys.end());
    expected.insert("fuzz.added");
    const std::vector<std::string> reloaded = again.Keys();
    fuzz::Check(std::set<std::string>(reloaded.begin(), reloaded.end()) == expected,
                "a restart loads no other key");
}

bool SameSent(const std::vector<platform::SentNotification>& a,
              const std::vector<platform::SentNotification>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.id == y.id && x.channel == y.channel && x.notification == y.notification &&
               x.status == y.status;
    });
}

void NotificationsFile(std::string_view bytes) {
    const auto folder = DataFolderWith(platform::LocalNotifications::kFileName, bytes);
    platform::LocalNotifications notifications(folder);
    std::vector<platform::SentNotification> sent;
    // Errors name the file ("local notifications"), which its own keys spell too: no quote check.
    try {
        sent = notifications.Sent();
    } catch (const PlatformError&) {
        return;
    }
    platform::NotificationChannel channel;
    channel.id = "fuzz.channel";
    channel.importance = 3;
    channel.vibrationPattern = {0, 250};
    notifications.RegisterChannel(channel); // saves the file
    platform::LocalNotifications again(folder);
    fuzz::Check(SameSent(again.Sent(), sent), "sent notifications read back after a restart");
    fuzz::Check(again.GetChannel(channel.id) == channel, "a registered channel reads back after a restart");
}

void SettingsFile(std::string_view bytes) {
    // Errors name the setting at fault, which the input holds too: no quote check here.
    try {
        platform::PlatformSettings::Parse(std::string(bytes));
    } catch (const PlatformError&) {
    }
    const auto folder = DataFolderWith(platform::PlatformSettings::kSettingsFile, bytes);
    try {
        platform::PlatformSettings::Read(folder);
    } catch (const PlatformError&) {
    }
}

void GoogleSignInFile(std::string_view bytes) {
    const auto folder = DataFolderWith(platform::GoogleSignIn::kStateFile, bytes);
    // A damaged state reads as signed out; it never raises outside a sign-in.
    platform::GoogleSignIn google(folder);
    const bool signedIn = google.IsSignedIn();
    platform::GoogleSignIn again(folder);
    fuzz::Check(again.IsSignedIn() == signedIn, "the state reads the same twice");
    google.SetAccount(platform::GoogleSignInUser{"fuzz-player", "caf\xc3\xa9@example.test", "", "", ""});
    platform::GoogleSignIn restarted(folder);
    fuzz::Check(restarted.IsSignedIn() == google.IsSignedIn(), "a saved state reads back after a restart");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz::QuietLog log;
    const std::string_view bytes = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        try {
            platform::PrivateFile::ParseBounded(bytes, "stored bytes", 4096, 8);
            fuzz::Check(bytes.find('\0') == std::string_view::npos,
                        "stored bytes with a NUL byte are refused");
        } catch (const PlatformError& error) {
            fuzz::CheckQuotesNothing(error.what(), bytes);
        }
        break;
    case 1:
        SecureStoreFile(bytes);
        break;
    case 2:
        NotificationsFile(bytes);
        break;
    case 3:
        SettingsFile(bytes);
        break;
    default:
        GoogleSignInFile(bytes);
        break;
    }
    return 0;
}
