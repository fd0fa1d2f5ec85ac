#pragma once
// JsonReader: reads one JSON text, all its bytes, into the engine's value tree (engine::Json) in a
// single pass, for JsonUtility::Parse. Objects keep their members in text order; a member given
// more than once keeps the place of its first appearance and the value of its last. Nesting is
// refused past JsonUtility::MaxDepth. A UTF-8 byte order mark before the value is skipped.
// Numbers: an integer reads as an unsigned (or, when negative, signed) 64-bit integer while it
// fits, else as a double, like every other number; a number beyond the double range is refused,
// one below its smallest step reads as zero. Texts must be valid UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF), with control characters escaped and \u surrogates paired.
// Bad text raises JsonError with the byte (counted from 1) where reading stopped: the first byte
// that cannot continue the text, or the last byte of a whole token that cannot stand where it
// does, or one past the end when the text ends too early. The message quotes nothing of the text.
// One reader per text and per thread; its scratch buffers are reused across the text's nesting.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonUtility.h"

namespace engine {

class JsonReader {
public:
    explicit JsonReader(std::string_view text);

    // The tree of the whole text; JsonError on bad text.
    Json Read();

private:
    Json ReadValue(std::size_t depth);
    Json ReadObject(std::size_t depth);
    Json ReadArray(std::size_t depth);
    // Reads the text that opens at m_at into `out` and leaves m_at past its closing quote.
    void ReadString(std::string& out);
    void ReadEscape(std::string& out);
    std::uint32_t ReadHexQuad();
    void SkipUtf8Sequence();
    void ReadLiteral(std::string_view word);
    // Leaves m_at past the number that starts there; true when it has neither fraction nor exponent.
    bool SkipNumber();
    Json ReadNumber();
    void SkipWhitespace();
    // Moves the members read since `first` into a new object, merging repeated names.
    Json TakeMembers(std::size_t first);

    // The byte at `at` (counted from 1).
    std::size_t PositionOf(const char* at) const { return static_cast<std::size_t>(at - m_begin) + 1; }
    // The token at m_at is whole but out of place (or is itself bad): fails at its last byte.
    [[noreturn]] void FailUnexpected();
    [[noreturn]] void FailAt(const char* at) const { Fail(PositionOf(at)); }
    [[noreturn]] void FailAtEnd() const { Fail(m_text.size() + 1); }
    // The bracket at m_at opens a level past JsonUtility::MaxDepth.
    [[noreturn]] void FailTooDeep() const;
    [[noreturn]] void Fail(std::size_t position, const char* reason = nullptr) const;

    std::string_view m_text;
    const char* m_begin;
    const char* m_end;
    const char* m_at;
    // The members and elements of the open objects and arrays, innermost last.
    std::vector<std::pair<std::string, Json>> m_members;
    std::vector<Json> m_elements;
    // Open-addressing table of a wide object's member names while they are merged.
    std::vector<std::uint64_t> m_names;
};

} // namespace engine
