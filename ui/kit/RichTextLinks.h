#pragma once
// RichTextLinks: the link regions of a rich text, as the text-rendering package reports them.
// Links are written <link="id">caption</link> (or <link=id>); the id is what a tap opens, the
// caption what is shown. Nothing is rendered here, so the text is laid out as the headless
// renderer does: one line of equal-width character cells (UTF-8 code points, tags left out)
// across the label's screen rectangle; a link's region is the span of its caption's cells.
// Texts longer than kMaxTextBytes are not parsed (no links). Stateless; safe from any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace ui {

struct TextLink {
    std::string id;
    std::size_t firstCell = 0; // the caption's first character cell
    std::size_t endCell = 0;   // one past its last
};

struct RichTextLayout {
    std::size_t cellCount = 0; // visible characters
    std::vector<TextLink> links;
};

class RichTextLinks {
public:
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;

    static RichTextLayout Parse(std::string_view text);
    // The index of the link whose region holds the screen point, or -1 (also for a point off the
    // label, between links or over plain text).
    static int FindIntersectingLink(const RichTextLayout& layout, const engine::Rect& screenRect,
                                    const engine::Vector2& point);
};

} // namespace ui
