#pragma once
// JsonReader: reads one JSON text, all its bytes, into the engine's value tree (engine::Json), for
// JsonUtility::Parse: with simdjson where it accepts the text (nearly every text, and fast), else
// with a single pass of its own, which reads what simdjson refuses (a byte order mark, integers
// past 64 bits) and says where bad text fails. Objects keep their members in text order; a member given
// more than once keeps the place of its first appearance and the value of its last. Nesting is
// refused past JsonUtility::MaxDepth. A UTF-8 byte order mark before the value is skipped.
// Numbers: an integer reads as an unsigned (or, when negative, signed) 64-bit integer while it
// fits, else as a double, like every other number; a number beyond the double range is refused,
// one below its smallest step reads as zero. Texts must be valid UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF), with control characters escaped and \u surrogates paired.
// Bad text raises JsonError with the byte (counted from 1) where reading stopped: the first byte
// that cannot continue the text, or the last byte of a whole token that cannot stand where it
// does, or one past the end when the text ends too early. The message quotes nothing of the text.
// One reader per text and per thread. Time is linear in the text, but for objects whose member
// names collide in the hash that finds repeated names: n log n at worst. Each thread keeps
// simdjson's parser for texts up to 1 MiB (its buffers about 14 bytes per byte of the longest such
// text, touched as used) and the buffers of the name filter for objects up to about 250,000
// members; longer texts and wider objects get buffers of their own, freed after.

#include <cstddef>
#include <cstdint>
#include <optional>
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
    // The same by this reader's own pass alone: what Read falls back to where simdjson refuses
    // the text (tests check both ways).
    Json ReadItself();

    // What finding repeated member names in a wide object uses, kept from one object to the next.
    struct NameFilter {
        std::vector<std::uint64_t> seen;   // a bit per hash value that one name or more has
        std::vector<std::uint64_t> shared; // a bit per hash value that two names or more have
        std::vector<std::uint64_t> hashes; // per member of the open wide objects, innermost last
        std::vector<std::size_t> candidates;
    };

private:
    // The tree as simdjson reads the text, or none where it refuses the text.
    std::optional<Json> ReadWithSimdjson();
    // Reads the value at m_at and has `place` make it where it goes: place(args...) constructs
    // the Json from the args there and returns it, which an array or object is then filled in.
    template <typename Place> void ReadValueInto(std::size_t depth, Place&& place);
    void ReadObject(std::size_t depth, Json& object);
    void ReadArray(std::size_t depth, Json& array);
    // Counts, in the order their brackets open, the elements of each array and the members of
    // each object, so that each is allocated once at its size. On bad text the counts may be
    // wrong (they only size allocations); reading then fails where it would have anyway.
    void CountElements();
    // The count of the container whose bracket opens next.
    std::size_t NextSize();
    // Reads the text that opens at m_at into `out` and leaves m_at past its closing quote.
    void ReadString(std::string& out);
    void ReadEscape(std::string& out);
    std::uint32_t ReadHexQuad();
    void SkipUtf8Sequence();
    void ReadLiteral(std::string_view word);
    // Leaves m_at past the number that starts there (for a token out of place).
    void SkipNumber();
    template <typename Place> void ReadNumberInto(Place&& place);
    void SkipWhitespace();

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
    // The element counts of the containers, in text order, and the next one's index.
    std::vector<std::size_t> m_sizes;
    std::size_t m_nextSize = 0;
    NameFilter& m_nameFilter; // this thread's
};

} // namespace engine
