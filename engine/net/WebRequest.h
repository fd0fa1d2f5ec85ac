#pragma once
// What one HTTP(S) request asks for, and the kinds of outcome it can have. A plain value: copy
// it, fill it, hand it to WebClient::Send, which keeps its own copy. A request never waits for
// ever: without a time-out of its own it gets DefaultWebTimeoutSeconds (real time), and none is
// longer than MaxWebTimeoutSeconds. Nor does it take in an unbounded reply: a body longer than
// its maxResponseBytes ends it without a reply.
//
// Redirects are followed, at most 10 in a row, within the one time-out. A redirect that would
// leave https, or go to anything but http or https, ends the request without a reply. Once a
// redirect leads to another host (or port), the request's own headers are no longer sent; only
// its Content-Type goes along while the body is sent again (307, 308). A 301 or 302 turns a POST
// into a GET and a 303 turns anything but a HEAD into a GET, without the body and its
// Content-Type.

#include <cstddef>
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
// The longest time-out a request can have: a larger one is cut to this.
inline constexpr double MaxWebTimeoutSeconds = 300.0;
// The largest reply body a request takes in unless it asks otherwise (16 MiB).
inline constexpr std::size_t DefaultMaxWebResponseBytes = std::size_t{16} * 1024 * 1024;

// Case-insensitive lookup of the first header with this name.
std::optional<std::string> FindHeader(const WebHeaders& headers, std::string_view name);

struct WebRequest {
    WebRequestMethod method = WebRequestMethod::Get;
    std::string url;
    WebHeaders headers;
    // The body bytes as sent; text goes in as UTF-8 without a byte-order mark.
    std::string body;
    // Whole-request time-out in real seconds, redirects included. None, zero, negative or not
    // finite: the default; above MaxWebTimeoutSeconds: that maximum.
    std::optional<double> timeoutSeconds;
    // A reply whose body is longer than this many bytes (as announced or as received) ends the
    // request with ConnectionError and no reply. Zero takes no body at all.
    std::size_t maxResponseBytes = DefaultMaxWebResponseBytes;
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
    // The time-out that applies, in seconds: timeoutSeconds when usable (at most the maximum),
    // else the default.
    double EffectiveTimeoutSeconds() const;
};

} // namespace engine
