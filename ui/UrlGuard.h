#pragma once
// UrlGuard: the one check every address from remote settings, texts or editor data passes before
// the platform opens or downloads it, and every RPC node address before it is asked. Web links
// and node addresses need an https address with a host, mail links mailto, store links an https
// address or a store application's own scheme; anything else (plain http, another scheme, a
// relative or empty address, white space or control bytes) is refused with a warning that names
// the role or kind of the link, never the address itself (it may carry a key). Stateless; main
// thread for the openers (they reach the engine's Application), the checks are safe anywhere.

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace ui {

enum class LinkKind {
    Web,
    Mail,
    Store,
};

namespace UrlGuard {

// An absolute https address with a non-empty host and no white space or control bytes (the
// scheme in any letter case). Plain http is refused, loopback included.
bool IsWebUrl(std::string_view url);
// "https://host[:port]" of a web address, without user info, path or query, for log lines and
// reports that must not carry keys hidden in the rest; empty when it is not a web address.
std::string Origin(std::string_view url);

// Hands the address to the platform's URL opener when IsWebUrl holds and returns true; otherwise
// logs a warning naming `role` and returns false.
bool OpenWebUrl(std::string_view url, std::string_view role);

// Whether the address may be opened as that kind of link (schemes ignore case).
bool IsAllowed(std::string_view url, LinkKind kind = LinkKind::Web);
// Opens the address through the engine's Application when allowed; otherwise logs a warning
// naming the kind. Returns whether it opened.
bool Open(engine::Engine& engine, std::string_view url, LinkKind kind = LinkKind::Web);

} // namespace UrlGuard
} // namespace ui
