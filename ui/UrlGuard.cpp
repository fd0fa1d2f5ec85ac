/*
 * Judges an address by its text alone before the platform gets it. For https links Parse does the
 * work: it turns down control bytes and spaces, checks the scheme, then cuts out host and port;
 * IsWebUrl, Origin and the web and store cases of IsAllowed rest on its answer. OpenWebUrl and
 * Open run their check first and pass the address on unchanged.
 */
#include "ui/UrlGuard.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace ui::UrlGuard {
namespace {

// Holds a view into the text given to Parse, so it must not outlive that text.
struct WebAddress {
    std::string_view hostAndPort; // the authority without user info
};

bool HasControlBytesOrSpace(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; the
        // cast lets non-ASCII bytes through.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

// The scheme in lower case (the text before the first ':'), or empty when there is none or it
// holds a character a scheme cannot hold.
std::string SchemeOf(std::string_view url) {
    const auto colon = url.find(':');
    // Ruling out a colon at 0 also keeps the scheme from being empty, which front() below needs.
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.')
            return {};
        scheme += static_cast<char>(std::tolower(byte));
    }
    return std::isalpha(static_cast<unsigned char>(scheme.front())) ? scheme : std::string();
}

const char* KindName(LinkKind kind) {
    switch (kind) {
    case LinkKind::Web:
        return "web";
    case LinkKind::Mail:
        return "mail";
    case LinkKind::Store:
        return "store";
    }
    return "unknown";
}

std::optional<WebAddress> Parse(std::string_view url) {
    if (HasControlBytesOrSpace(url))
        return std::nullopt;
    const std::string scheme = SchemeOf(url);
    if (scheme != "https")
        return std::nullopt;
    std::string_view rest = url.substr(scheme.size() + 1);
    if (!rest.starts_with("//"))
        return std::nullopt;
    rest.remove_prefix(2);
    WebAddress address;
    std::string_view authority = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
    // The last at sign ends the user info: "u:p@host:8443" becomes "host:8443", and "a@b@host"
    // becomes "host".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (authority.empty() || authority.front() == ':')
        return std::nullopt;
    address.hostAndPort = authority;
    return address;
}

} // namespace

bool IsWebUrl(std::string_view url) {
    return Parse(url).has_value();
}

std::string Origin(std::string_view url) {
    const auto address = Parse(url);
    if (!address)
        return {};
    return "https://" + std::string(address->hostAndPort);
}

bool OpenWebUrl(std::string_view url, std::string_view role) {
    if (!IsWebUrl(url)) {
        engine::Log::Warning("Not opened: the " + std::string(role) + " is not an https address");
        return false;
    }
    engine::Engine::Require().System<engine::Application>().OpenURL(url);
    return true;
}

bool IsAllowed(std::string_view url, LinkKind kind) {
    switch (kind) {
    case LinkKind::Web:
        return IsWebUrl(url);
    case LinkKind::Mail:
        return !HasControlBytesOrSpace(url) && SchemeOf(url) == "mailto";
    case LinkKind::Store: {
        const std::string scheme = SchemeOf(url);
        return IsWebUrl(url) ||
               (!HasControlBytesOrSpace(url) && (scheme == "market" || scheme == "itms-apps"));
    }
    }
    // Reached only by a value outside the enum, which is refused.
    return false;
}

bool Open(engine::Engine& engine, std::string_view url, LinkKind kind) {
    if (!IsAllowed(url, kind)) {
        engine::Log::Warning(std::string("UrlGuard: refused to open a ") + KindName(kind) +
                             " link that is not a valid address of its kind");
        return false;
    }
    engine.System<engine::Application>().OpenURL(url);
    return true;
}

} // namespace ui::UrlGuard
