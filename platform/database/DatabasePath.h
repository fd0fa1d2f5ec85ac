#pragma once
// Paths of the realtime-database stand-in: texts split at "/" into segments, each checked as
// the hosted database checks keys (not empty, at most 768 bytes of valid UTF-8, none of
// . $ # [ ] / nor a control character), at most 32 deep. Leading, trailing and doubled slashes are refused,
// not folded: a caller that builds "root//" from an empty id gets an error, not the root.
// Stateless; any thread.

#include <string>
#include <string_view>
#include <vector>

namespace platform::DatabasePath {

constexpr std::size_t kMaxSegmentBytes = 768;
constexpr std::size_t kMaxDepth = 32;

// The segments of a path; "" is the root (no segments). Raises PlatformError naming the fault.
std::vector<std::string> Split(std::string_view path);
// Raises PlatformError unless the text is one valid segment.
void CheckSegment(std::string_view segment);
std::string Join(const std::vector<std::string>& segments);

} // namespace platform::DatabasePath
