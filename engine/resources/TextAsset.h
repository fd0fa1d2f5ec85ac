#pragma once
// TextAsset: a text or byte blob shipped with the game, loaded through Resources. Immutable once
// built; shared read-only between its holders, safe to read from any thread.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class TextAsset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : m_text(std::move(text)) {}

    const std::string& text() const { return m_text; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(m_text.data()), m_text.size()};
    }

private:
    std::string m_text;
};

} // namespace engine
