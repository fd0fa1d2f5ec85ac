/*
 * Checks a picture's address and ends the request on a later frame with a sprite id made from that
 * address; no picture is fetched here.
 */
#include "platform/images/RemoteImageLoader.h"

#include <cctype>

namespace platform {

namespace {

bool IsHttpAddress(const std::string& url) {
    auto starts = [&](const char* scheme) {
        const std::string prefix = scheme;
        if (url.size() <= prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    return starts("https://") || starts("http://");
}

} // namespace

PendingPtr<std::string> RemoteImageLoader::Load(const std::string& url, TextureFormat /*format*/,
                                                bool missingAsNone) {
    m_calls.Record("LoadImage");
    if (!IsHttpAddress(url)) {
        auto refused = std::make_shared<Pending<std::string>>();
        RunLater(m_self, 1, 0.0f, [refused] { refused->Fail("Only http and https pictures can be loaded"); });
        return refused;
    }
    // Start looks its outcome up by name, so the adjusted one is passed on under a second name.
    // Refused addresses return earlier and use up no scripted outcome.
    Outcome outcome = m_script.Next("LoadImage");
    if (outcome.kind == Outcome::Kind::Null && !missingAsNone)
        outcome = Outcome::Fault("The picture is missing", outcome.frames);
    m_script.Push("LoadImage.resolved", outcome);
    return Start<std::string>(m_self, m_script, "LoadImage.resolved", [url]() -> std::optional<std::string> {
        return std::string(kSpritePrefix) + url;
    });
}

} // namespace platform
