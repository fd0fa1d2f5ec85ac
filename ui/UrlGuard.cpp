#include "ui/UrlGuard.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace ui {

namespace {

// The scheme in lower case (the text before the first ':'), or empty when there is none or it
// holds a character a scheme cannot hold.
std::string SchemeOf(std::string_view url) {
    const auto colon = url.find(':');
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

// A web address needs a host after "//".
bool HasAuthority(std::string_view url, std::size_t schemeLength) {
    const std::string_view rest = url.substr(schemeLength + 1);
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
}

bool HasControlCharacters(std::string_view url) {
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == ' ')
            return true;
    }
    return false;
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

} // namespace

bool UrlGuard::IsAllowed(std::string_view url, LinkKind kind) {
    if (url.empty() || HasControlCharacters(url))
        return false;
    const std::string scheme = SchemeOf(url);
    const bool web = (scheme == "https" || scheme == "http") && HasAuthority(url, scheme.size());
    switch (kind) {
    case LinkKind::Web:
        return web;
    case LinkKind::Mail:
        return scheme == "mailto";
    case LinkKind::Store: {
        static constexpr std::array<std::string_view, 2> kStoreSchemes = {"market", "itms-apps"};
        for (std::string_view store : kStoreSchemes)
            if (scheme == store)
                return true;
        return web;
    }
    }
    return false;
}

bool UrlGuard::Open(engine::Engine& engine, std::string_view url, LinkKind kind) {
    if (!IsAllowed(url, kind)) {
        engine::Log::Warning(std::string("UrlGuard: refused to open a ") + KindName(kind) +
                             " link that is not a valid address of its kind");
        return false;
    }
    engine.System<engine::Application>().OpenURL(url);
    return true;
}

} // namespace ui
