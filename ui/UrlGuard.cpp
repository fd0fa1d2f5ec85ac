#include "ui/UrlGuard.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace ui::UrlGuard {
namespace {

struct WebAddress {
    bool secure = false;
    std::string_view hostAndPort; // the authority without user info
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::optional<WebAddress> Parse(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte <= 0x20 || byte == 0x7f;
        }))
        return std::nullopt;
    WebAddress address;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        address.secure = true;
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return std::nullopt;
    }
    std::string_view authority = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (authority.empty() || authority.front() == ':')
        return std::nullopt;
    address.hostAndPort = authority;
    return address;
}

std::string_view HostOf(std::string_view hostAndPort) {
    if (hostAndPort.front() == '[')
        return hostAndPort.substr(0, hostAndPort.find(']') + 1);
    return hostAndPort.substr(0, hostAndPort.find(':'));
}

} // namespace

bool IsWebUrl(std::string_view url) {
    return Parse(url).has_value();
}

bool IsSecureOrLoopbackUrl(std::string_view url) {
    const auto address = Parse(url);
    if (!address)
        return false;
    if (address->secure)
        return true;
    const std::string_view host = HostOf(address->hostAndPort);
    return host == "127.0.0.1" || host == "[::1]" ||
           (host.size() == 9 && StartsWithNoCase(host, "localhost"));
}

std::string Origin(std::string_view url) {
    const auto address = Parse(url);
    if (!address)
        return {};
    return std::string(address->secure ? "https://" : "http://") + std::string(address->hostAndPort);
}

bool OpenWebUrl(std::string_view url, std::string_view role) {
    if (!IsWebUrl(url)) {
        engine::Log::Warning("Not opened: the " + std::string(role) + " is not an http(s) address");
        return false;
    }
    engine::Engine::Require().System<engine::Application>().OpenURL(url);
    return true;
}

} // namespace ui::UrlGuard
