// A redirect's Location, any bytes, as the web client judges it: read as curl reads it (alone, and
// resolved against the address it came from), the hop's address has a lower-case scheme and
// host, and a redirect is followed only to http or https, never from https down to http.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "engine/net/RedirectRule.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The Location resolved against the address of the reply that carried it, as curl does.
std::optional<std::string> Resolved(const std::string& from, const std::string& location) {
    CURLU* handle = curl_url();
    if (!handle)
        return std::nullopt;
    std::optional<std::string> url;
    char* text = nullptr;
    if (curl_url_set(handle, CURLUPART_URL, from.c_str(), 0) == CURLUE_OK &&
        curl_url_set(handle, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_URL, &text, 0) == CURLUE_OK)
        url = text;
    curl_free(text);
    curl_url_cleanup(handle);
    return url;
}

bool Lower(const std::string& text) {
    for (const char c : text)
        if (c >= 'A' && c <= 'Z')
            return false;
    return true;
}

void Judge(const std::optional<engine::HopAddress>& from, const std::string& target) {
    const std::optional<engine::HopAddress> next = engine::ParseHopAddress(target);
    if (next)
        fuzz::Check(Lower(next->scheme) && Lower(next->host), "a hop's scheme and host are lower case");
    const std::string refusal = engine::RedirectRefusal(from, next);
    if (refusal.empty()) {
        fuzz::Check(next && (next->scheme == "http" || next->scheme == "https"),
                    "a redirect goes to http(s)");
        fuzz::Check(!from || from->scheme != "https" || next->scheme == "https",
                    "a redirect never leaves https");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    const std::string location(fuzz::Text(data, size));
    for (const char* base : {"https://backend.example.test/api/v1/auth", "http://127.0.0.1:8080/check"}) {
        const std::optional<engine::HopAddress> from = engine::ParseHopAddress(base);
        fuzz::Check(from.has_value(), "the request's own address reads");
        Judge(from, location);
        if (const std::optional<std::string> resolved = Resolved(base, location))
            Judge(from, *resolved);
    }
    Judge(std::nullopt, location);
    return 0;
}
