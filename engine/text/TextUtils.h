#pragma once
// Text helpers over UTF-8 strings: code-point decoding, the Unicode white-space test, trimming,
// splitting, case-insensitive invariant comparison and cutting to a number of code points.
// Stateless free functions; safe from any thread. Malformed UTF-8 bytes decode one by one as
// U+FFFD and are kept as they are by the functions that return text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::TextUtils {

// Decodes the code point at `offset` and returns it; `length` receives its byte count (at least 1).
char32_t DecodeAt(std::string_view text, std::size_t offset, std::size_t& length);
std::u32string ToCodePoints(std::string_view text);
// A code point past U+10FFFF or a surrogate becomes U+FFFD.
std::string ToUtf8(char32_t codePoint);
// Appends the code point's UTF-8 bytes as they are (a surrogate included); the caller keeps it
// at or below U+10FFFF.
void AppendUtf8(std::string& out, char32_t codePoint);
std::size_t CodePointCount(std::string_view text);
// Whether every byte belongs to a well-formed UTF-8 sequence (no overlong form, no surrogate, at
// most U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Unicode White_Space: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000.
bool IsWhiteSpace(char32_t codePoint);

// Without leading and trailing white space.
std::string Trim(std::string_view text);

// The pieces between separators, empty pieces left out. An empty separator gives the whole text.
std::vector<std::string> SplitDropEmpty(std::string_view text, std::string_view separator);
std::vector<std::string> SplitDropEmpty(std::string_view text, char separator);

// Simple invariant case mapping for Latin (Basic, Latin-1, Extended-A), Greek and Cyrillic
// letters; other code points map to themselves.
char32_t ToUpperInvariant(char32_t codePoint);
char32_t ToLowerInvariant(char32_t codePoint);
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);
// Compares code point by code point after upper-casing both; negative, zero or positive.
int CompareIgnoreCase(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The first `count` code points (the whole text when it is shorter).
std::string FirstCodePoints(std::string_view text, std::size_t count);

} // namespace engine::TextUtils
