#pragma once
// HiddenStrings: built-in texts kept out of the binary's plain strings. Each text is stored as two
// 64-byte arrays (masked bytes and mask) made at compile time by Hide, and rebuilt at run time by
// Text. Texts are at most 63 bytes. Constant data; safe from any thread.
//
//   inline constexpr auto kPrefsKey = core::HiddenStrings::Hide("game.launchCount");
//   std::string key = kPrefsKey.Text();

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace core {

class HiddenString {
public:
    static constexpr std::size_t kSize = 64;

    constexpr HiddenString(const std::array<std::uint8_t, kSize>& data,
                           const std::array<std::uint8_t, kSize>& mask)
        : m_data(data), m_mask(mask) {}

    std::string Text() const {
        std::string text;
        for (std::size_t i = 0; i < kSize; ++i) {
            const auto c = static_cast<char>(m_data[i] ^ m_mask[i]);
            if (c == '\0')
                break;
            text += c;
        }
        return text;
    }

private:
    std::array<std::uint8_t, kSize> m_data;
    std::array<std::uint8_t, kSize> m_mask;
};

struct HiddenStrings {
    template <std::size_t N> static consteval HiddenString Hide(const char (&text)[N]) {
        static_assert(N <= HiddenString::kSize, "a hidden text holds at most 63 bytes");
        std::array<std::uint8_t, HiddenString::kSize> data{};
        std::array<std::uint8_t, HiddenString::kSize> mask{};
        std::uint32_t state = 0x9e3779b9u ^ static_cast<std::uint32_t>(N);
        for (std::size_t i = 0; i < HiddenString::kSize; ++i) {
            state = state * 1664525u + 1013904223u;
            mask[i] = static_cast<std::uint8_t>(state >> 24);
            const auto plain = static_cast<std::uint8_t>(i < N ? text[i] : '\0');
            data[i] = static_cast<std::uint8_t>(plain ^ mask[i]);
        }
        return HiddenString(data, mask);
    }
};

} // namespace core
