#pragma once
// WalkScope: counts a walk over a list while it runs, however it ends (an error included), so
// that the list's owner can tell that a walk is under way and put off what would change the list.

#include <cstdint>

namespace engine {

class WalkScope {
public:
    explicit WalkScope(std::uint32_t& walks) : m_walks(walks) { ++m_walks; }
    ~WalkScope() { --m_walks; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    std::uint32_t& m_walks;
};

} // namespace engine
