/*
 * Turns an HTML-style colour text into an engine colour with a success flag. TryParse reads a text
 * with a leading '#' as hex digits through HexDigit, and lower-cases anything else to look it up
 * in the name table. Both paths scale values of 0 to 255 through Channel, and failures return
 * false with white.
 */
#include "meta/promo/HtmlColor.h"

#include <array>
#include <cctype>
#include <string>

namespace meta::HtmlColor {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // A negative result marks a character that is not a hex digit; the caller must test it before
    // converting to unsigned.
    return -1;
}

struct NamedColor {
    const char* name;
    unsigned rgb;
};

constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", 0xff0000},       {"cyan", 0x00ffff},    {"blue", 0x0000ff},   {"darkblue", 0x0000a0},
    {"lightblue", 0xadd8e6}, {"purple", 0x800080},  {"yellow", 0xffff00}, {"lime", 0x00ff00},
    {"fuchsia", 0xff00ff},   {"white", 0xffffff},   {"silver", 0xc0c0c0}, {"grey", 0x808080},
    {"black", 0x000000},     {"orange", 0xffa500},  {"brown", 0xa52a2a},  {"maroon", 0x800000},
    {"green", 0x008000},     {"olive", 0x808000},   {"navy", 0x000080},   {"teal", 0x008080},
    {"aqua", 0x00ffff},      {"magenta", 0xff00ff},
}};

float Channel(unsigned value) {
    return static_cast<float>(value) / 255.0f;
}

} // namespace

std::pair<bool, engine::Color> TryParse(std::string_view text) {
    const engine::Color failed = engine::Colors::White;
    // This check must come before text[0] is read below.
    if (text.empty())
        return {false, failed};
    if (text[0] == '#') {
        const std::string_view digits = text.substr(1);
        const std::size_t n = digits.size();
        if (n != 3 && n != 4 && n != 6 && n != 8)
            return {false, failed};
        // Alpha starts at 255, so the 3- and 6-digit forms, which do not write the fourth channel,
        // come out opaque.
        std::array<unsigned, 4> channels{0, 0, 0, 255};
        const std::size_t width = n <= 4 ? 1 : 2;
        for (std::size_t i = 0; i * width < n; ++i) {
            unsigned value = 0;
            for (std::size_t k = 0; k < width; ++k) {
                const int digit = HexDigit(digits[i * width + k]);
                if (digit < 0)
                    return {false, failed};
                value = value * 16 + static_cast<unsigned>(digit);
            }
            // A single digit stands for itself doubled, and 0xdd is d * 17: "#f80" gives 255, 136
            // and 0, the same as "#ff8800".
            channels[i] = width == 1 ? value * 17 : value;
        }
        return {true, engine::Color(Channel(channels[0]), Channel(channels[1]), Channel(channels[2]),
                                    Channel(channels[3]))};
    }
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The packed value is split by shifts: orange, 0xffa500, gives 255, 165 and 0. Named colours
    // are opaque.
    for (const NamedColor& named : kNamedColors)
        if (lower == named.name)
            return {true, engine::Color(Channel(named.rgb >> 16), Channel((named.rgb >> 8) & 0xff),
                                        Channel(named.rgb & 0xff), 1.0f)};
    return {false, failed};
}

} // namespace meta::HtmlColor
