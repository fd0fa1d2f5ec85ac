#pragma once
// RedirectRule: what decides whether the web client follows a redirect: the address a hop goes to
// (its scheme, host and port, read from the target's text as curl reads it) and the rule that a
// redirect leads only to http or https, never from https down to http. Stateless; any thread.

#include <optional>
#include <string>

namespace engine {

struct HopAddress {
    std::string scheme; // lower case
    std::string host;   // lower case
    std::string port;   // as given, or the scheme's own

    bool SameHostAs(const HopAddress& other) const { return host == other.host && port == other.port; }
};

// None for a text that names no host. Like curl, takes an address without a scheme as http.
std::optional<HopAddress> ParseHopAddress(const std::string& url);

// Empty when a redirect from `from` (none: the request's address named no host) may go to
// `next` (none: its target named no host); else why it is refused.
std::string RedirectRefusal(const std::optional<HopAddress>& from, const std::optional<HopAddress>& next);

} // namespace engine
