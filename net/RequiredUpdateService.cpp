/*
 * Decides whether the installed app is too old to go on. CheckAsync waits for the remote
 * configuration and then calls CheckRequiredUpdate, which reads the last supported version and
 * compares it with the installed one through CompareVersions and ParseVersion. The outcome is a
 * flag that this code sets to true and does not clear again.
 */
#include "net/RequiredUpdateService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "engine/json/JsonUtility.h"
#include "engine/task/Tasks.h"
#include "net/FirebaseRemoteConfigService.h"

namespace net {

namespace {

// The size test comes first because std::equal reads as many characters of b as a has. The casts
// are needed since std::tolower is undefined for negative char values.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

const std::string& RequiredUpdateSettings::AppLink(engine::RuntimePlatform platform) const {
    return platform == engine::RuntimePlatform::Android ? androidAppLink : iosAppLink;
}

RequiredUpdateService::RequiredUpdateService(RequiredUpdateSettings settings,
                                             const IRemoteConfigService& remoteConfig,
                                             std::string installedVersion, engine::RuntimePlatform platform)
    : m_settings(std::move(settings)), m_remoteConfig(remoteConfig),
      m_installedVersion(std::move(installedVersion)), m_platform(platform) {}

engine::Task<void> RequiredUpdateService::CheckAsync() {
    m_cancellation = std::make_unique<engine::CancellationTokenSource>();
    const IRemoteConfigService* remote = &m_remoteConfig;
    co_await engine::Tasks::WaitUntil([remote] { return remote->IsReady(); }, m_cancellation->Token());
    CheckRequiredUpdate();
}

void RequiredUpdateService::CheckRequiredUpdate() {
    const std::string lastSupported = m_remoteConfig.GetStringValues(kLastSupportedVersionKey);
    // With no version configured, nothing is decided and the flag keeps its value.
    if (lastSupported.empty())
        return;
    if (EqualIgnoringCase(lastSupported, m_installedVersion))
        return;
    if (CompareVersions(lastSupported, m_installedVersion) > 0)
        m_isUpdateRequired = true;
}

// The first differing part decides: "1.10" against "1.9" gives 1, because 10 is greater than 9 as
// a number. "2.0" against "2.0.3" gives 0, as the loop ends with the shorter list.
int RequiredUpdateService::CompareVersions(std::string_view a, std::string_view b) {
    const auto first = ParseVersion(a);
    const auto second = ParseVersion(b);
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
        if (first[i] != second[i])
            return first[i] > second[i] ? 1 : -1;
    return 0;
}

// The result holds at least one part: "" gives {0}, "1..3" gives {1, 0, 3}, and "1.2b" gives {1,
// 0} because the number must fill its whole part.
std::vector<std::int64_t> RequiredUpdateService::ParseVersion(std::string_view text) {
    std::vector<std::int64_t> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t dot = text.find('.', begin);
        std::string_view part =
            text.substr(begin, dot == std::string_view::npos ? std::string_view::npos : dot - begin);
        // Invariant whole numbers: surrounding white space and a leading sign allowed.
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front())))
            part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back())))
            part.remove_suffix(1);
        // std::from_chars accepts a minus sign but no plus sign.
        if (!part.empty() && part.front() == '+')
            part.remove_prefix(1);
        std::int64_t value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() ||
            value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            value = 0;
        parts.push_back(value);
        if (dot == std::string_view::npos)
            break;
        begin = dot + 1;
    }
    return parts;
}

ENGINE_JSON_DEFINE_RECORD(RequiredUpdateSettings, androidAppLink, iosAppLink)

} // namespace net
