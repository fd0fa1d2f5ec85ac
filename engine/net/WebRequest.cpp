/*
 * Names the request enums, keeps a request's header list and settles its time-out; lookup and
 * replacement share one comparison, so both pick the first header whose name matches in any
 * casing.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size check must come first, since std::equal reads as many characters of b as a has. The
    // casts matter too: std::tolower is undefined for a negative char, which a byte above 127 is
    // where char is signed.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string_view ToString(WebRequestMethod method) {
    switch (method) {
    case WebRequestMethod::Get:
        return "GET";
    case WebRequestMethod::Post:
        return "POST";
    case WebRequestMethod::Head:
        return "HEAD";
    case WebRequestMethod::Put:
        return "PUT";
    case WebRequestMethod::Delete:
        return "DELETE";
    }
    return "GET";
}

std::string_view ToString(WebRequestResult result) {
    switch (result) {
    case WebRequestResult::InProgress:
        return "InProgress";
    case WebRequestResult::Success:
        return "Success";
    case WebRequestResult::ConnectionError:
        return "ConnectionError";
    case WebRequestResult::ProtocolError:
        return "ProtocolError";
    }
    return "InProgress";
}

std::optional<std::string> FindHeader(const WebHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, name))
            return value;
    }
    return std::nullopt;
}

void WebRequest::SetHeader(std::string name, std::string value) {
    for (auto& [key, existing] : headers) {
        if (EqualsIgnoreCase(key, name)) {
            // The header keeps its place and the old spelling of its name; a later duplicate
            // stays.
            existing = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetBodyBytes(std::span<const std::uint8_t> bytes) {
    body.assign(bytes.begin(), bytes.end());
}

double WebRequest::EffectiveTimeoutSeconds() const {
    // Infinity falls back to the default instead of being cut to the maximum: 1000 gives 300,
    // infinity or -5 gives 30.
    if (timeoutSeconds && std::isfinite(*timeoutSeconds) && *timeoutSeconds > 0.0)
        return std::min(*timeoutSeconds, MaxWebTimeoutSeconds);
    return DefaultWebTimeoutSeconds;
}

} // namespace engine
