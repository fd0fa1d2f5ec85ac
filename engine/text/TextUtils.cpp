/*
 * Walks UTF-8 text one code point at a time, with DecodeAt as the decoder behind validating,
 * counting, trimming, cutting, case mapping and comparing. Those loops share one shape: decode at
 * the current offset, then advance by the reported length, which is at least 1, so they end even
 * on broken input. Mapping a whole text decodes, converts the code point and encodes it again
 * through ToUtf8, while comparison folds both sides as it goes and builds no strings. Splitting
 * searches raw bytes instead.
 */
#include "engine/text/TextUtils.h"

namespace engine::TextUtils {
namespace {

// Doubles as the decoding error result, so callers that must tell an error from a stored U+FFFD
// also look at the length or the bytes.
constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

} // namespace

// The offset must be below text.size(), because the lead byte is read without a check. The length
// is raised above 1 only once a whole sequence has passed, so every early return consumes just the
// lead byte and the next call resumes at the byte after it.
char32_t DecodeAt(std::string_view text, std::size_t offset, std::size_t& length) {
    length = 1;
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80u) {
        return lead;
    }
    std::size_t needed = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte's high bits choose the sequence length, and its low bits start the value. E2
    // 82 AC takes the three-byte branch: 0x2, then 0x82, then 0x20AC as each following byte adds
    // six bits.
    if ((lead & 0xE0u) == 0xC0u) {
        needed = 1;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        needed = 2;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        needed = 3;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // Reached by a continuation byte with no lead (0x80..0xBF) and by 0xF8..0xFF.
        return Replacement;
    }
    // The last byte needed sits at offset + needed, so equality already means a cut-off sequence:
    // E2 82 alone at offset 0 gives 2 >= 2.
    if (offset + needed >= text.size()) {
        return Replacement;
    }
    for (std::size_t i = 1; i <= needed; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(byte)) {
            return Replacement;
        }
        value = (value << 6) | (byte & 0x3Fu);
    }
    // The bit patterns alone admit values UTF-8 forbids: C0 80 decodes to 0, below the two-byte
    // minimum of 0x80, and ED A0 80 decodes to the surrogate 0xD800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return Replacement;
    }
    length = needed + 1;
    return value;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        // A malformed byte decodes alone as the replacement character; a stored U+FFFD is three bytes.
        if (DecodeAt(text, i, length) == Replacement && length == 1)
            return false;
    }
    return true;
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        out.push_back(DecodeAt(text, i, length));
    }
    return out;
}

std::string ToUtf8(char32_t codePoint) {
    // Must run before AppendUtf8, which does no range check of its own.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = Replacement;
    }
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// Each malformed byte counts as one code point, so the result equals the size of what ToCodePoints
// returns.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        DecodeAt(text, i, length);
        ++count;
    }
    return count;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = 0; // one past the last non-white code point
    bool seen = false;
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        const char32_t c = DecodeAt(text, i, length);
        if (!IsWhiteSpace(c)) {
            if (!seen) {
                begin = i;
                seen = true;
            }
            // Moves on at every non-white code point, so inner white space stays: " a b " ends
            // with begin 1 and end 4. A malformed byte decodes to U+FFFD, which is not white, and
            // so stops the trimming.
            end = i + length;
        }
    }
    return seen ? std::string(text.substr(begin, end - begin)) : std::string();
}

std::vector<std::string> SplitDropEmpty(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // Handled apart because find would match an empty separator at start every time and the loop
    // below would never advance.
    if (separator.empty()) {
        if (!text.empty()) {
            pieces.emplace_back(text);
        }
        return pieces;
    }
    std::size_t start = 0;
    // After a trailing separator start equals text.size(); that last pass finds nothing, adds no
    // piece and breaks. For "a,,b" the pass at start 2 finds the second comma at 2, so the empty
    // piece is skipped.
    while (start <= text.size()) {
        const std::size_t found = text.find(separator, start);
        const std::size_t stop = found == std::string_view::npos ? text.size() : found;
        if (stop > start) {
            pieces.emplace_back(text.substr(start, stop - start));
        }
        if (found == std::string_view::npos) {
            break;
        }
        start = found + separator.size();
    }
    return pieces;
}

std::vector<std::string> SplitDropEmpty(std::string_view text, char separator) {
    // The view points at the parameter itself, which is enough because the pieces are copied into
    // strings before the call returns.
    return SplitDropEmpty(text, std::string_view(&separator, 1));
}

char32_t ToUpperInvariant(char32_t c) {
    if (c >= U'a' && c <= U'z') {
        return c - 0x20;
    }
    if (c < 0x80) {
        return c;
    }
    if (c == 0xB5) {
        return 0x39C; // micro sign -> Greek capital mu
    }
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return c - 0x20;
    }
    if (c == 0xFF) {
        return 0x178;
    }
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs capital/small, shifted by one in 0x139..0x148 and 0x179..0x17E.
        if (c == 0x131) {
            return U'I';
        }
        if (c == 0x17F) {
            return U'S';
        }
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // 0x149 has to leave here: it is odd and outside the shifted ranges, so the parity test
        // would turn it into 0x148.
        if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x178) {
            return c;
        }
        // In the shifted ranges small letters are even (0x13A gives 0x139), elsewhere odd (0x101
        // gives 0x100).
        const bool isSmall = oddPairs ? (c % 2 == 0) : (c % 2 == 1);
        return isSmall ? c - 1 : c;
    }
    // Subtracting 0x20 from final sigma would give 0x3A2, which is unassigned, so it is mapped
    // separately to the ordinary capital.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) {
        return c - 0x20;
    }
    if (c == 0x3C2) {
        return 0x3A3; // final sigma
    }
    if (c >= 0x430 && c <= 0x44F) {
        return c - 0x20;
    }
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    return c;
}

// Not an exact inverse of the upper-casing: several small forms share a capital, so final sigma
// 0x3C2 goes up to 0x3A3 and comes back as 0x3C3.
char32_t ToLowerInvariant(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 0x20;
    }
    if (c < 0x80) {
        return c;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) {
            return U'i';
        }
        // 0x138 is even and would otherwise count as a capital and become 0x139.
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) {
            return c;
        }
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool isCapital = oddPairs ? (c % 2 == 1) : (c % 2 == 0);
        return isCapital ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) {
        return c + 0x20;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

namespace {
// The reserved size suffices for both case mappings, since neither lengthens a code point's
// encoding; some shorten it, as two-byte 0x131 becomes "I".
template <typename Map> std::string MapText(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        const char32_t c = DecodeAt(text, i, length);
        // Comparing the bytes separates a real U+FFFD, which goes through the map, from a
        // malformed byte that merely decoded to it.
        if (c == Replacement && text.substr(i, length) != "\xEF\xBF\xBD") {
            out.append(text.substr(i, length)); // keep malformed bytes as they are
        } else {
            out += ToUtf8(map(c));
        }
    }
    return out;
}
} // namespace

std::string ToUpperInvariant(std::string_view text) {
    return MapText(text, [](char32_t c) { return ToUpperInvariant(c); });
}
std::string ToLowerInvariant(std::string_view text) {
    return MapText(text, [](char32_t c) { return ToLowerInvariant(c); });
}

// Offsets advance separately because equal folded code points may differ in byte length: 0x17F
// takes two bytes and matches the one-byte "S". The order is by upper-cased code point value, not
// by any language's alphabet, and a text that is a prefix of the other sorts first. Malformed
// bytes all compare as U+FFFD, so two different ones count as equal.
int CompareIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        std::size_t la = 0;
        std::size_t lb = 0;
        const char32_t ca = ToUpperInvariant(DecodeAt(a, i, la));
        const char32_t cb = ToUpperInvariant(DecodeAt(b, j, lb));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        i += la;
        j += lb;
    }
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return 0;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return CompareIgnoreCase(a, b) == 0;
}

// The end offset moves by whole decoded lengths, so a cut never falls inside a well-formed
// sequence.
std::string FirstCodePoints(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t n = 0, length = 0; n < count && end < text.size(); ++n, end += length) {
        DecodeAt(text, end, length);
    }
    return std::string(text.substr(0, end));
}

} // namespace engine::TextUtils
