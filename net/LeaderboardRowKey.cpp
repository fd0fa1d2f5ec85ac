#include "net/LeaderboardRowKey.h"

#include "engine/text/TextUtils.h"

namespace net::LeaderboardRowKey {

namespace {

bool RefusedInKey(char c) {
    return c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/' ||
           static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// Refused characters become "_", and so does every byte that is not part of a well-formed UTF-8
// sequence (a name sent in Latin-1 still keys a row). At most `limit` bytes, cut between
// characters.
std::string Cleaned(std::string_view text, std::size_t limit) {
    std::string cleaned;
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        const char32_t codePoint = engine::TextUtils::DecodeAt(text, i, length);
        const bool malformed = codePoint == 0xFFFD && length == 1;
        if (cleaned.size() + (malformed ? 1 : length) > limit)
            break;
        if (malformed || (length == 1 && (RefusedInKey(text[i]) || text[i] == '@')))
            cleaned += '_';
        else
            cleaned.append(text.substr(i, length));
    }
    return cleaned;
}

} // namespace

bool IsValidSeasonId(std::string_view seasonId) {
    if (seasonId.empty())
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = seasonId.find('/', start);
        const std::string_view segment =
            seasonId.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment.empty())
            return false;
        for (char c : segment)
            if (c == '.' || c == '#' || c == '$' || c == '[' || c == ']' ||
                static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

std::string Make(std::string_view name, std::string_view userId) {
    // The id and the marker are kept whole; the name gives way when the key would be too long.
    std::string id = Cleaned(userId, kMaxKeyBytes);
    const std::size_t fixed = id.size() + 1 + kOwnerMarker.size();
    std::string key = Cleaned(name, fixed < kMaxKeyBytes ? kMaxKeyBytes - fixed : 0);
    key += '@';
    key += id;
    key += kOwnerMarker;
    return key;
}

std::string DisplayName(std::string_view key) {
    std::string shown(key);
    for (char& c : shown)
        if (c == '_')
            c = ' ';
    return shown;
}

std::string OwnerId(std::string_view key) {
    if (key.find(kOwnerMarker) == std::string_view::npos)
        return {};
    const std::size_t first = key.find('@');
    if (first == std::string_view::npos)
        return {};
    const std::size_t second = key.find('@', first + 1);
    const std::size_t end = second == std::string_view::npos ? key.size() : second;
    return std::string(key.substr(first + 1, end - first - 1));
}

bool IsOwnRow(std::string_view key, std::string_view userId) {
    // Exact equality with a non-empty id: an id that only contains the key's part, or an empty
    // part, must not claim every row.
    return !userId.empty() && OwnerId(key) == userId;
}

} // namespace net::LeaderboardRowKey
