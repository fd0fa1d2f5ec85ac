#include "engine/json/JsonReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <system_error>

#include <simdjson.h>

#include "engine/text/TextUtils.h"

namespace engine {

namespace {

using Members = Json::object_t::Container;

constexpr const char* NulByteReason = ": a NUL byte";

// Objects up to this size look for a repeated member by comparing each pair; larger ones hash.
constexpr std::size_t PairwiseCheckLimit = 8;

// The bytes a text holds as they are: printable ASCII other than the quote and the backslash.
constexpr std::array<bool, 256> PlainTextBytes = [] {
    std::array<bool, 256> plain{};
    for (std::size_t c = 0x20; c < 0x80; ++c) {
        plain[c] = c != '"' && c != '\\';
    }
    return plain;
}();

bool IsPlainTextByte(char c) {
    return PlainTextBytes[static_cast<unsigned char>(c)];
}

// Eight bytes at a time, where the processor reads words with the first byte lowest.
constexpr bool ReadsWordsLowByteFirst = std::endian::native == std::endian::little;
constexpr std::uint64_t EveryByte(std::uint8_t byte) {
    return 0x0101010101010101ull * byte;
}
std::uint64_t LoadWord(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}
// The high bit of each byte of `word` below `limit` (at most 0x80), exact for the lowest such
// byte (a borrow may mark bytes above it too).
constexpr std::uint64_t BytesBelow(std::uint64_t word, std::uint8_t limit) {
    return (word - EveryByte(limit)) & ~word & EveryByte(0x80);
}
// The first byte of the eight at `at` that is not plain text (a quote, a backslash, a control
// byte or one of a multi-byte sequence), or 8 when there is none.
std::size_t FirstSpecialByte(const char* at) {
    const std::uint64_t word = LoadWord(at);
    const std::uint64_t special = BytesBelow(word ^ EveryByte('"'), 1) |
                                  BytesBelow(word ^ EveryByte('\\'), 1) | BytesBelow(word, 0x20) |
                                  (word & EveryByte(0x80));
    return special == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(special)) / 8;
}

// The first byte of the eight at `at` that is a quote or a backslash, or 8 when there is none.
std::size_t FirstQuoteOrBackslash(const char* at) {
    const std::uint64_t word = LoadWord(at);
    const std::uint64_t special =
        BytesBelow(word ^ EveryByte('"'), 1) | BytesBelow(word ^ EveryByte('\\'), 1);
    return special == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(special)) / 8;
}

// What a byte means to the count of elements.
enum class StructureByte : std::uint8_t { None, Quote, Open, Close, Comma };
constexpr std::array<StructureByte, 256> StructureBytes = [] {
    std::array<StructureByte, 256> kinds{};
    kinds['"'] = StructureByte::Quote;
    kinds['['] = StructureByte::Open;
    kinds['{'] = StructureByte::Open;
    kinds[']'] = StructureByte::Close;
    kinds['}'] = StructureByte::Close;
    kinds[','] = StructureByte::Comma;
    return kinds;
}();

bool IsJsonWhitespace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// For a well-formed number that the double range does not hold: true when it lies beyond the
// range, false when it lies below the smallest step (its first significant digit and exponent
// say which, as nothing between the two is out of range).
bool IsBeyondDoubleRange(const char* first, const char* last) {
    const char* at = first + (*first == '-' ? 1 : 0);
    const char* whole = at;
    while (at != last && IsDecimalDigit(*at)) {
        ++at;
    }
    // The power of ten of the first significant digit.
    std::int64_t power = 0;
    bool significant = false;
    if (const char* digit = std::find_if(whole, at, [](char c) { return c != '0'; }); digit != at) {
        power = at - digit - 1;
        significant = true;
    }
    if (at != last && *at == '.') {
        const char* fraction = ++at;
        while (at != last && IsDecimalDigit(*at)) {
            ++at;
        }
        if (!significant) {
            const char* digit = std::find_if(fraction, at, [](char c) { return c != '0'; });
            power = -(digit - fraction) - 1;
        }
    }
    std::int64_t exponent = 0;
    if (at != last) {
        ++at; // 'e' or 'E'
        const bool negative = *at == '-';
        if (*at == '-' || *at == '+') {
            ++at;
        }
        constexpr std::int64_t Saturated = std::int64_t{1} << 40; // far past any text's digit count
        for (; at != last; ++at) {
            exponent = std::min(exponent * 10 + (*at - '0'), Saturated);
        }
        exponent = negative ? -exponent : exponent;
    }
    return power + exponent >= 0;
}

// The indices of the members, ordered by name; members of the same name stay in text order.
std::vector<std::size_t> OrderByName(const Members& members) {
    std::vector<std::size_t> order(members.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return members[a].first < members[b].first; });
    return order;
}

bool HasRepeatedNamePairwise(const Members& members) {
    for (std::size_t i = 1; i < members.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (members[i].first == members[j].first) {
                return true;
            }
        }
    }
    return false;
}

// Looks for a repeated name through a filter of a few bits per name, which fits the processor's
// near caches: names whose bits are set once cannot repeat, and the few others (a share of the
// rest by chance, or all of them for names made to collide) are sorted by hash and name and
// compared with their neighbours, in time proportional to n log n at worst.
std::uint64_t NameHash(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

// The names' hashes are the last members.size() entries of filter.hashes, which it takes off.
bool HasRepeatedNameByFiltering(const Members& members, JsonReader::NameFilter& filter) {
    const std::size_t count = members.size();
    std::size_t bits = 1024;
    while (bits < 16 * count) {
        bits *= 2;
    }
    filter.seen.assign(bits / 64, 0);
    filter.shared.assign(bits / 64, 0);
    const std::uint64_t* const hashes = filter.hashes.data() + (filter.hashes.size() - count);
    struct TakeHashesOff {
        std::vector<std::uint64_t>& stack;
        std::size_t taken;
        ~TakeHashesOff() { stack.resize(stack.size() - taken); }
    } takeOff{filter.hashes, count};
    // Apart from the hashing, so that many of these scattered reads are under way at once.
    std::uint64_t anyShared = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t bit = static_cast<std::size_t>(hashes[i]) & (bits - 1);
        const std::uint64_t flag = std::uint64_t{1} << (bit % 64);
        const std::uint64_t again = filter.seen[bit / 64] & flag;
        filter.seen[bit / 64] |= flag;
        filter.shared[bit / 64] |= again;
        anyShared |= again;
    }
    if (anyShared == 0) {
        return false;
    }
    std::vector<std::size_t>& candidates = filter.candidates;
    candidates.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t bit = static_cast<std::size_t>(hashes[i]) & (bits - 1);
        if ((filter.shared[bit / 64] & (std::uint64_t{1} << (bit % 64))) != 0) {
            candidates.push_back(i);
        }
    }
    const auto byHashAndName = [&](std::size_t a, std::size_t b) {
        if (hashes[a] != hashes[b]) {
            return hashes[a] < hashes[b];
        }
        return members[a].first < members[b].first;
    };
    std::sort(candidates.begin(), candidates.end(), byHashAndName);
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        if (members[candidates[i]].first == members[candidates[i - 1]].first) {
            return true;
        }
    }
    return false;
}

// A member given more than once keeps the place of its first appearance and the value of its
// last, as assigning each member in turn would leave it.
void MergeRepeatedMembers(Members& members) {
    const std::size_t count = members.size();
    const std::vector<std::size_t> order = OrderByName(members);
    // At the first appearance of each name, the index of its last appearance; elsewhere none.
    constexpr std::size_t Dropped = static_cast<std::size_t>(-1);
    std::vector<std::size_t> valueFrom(count, Dropped);
    for (std::size_t start = 0; start < count;) {
        std::size_t end = start + 1;
        while (end < count && members[order[end]].first == members[order[start]].first) {
            ++end;
        }
        valueFrom[order[start]] = order[end - 1];
        start = end;
    }
    Members merged;
    merged.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (valueFrom[i] != Dropped) {
            merged.emplace_back(members[i].first, std::move(members[valueFrom[i]].second));
        }
    }
    members = std::move(merged);
}

// simdjson's parser keeps buffers sized to the longest text it has read (about 14 bytes per byte
// of text reserved, touched as used). Each thread keeps one for texts up to this length; a
// longer text gets a parser of its own.
constexpr std::size_t RetainedParserBytes = std::size_t{1} << 20;

void FillFromSimdjson(simdjson::dom::array array, Json::array_t& elements, JsonReader::NameFilter& filter);
void FillFromSimdjson(simdjson::dom::object object, Members& members, JsonReader::NameFilter& filter);

// The name filter of this thread, kept between texts while it is no larger than this (enough for
// objects of about 250,000 members).
constexpr std::size_t RetainedFilterWords = std::size_t{1} << 16;
JsonReader::NameFilter& ThreadNameFilter() {
    thread_local JsonReader::NameFilter filter;
    return filter;
}

// Builds the engine's tree from simdjson's: `place` makes the value where it goes (as for the
// reader's own pass), and each container is allocated once at its size.
template <typename Place>
void PlaceSimdjsonValue(simdjson::dom::element element, Place&& place, JsonReader::NameFilter& filter) {
    switch (element.type()) {
    case simdjson::dom::element_type::ARRAY:
        FillFromSimdjson(element.get_array().value_unsafe(),
                         place(Json::value_t::array).template get_ref<Json::array_t&>(), filter);
        return;
    case simdjson::dom::element_type::OBJECT:
        FillFromSimdjson(element.get_object().value_unsafe(),
                         place(Json::value_t::object).template get_ref<Json::object_t&>(), filter);
        return;
    case simdjson::dom::element_type::STRING:
        place(element.get_string().value_unsafe());
        return;
    case simdjson::dom::element_type::INT64: {
        // A whole number that is not negative is unsigned, as the reader's own pass makes it.
        const std::int64_t value = element.get_int64().value_unsafe();
        if (value >= 0) {
            place(static_cast<std::uint64_t>(value));
        } else {
            place(value);
        }
        return;
    }
    case simdjson::dom::element_type::UINT64:
        place(element.get_uint64().value_unsafe());
        return;
    case simdjson::dom::element_type::DOUBLE:
        place(element.get_double().value_unsafe());
        return;
    case simdjson::dom::element_type::BOOL:
        place(element.get_bool().value_unsafe());
        return;
    case simdjson::dom::element_type::NULL_VALUE:
        place(nullptr);
        return;
    }
}

// simdjson's count of a container saturates for the very largest, which are then counted.
template <typename Container> std::size_t SimdjsonSize(const Container& container) {
    constexpr std::size_t Saturated = 0xFFFFFF;
    const std::size_t count = container.size();
    return count < Saturated ? count
                             : static_cast<std::size_t>(std::distance(container.begin(), container.end()));
}

void FillFromSimdjson(simdjson::dom::array array, Json::array_t& elements, JsonReader::NameFilter& filter) {
    elements.reserve(SimdjsonSize(array));
    for (const simdjson::dom::element item : array) {
        PlaceSimdjsonValue(
            item,
            [&elements](auto&&... value) -> Json& {
                return elements.emplace_back(std::forward<decltype(value)>(value)...);
            },
            filter);
    }
}

void FillFromSimdjson(simdjson::dom::object object, Members& members, JsonReader::NameFilter& filter) {
    members.reserve(SimdjsonSize(object));
    const bool wide = members.capacity() > PairwiseCheckLimit;
    for (const simdjson::dom::key_value_pair member : object) {
        if (wide) {
            // Hashed while the name is at hand; nested objects take theirs off before this goes on.
            filter.hashes.push_back(NameHash(member.key));
        }
        PlaceSimdjsonValue(
            member.value,
            [&](auto&&... value) -> Json& {
                return members
                    .emplace_back(std::piecewise_construct, std::forward_as_tuple(member.key),
                                  std::forward_as_tuple(std::forward<decltype(value)>(value)...))
                    .second;
            },
            filter);
    }
    const bool repeated =
        wide ? HasRepeatedNameByFiltering(members, filter) : HasRepeatedNamePairwise(members);
    if (repeated) {
        MergeRepeatedMembers(members);
    }
}

} // namespace

JsonReader::JsonReader(std::string_view text)
    : m_text(text), m_begin(text.data()), m_end(text.data() + text.size()), m_at(text.data()),
      m_nameFilter(ThreadNameFilter()) {}

Json JsonReader::Read() {
    // Frees the filter's buffers after an object too wide to keep them for, whatever the outcome.
    struct TrimAfterwards {
        NameFilter& filter;
        ~TrimAfterwards() {
            if (filter.seen.capacity() > RetainedFilterWords) {
                filter = NameFilter{};
            }
        }
    } trim{m_nameFilter};
    m_nameFilter.hashes.clear();
    if (std::optional<Json> tree = ReadWithSimdjson()) {
        return std::move(*tree);
    }
    return ReadItself();
}

std::optional<Json> JsonReader::ReadWithSimdjson() {
    // simdjson takes the text for JSON where the engine does, and reads the same values, but for
    // a few texts it refuses (a byte order mark, integers past 64 bits, numbers beyond the double
    // range, nesting past the limit) and its errors do not say where: those texts, and those
    // with a NUL byte, are read by this reader itself.
    if (m_text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    thread_local simdjson::dom::parser retained;
    std::optional<simdjson::dom::parser> own;
    simdjson::dom::parser& parser = m_text.size() <= RetainedParserBytes ? retained : own.emplace();
    if (parser.capacity() < m_text.size() || parser.max_depth() != JsonUtility::MaxDepth) {
        if (parser.allocate(std::max(m_text.size(), parser.capacity()), JsonUtility::MaxDepth) !=
            simdjson::SUCCESS) {
            return std::nullopt;
        }
    }
    simdjson::dom::element root;
    if (parser.parse(m_text.data(), m_text.size(), true).get(root) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    Json tree;
    PlaceSimdjsonValue(
        root,
        [&tree](auto&&... value) -> Json& {
            tree = Json(std::forward<decltype(value)>(value)...);
            return tree;
        },
        m_nameFilter);
    return tree;
}

Json JsonReader::ReadItself() {
    // A byte order mark, only as the very first bytes.
    if (m_at != m_end && static_cast<unsigned char>(*m_at) == 0xEF) {
        constexpr unsigned char Rest[] = {0xBB, 0xBF};
        for (const unsigned char expected : Rest) {
            if (++m_at == m_end) {
                FailAtEnd();
            }
            if (static_cast<unsigned char>(*m_at) != expected) {
                FailAt(m_at);
            }
        }
        ++m_at;
    }
    CountElements();
    Json root;
    SkipWhitespace();
    ReadValueInto(0, [&root](auto&&... value) -> Json& {
        root = Json(std::forward<decltype(value)>(value)...);
        return root;
    });
    SkipWhitespace();
    if (m_at != m_end) {
        FailUnexpected();
    }
    return root;
}

template <typename Place> void JsonReader::ReadValueInto(std::size_t depth, Place&& place) {
    if (m_at == m_end) {
        FailAtEnd();
    }
    switch (*m_at) {
    case '{':
        ReadObject(depth, place(Json::value_t::object));
        return;
    case '[':
        ReadArray(depth, place(Json::value_t::array));
        return;
    case '"':
        ReadString(*place(Json::value_t::string).template get_ptr<std::string*>());
        return;
    case 't':
        ReadLiteral("true");
        place(true);
        return;
    case 'f':
        ReadLiteral("false");
        place(false);
        return;
    case 'n':
        ReadLiteral("null");
        place(nullptr);
        return;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        ReadNumberInto(place);
        return;
    default:
        FailUnexpected();
    }
}

void JsonReader::ReadObject(std::size_t depth, Json& object) {
    if (depth >= JsonUtility::MaxDepth) {
        FailTooDeep();
    }
    Members& members = object.get_ref<Json::object_t&>();
    members.reserve(NextSize());
    ++m_at;
    SkipWhitespace();
    if (m_at != m_end && *m_at == '}') {
        ++m_at;
        return;
    }
    std::string name;
    for (;;) {
        if (m_at == m_end || *m_at != '"') {
            FailUnexpected();
        }
        name.clear();
        ReadString(name);
        SkipWhitespace();
        if (m_at == m_end || *m_at != ':') {
            FailUnexpected();
        }
        ++m_at;
        SkipWhitespace();
        // The member is made with its value in place; a container is filled in place after, as
        // no other member is added meanwhile.
        ReadValueInto(depth + 1, [&](auto&&... value) -> Json& {
            return members
                .emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(name)),
                              std::forward_as_tuple(std::forward<decltype(value)>(value)...))
                .second;
        });
        SkipWhitespace();
        if (m_at != m_end && *m_at == ',') {
            ++m_at;
            SkipWhitespace();
        } else if (m_at != m_end && *m_at == '}') {
            ++m_at;
            break;
        } else {
            FailUnexpected();
        }
    }
    bool repeated = false;
    if (members.size() <= PairwiseCheckLimit) {
        repeated = HasRepeatedNamePairwise(members);
    } else {
        for (const auto& member : members) {
            m_nameFilter.hashes.push_back(NameHash(member.first));
        }
        repeated = HasRepeatedNameByFiltering(members, m_nameFilter);
    }
    if (repeated) {
        MergeRepeatedMembers(members);
    }
}

void JsonReader::ReadArray(std::size_t depth, Json& array) {
    if (depth >= JsonUtility::MaxDepth) {
        FailTooDeep();
    }
    Json::array_t& elements = array.get_ref<Json::array_t&>();
    elements.reserve(NextSize());
    ++m_at;
    SkipWhitespace();
    if (m_at != m_end && *m_at == ']') {
        ++m_at;
        return;
    }
    for (;;) {
        ReadValueInto(depth + 1, [&elements](auto&&... value) -> Json& {
            return elements.emplace_back(std::forward<decltype(value)>(value)...);
        });
        SkipWhitespace();
        if (m_at != m_end && *m_at == ',') {
            ++m_at;
            SkipWhitespace();
        } else if (m_at != m_end && *m_at == ']') {
            ++m_at;
            return;
        } else {
            FailUnexpected();
        }
    }
}

std::size_t JsonReader::NextSize() {
    return m_nextSize < m_sizes.size() ? m_sizes[m_nextSize++] : 0;
}

void JsonReader::CountElements() {
    // Per open bracket: its entry in m_sizes. Past the deepest level reading accepts, counting
    // stops: reading fails there anyway.
    std::vector<std::size_t> open;
    for (const char* at = m_at; at != m_end; ++at) {
        const StructureByte kind = StructureBytes[static_cast<unsigned char>(*at)];
        if (kind == StructureByte::None) {
            continue;
        }
        if (kind == StructureByte::Quote) {
            // To the closing quote, past escaped ones.
            for (++at;; ++at) {
                if constexpr (ReadsWordsLowByteFirst) {
                    while (m_end - at >= 8) {
                        const std::size_t plain = FirstQuoteOrBackslash(at);
                        at += plain;
                        if (plain < 8) {
                            break;
                        }
                    }
                }
                if (at == m_end) {
                    return;
                }
                if (*at == '"') {
                    break;
                }
                if (*at == '\\' && ++at == m_end) {
                    return;
                }
            }
        } else if (kind == StructureByte::Open) {
            if (open.size() >= JsonUtility::MaxDepth) {
                return;
            }
            // An empty container counts none; any other one element more than it has commas.
            const char* next = at + 1;
            while (next != m_end && IsJsonWhitespace(*next)) {
                ++next;
            }
            const bool empty = next != m_end && (*next == ']' || *next == '}');
            m_sizes.push_back(empty ? 0 : 1);
            if (empty) {
                at = next;
            } else {
                open.push_back(m_sizes.size() - 1);
            }
        } else if (kind == StructureByte::Comma) {
            if (!open.empty()) {
                ++m_sizes[open.back()];
            }
        } else if (!open.empty()) {
            open.pop_back();
        }
    }
}

void JsonReader::ReadString(std::string& out) {
    ++m_at; // the opening quote
    const char* run = m_at;
    for (;;) {
        if constexpr (ReadsWordsLowByteFirst) {
            while (m_end - m_at >= 8) {
                const std::size_t plain = FirstSpecialByte(m_at);
                m_at += plain;
                if (plain < 8) {
                    break;
                }
            }
        }
        while (m_at != m_end && IsPlainTextByte(*m_at)) {
            ++m_at;
        }
        if (m_at == m_end) {
            FailAtEnd();
        }
        const char c = *m_at;
        if (c == '"') {
            out.append(run, m_at);
            ++m_at;
            return;
        }
        if (c == '\\') {
            out.append(run, m_at);
            ReadEscape(out);
            run = m_at;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            FailAt(m_at); // a control character must be escaped
        } else {
            SkipUtf8Sequence();
        }
    }
}

void JsonReader::ReadEscape(std::string& out) {
    if (++m_at == m_end) {
        FailAtEnd();
    }
    char plain = 0;
    switch (*m_at) {
    case '"':
    case '\\':
    case '/':
        plain = *m_at;
        break;
    case 'b':
        plain = '\b';
        break;
    case 'f':
        plain = '\f';
        break;
    case 'n':
        plain = '\n';
        break;
    case 'r':
        plain = '\r';
        break;
    case 't':
        plain = '\t';
        break;
    case 'u': {
        ++m_at;
        std::uint32_t codepoint = ReadHexQuad();
        if (codepoint >= 0xD800 && codepoint <= 0xDBFF) {
            // A high surrogate: the low one must follow as the next escape.
            for (const char expected : {'\\', 'u'}) {
                if (m_at == m_end) {
                    FailAtEnd();
                }
                if (*m_at != expected) {
                    FailAt(m_at);
                }
                ++m_at;
            }
            const std::uint32_t low = ReadHexQuad();
            if (low < 0xDC00 || low > 0xDFFF) {
                FailAt(m_at - 1);
            }
            codepoint = 0x10000 + ((codepoint - 0xD800) << 10) + (low - 0xDC00);
        } else if (codepoint >= 0xDC00 && codepoint <= 0xDFFF) {
            FailAt(m_at - 1); // a low surrogate without its high one
        }
        TextUtils::AppendUtf8(out, codepoint);
        return;
    }
    default:
        FailAt(m_at);
    }
    out.push_back(plain);
    ++m_at;
}

std::uint32_t JsonReader::ReadHexQuad() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i, ++m_at) {
        if (m_at == m_end) {
            FailAtEnd();
        }
        const int digit = HexDigitValue(*m_at);
        if (digit < 0) {
            FailAt(m_at);
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Checks the multi-byte UTF-8 sequence at m_at and moves past it: the shortest form of a code
// point up to U+10FFFF that is not a surrogate.
void JsonReader::SkipUtf8Sequence() {
    const auto lead = static_cast<unsigned char>(*m_at);
    int following = 0;
    unsigned char low = 0x80; // the range of the byte after the lead; 80..BF for the others
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
    } else if (lead == 0xE0) {
        following = 2;
        low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        following = 2;
    } else if (lead == 0xED) {
        following = 2;
        high = 0x9F;
    } else if (lead == 0xF0) {
        following = 3;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        following = 3;
    } else if (lead == 0xF4) {
        following = 3;
        high = 0x8F;
    } else {
        FailAt(m_at);
    }
    for (int i = 0; i < following; ++i) {
        if (++m_at == m_end) {
            FailAtEnd();
        }
        const auto byte = static_cast<unsigned char>(*m_at);
        if (byte < low || byte > high) {
            FailAt(m_at);
        }
        low = 0x80;
        high = 0xBF;
    }
    ++m_at;
}

void JsonReader::ReadLiteral(std::string_view word) {
    for (std::size_t i = 1; i < word.size(); ++i) {
        if (++m_at == m_end) {
            FailAtEnd();
        }
        if (*m_at != word[i]) {
            FailAt(m_at);
        }
    }
    ++m_at;
}

void JsonReader::SkipNumber() {
    const auto skipDigits = [this] {
        if (m_at == m_end) {
            FailAtEnd();
        }
        if (!IsDecimalDigit(*m_at)) {
            FailAt(m_at);
        }
        while (m_at != m_end && IsDecimalDigit(*m_at)) {
            ++m_at;
        }
    };
    if (*m_at == '-') {
        ++m_at;
    }
    if (m_at != m_end && *m_at == '0') {
        ++m_at; // no more digits may follow a leading zero
    } else {
        skipDigits();
    }
    if (m_at != m_end && *m_at == '.') {
        ++m_at;
        skipDigits();
    }
    if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
        ++m_at;
        if (m_at != m_end && (*m_at == '+' || *m_at == '-')) {
            ++m_at;
        }
        skipDigits();
    }
}

template <typename Place> void JsonReader::ReadNumberInto(Place&& place) {
    const char* first = m_at;
    const bool negative = *m_at == '-';
    if (negative) {
        ++m_at;
    }
    // The digits of the integer part and the fraction as one integer, exact while it has at most
    // MaxExactDigits digits (it wraps past that, and is then not used).
    constexpr std::size_t MaxExactDigits = 19;
    std::uint64_t digits = 0;
    const auto readDigits = [&] {
        if (m_at == m_end) {
            FailAtEnd();
        }
        if (!IsDecimalDigit(*m_at)) {
            FailAt(m_at);
        }
        const char* start = m_at;
        do {
            digits = digits * 10 + static_cast<std::uint64_t>(*m_at - '0');
            ++m_at;
        } while (m_at != m_end && IsDecimalDigit(*m_at));
        return static_cast<std::size_t>(m_at - start);
    };
    std::size_t digitCount = 0;
    if (m_at != m_end && *m_at == '0') {
        ++m_at; // no more digits may follow a leading zero
        digitCount = 1;
    } else {
        digitCount = readDigits();
    }
    bool whole = true;
    std::size_t fractionDigits = 0;
    if (m_at != m_end && *m_at == '.') {
        whole = false;
        ++m_at;
        fractionDigits = readDigits();
        digitCount += fractionDigits;
    }
    std::int64_t exponent = 0;
    if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
        whole = false;
        ++m_at;
        const bool negativeExponent = m_at != m_end && *m_at == '-';
        if (m_at != m_end && (*m_at == '+' || *m_at == '-')) {
            ++m_at;
        }
        if (m_at == m_end) {
            FailAtEnd();
        }
        if (!IsDecimalDigit(*m_at)) {
            FailAt(m_at);
        }
        constexpr std::int64_t Saturated = 1000000; // far past any double's exponent
        for (; m_at != m_end && IsDecimalDigit(*m_at); ++m_at) {
            exponent = std::min(exponent * 10 + (*m_at - '0'), Saturated);
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (whole) {
        // An integer keeps its exact value while 64 bits hold it.
        constexpr std::uint64_t SignedMagnitudeLimit = std::uint64_t{1} << 63;
        if (digitCount <= MaxExactDigits && (!negative || digits <= SignedMagnitudeLimit)) {
            if (negative) {
                place(static_cast<std::int64_t>(0 - digits));
            } else {
                place(digits);
            }
            return;
        }
        if (negative) {
            std::int64_t value = 0;
            if (std::from_chars(first, m_at, value).ec == std::errc{}) {
                place(value);
                return;
            }
        } else {
            std::uint64_t value = 0;
            if (std::from_chars(first, m_at, value).ec == std::errc{}) {
                place(value);
                return;
            }
        }
    }
    // Digits and a power of ten that doubles hold exactly make one correctly rounded operation.
    constexpr double ExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::int64_t MaxExactPower = 22;
    constexpr std::uint64_t MaxExactMantissa = std::uint64_t{1} << 53;
    const std::int64_t power = exponent - static_cast<std::int64_t>(fractionDigits);
    if (digitCount <= MaxExactDigits && digits <= MaxExactMantissa && power >= -MaxExactPower &&
        power <= MaxExactPower) {
        double value = static_cast<double>(digits);
        value = power < 0 ? value / ExactPowers[-power] : value * ExactPowers[power];
        place(negative ? -value : value);
        return;
    }
    double value = 0.0;
    if (std::from_chars(first, m_at, value).ec == std::errc::result_out_of_range) {
        if (IsBeyondDoubleRange(first, m_at)) {
            Fail(PositionOf(m_at - 1), ": a number beyond the double range");
        }
        value = negative ? -0.0 : 0.0;
    }
    place(value);
}

void JsonReader::SkipWhitespace() {
    while (m_at != m_end && IsJsonWhitespace(*m_at)) {
        ++m_at;
        if constexpr (ReadsWordsLowByteFirst) {
            // Runs of spaces (indentation) eight at a time.
            while (m_end - m_at >= 8) {
                const std::uint64_t other = LoadWord(m_at) ^ EveryByte(' ');
                if (other != 0) {
                    m_at += std::countr_zero(other) / 8;
                    break;
                }
                m_at += 8;
            }
        }
    }
}

void JsonReader::FailUnexpected() {
    if (m_at == m_end) {
        FailAtEnd();
    }
    // Reading the token to its end reports a fault inside it first.
    switch (*m_at) {
    case '"': {
        std::string ignored;
        ReadString(ignored);
        break;
    }
    case 't':
        ReadLiteral("true");
        break;
    case 'f':
        ReadLiteral("false");
        break;
    case 'n':
        ReadLiteral("null");
        break;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        SkipNumber();
        break;
    default:
        ++m_at; // a one-byte token, or a byte that starts none
        break;
    }
    FailAt(m_at - 1);
}

void JsonReader::FailTooDeep() const {
    const std::string reason = ": nested deeper than " + std::to_string(JsonUtility::MaxDepth) + " levels";
    Fail(PositionOf(m_at), reason.c_str());
}

void JsonReader::Fail(std::size_t position, const char* reason) const {
    std::string message = "invalid JSON at byte " + std::to_string(position);
    if (reason != nullptr) {
        message += reason;
    } else if (position >= 1 && position <= m_text.size() && m_text[position - 1] == '\0') {
        message += NulByteReason;
    } else if (position > m_text.size()) {
        message += ": the text ends too early";
    }
    throw JsonError(message);
}

} // namespace engine
