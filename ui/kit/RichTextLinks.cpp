/*
 * Finds which link of a rich text lies under a screen point, using the character cell as the
 * common unit. Parse walks the bytes once and records each link as a half-open range of cells;
 * FindIntersectingLink turns the point's x into a cell number and searches those ranges.
 */
#include "ui/kit/RichTextLinks.h"

#include <cmath>
#include <optional>

namespace ui {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character; skipping them makes a two-byte letter
// count as one cell.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The id of an opening link tag ("<link=...>" with the value quoted or not), or nothing.
std::optional<std::string> OpeningLinkId(std::string_view tag) {
    constexpr std::string_view prefix = "<link=";
    if (tag.substr(0, prefix.size()) != prefix || tag.back() != '>')
        return std::nullopt;
    std::string_view value = tag.substr(prefix.size(), tag.size() - prefix.size() - 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

} // namespace

RichTextLayout RichTextLinks::Parse(std::string_view text) {
    RichTextLayout layout;
    if (text.size() > kMaxTextBytes)
        return layout;
    std::optional<TextLink> open;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            // An opening bracket with no closing one after it is plain text and takes a cell.
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i, close - i + 1);
                if (auto id = OpeningLinkId(tag)) {
                    // A second opening tag before the close replaces the first, which is then not
                    // recorded; neither is a link still open at the end of the text.
                    open = TextLink{std::move(*id), layout.cellCount, layout.cellCount};
                } else if (tag == "</link>") {
                    if (open) {
                        open->endCell = layout.cellCount;
                        layout.links.push_back(std::move(*open));
                        open.reset();
                    }
                }
                // Other tags (colour, size, bold ...) take no cells either.
                i = close + 1;
                continue;
            }
        }
        if (!IsContinuationByte(text[i]))
            ++layout.cellCount;
        ++i;
    }
    return layout;
}

int RichTextLinks::FindIntersectingLink(const RichTextLayout& layout, const engine::Rect& screenRect,
                                        const engine::Vector2& point) {
    // Also keeps the division below from having a zero divisor.
    if (layout.cellCount == 0 || screenRect.width <= 0.0f || !screenRect.Contains(point))
        return -1;
    const float cellWidth = screenRect.width / static_cast<float>(layout.cellCount);
    // A label at x 100, 60 wide with 6 cells, has cells of 10, so x 125 falls in cell 2.
    const auto cell = static_cast<std::size_t>(std::floor((point.x - screenRect.x) / cellWidth));
    for (std::size_t k = 0; k < layout.links.size(); ++k)
        if (cell >= layout.links[k].firstCell && cell < layout.links[k].endCell)
            return static_cast<int>(k);
    return -1;
}

} // namespace ui
