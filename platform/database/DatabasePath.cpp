#include "platform/database/DatabasePath.h"

#include "engine/text/TextUtils.h"
#include "platform/PlatformError.h"

namespace platform::DatabasePath {

void CheckSegment(std::string_view segment) {
    if (segment.empty())
        throw PlatformError("Invalid database path: an empty segment");
    if (segment.size() > kMaxSegmentBytes)
        throw PlatformError("Invalid database path: a segment is longer than " +
                            std::to_string(kMaxSegmentBytes) + " bytes");
    for (char c : segment) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            throw PlatformError("Invalid database path: a segment holds a control character");
        switch (c) {
        case '.':
        case '$':
        case '#':
        case '[':
        case ']':
        case '/':
            throw PlatformError(std::string("Invalid database path: a segment holds the character '") + c +
                                "'");
        default:
            break;
        }
    }
    // A key that is not UTF-8 could be stored but never read back as JSON.
    if (!engine::TextUtils::IsValidUtf8(segment))
        throw PlatformError("Invalid database path: a segment is not valid UTF-8");
}

std::vector<std::string> Split(std::string_view path) {
    std::vector<std::string> segments;
    if (path.empty())
        return segments;
    std::size_t begin = 0;
    while (true) {
        const std::size_t slash = path.find('/', begin);
        const std::string_view segment =
            path.substr(begin, slash == std::string_view::npos ? path.size() - begin : slash - begin);
        CheckSegment(segment);
        segments.emplace_back(segment);
        if (segments.size() > kMaxDepth)
            throw PlatformError("Invalid database path: deeper than " + std::to_string(kMaxDepth) +
                                " segments");
        if (slash == std::string_view::npos)
            break;
        begin = slash + 1;
    }
    return segments;
}

std::string Join(const std::vector<std::string>& segments) {
    std::string path;
    for (const std::string& segment : segments) {
        if (!path.empty())
            path += '/';
        path += segment;
    }
    return path;
}

} // namespace platform::DatabasePath
