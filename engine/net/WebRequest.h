#pragma once
// What one HTTP(S) request asks for, and the kinds of outcome it can have. A plain value: copy
// it, fill it, hand it to WebClient::Send, which keeps its own copy. A request never waits for
// ever: without a time-out of its own it gets DefaultWebTimeoutSeconds (real time).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class WebRequestMethod : std::uint8_t { Get, Post, Head, Put, Delete };

// InProgress until the request completes. ProtocolError means an HTTP reply with status >= 400
// (its body is still readable); ConnectionError means no reply at all (refused, name not found,
// TLS refused, time-out, aborted).
enum class WebRequestResult : std::uint8_t { InProgress, Success, ConnectionError, ProtocolError };

std::string_view ToString(WebRequestMethod method);
std::string_view ToString(WebRequestResult result);

// Header lines in the order they were given or received; names compare case-insensitively.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

inline constexpr double DefaultWebTimeoutSeconds = 30.0;

// Case-insensitive lookup of the first header with this name.
std::optional<std::string> FindHeader(const WebHeaders& headers, std::string_view name);

struct WebRequest {
    WebRequestMethod method = WebRequestMethod::Get;
    std::string url;
    WebHeaders headers;
    // The body bytes as sent; text goes in as UTF-8 without a byte-order mark.
    std::string body;
    // Whole-request time-out in real seconds. None, zero, negative or not finite: the default.
    std::optional<double> timeoutSeconds;
    // Client certificate and its unencrypted private key, PEM files; both or neither.
    std::string clientCertificateFile;
    std::string clientKeyFile;
    // PEM file of the authorities trusted for the server's certificate; empty: the system's.
    std::string caFile;
    // Checks the server's certificate chain and name. Leave it on: switching it off is logged.
    bool verifyPeer = true;

    // Replaces a header of the same name (case-insensitive) or appends a new one.
    void SetHeader(std::string name, std::string value);
    void SetBodyText(std::string_view text) { body.assign(text); }
    void SetBodyBytes(std::span<const std::uint8_t> bytes);
    // The time-out that applies, in seconds: timeoutSeconds when usable, else the default.
    double EffectiveTimeoutSeconds() const;
};

} // namespace engine
