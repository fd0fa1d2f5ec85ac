#include "engine/json/JsonReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <system_error>

namespace engine {

namespace {

using Members = std::vector<std::pair<std::string, Json>>;
using MemberIterator = Members::iterator;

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

void AppendCodepointAsUtf8(std::string& out, std::uint32_t codepoint) {
    if (codepoint < 0x80) {
        out.push_back(static_cast<char>(codepoint));
    } else if (codepoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codepoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else if (codepoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codepoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codepoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    }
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
std::vector<std::size_t> OrderByName(MemberIterator members, std::size_t count) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return members[a].first < members[b].first; });
    return order;
}

bool HasRepeatedNameBySorting(MemberIterator members, std::size_t count) {
    const std::vector<std::size_t> order = OrderByName(members, count);
    for (std::size_t i = 1; i < count; ++i) {
        if (members[order[i]].first == members[order[i - 1]].first) {
            return true;
        }
    }
    return false;
}

// Looks for a repeated name with an open-addressing table of (hash, index) entries. Names made to
// collide would make the probes quadratic: past a budget linear in the count, it sorts instead.
bool HasRepeatedNameByHashing(MemberIterator members, std::size_t count, std::vector<std::uint64_t>& table) {
    if (count >= std::numeric_limits<std::uint32_t>::max()) {
        return HasRepeatedNameBySorting(members, count);
    }
    std::size_t capacity = 16;
    while (capacity < 2 * count) {
        capacity *= 2;
    }
    table.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    constexpr std::uint64_t IndexBits = 0xFFFFFFFFu;
    std::size_t budget = 16 * count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = members[i].first;
        const std::uint64_t hash = std::hash<std::string_view>{}(name);
        const std::uint64_t tag = hash & ~IndexBits;
        for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
            const std::uint64_t entry = table[slot];
            if (entry == 0) {
                table[slot] = tag | (i + 1);
                break;
            }
            if ((entry & ~IndexBits) == tag && members[(entry & IndexBits) - 1].first == name) {
                return true;
            }
            if (budget-- == 0) {
                return HasRepeatedNameBySorting(members, count);
            }
        }
    }
    return false;
}

} // namespace

JsonReader::JsonReader(std::string_view text)
    : m_text(text), m_begin(text.data()), m_end(text.data() + text.size()), m_at(text.data()) {}

Json JsonReader::Read() {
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
    SkipWhitespace();
    Json root = ReadValue(0);
    SkipWhitespace();
    if (m_at != m_end) {
        FailUnexpected();
    }
    return root;
}

Json JsonReader::ReadValue(std::size_t depth) {
    if (m_at == m_end) {
        FailAtEnd();
    }
    switch (*m_at) {
    case '{':
        return ReadObject(depth);
    case '[':
        return ReadArray(depth);
    case '"': {
        std::string text;
        ReadString(text);
        return Json(std::move(text));
    }
    case 't':
        ReadLiteral("true");
        return Json(true);
    case 'f':
        ReadLiteral("false");
        return Json(false);
    case 'n':
        ReadLiteral("null");
        return Json(nullptr);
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
        return ReadNumber();
    default:
        FailUnexpected();
    }
}

Json JsonReader::ReadObject(std::size_t depth) {
    if (depth >= JsonUtility::MaxDepth) {
        FailTooDeep();
    }
    ++m_at;
    SkipWhitespace();
    if (m_at != m_end && *m_at == '}') {
        ++m_at;
        return Json(Json::value_t::object);
    }
    const std::size_t first = m_members.size();
    for (;;) {
        if (m_at == m_end || *m_at != '"') {
            FailUnexpected();
        }
        const std::size_t index = m_members.size();
        ReadString(m_members.emplace_back().first);
        SkipWhitespace();
        if (m_at == m_end || *m_at != ':') {
            FailUnexpected();
        }
        ++m_at;
        SkipWhitespace();
        // The value may read members of its own into m_members, which may move them.
        Json value = ReadValue(depth + 1);
        m_members[index].second = std::move(value);
        SkipWhitespace();
        if (m_at != m_end && *m_at == ',') {
            ++m_at;
            SkipWhitespace();
        } else if (m_at != m_end && *m_at == '}') {
            ++m_at;
            return TakeMembers(first);
        } else {
            FailUnexpected();
        }
    }
}

Json JsonReader::ReadArray(std::size_t depth) {
    if (depth >= JsonUtility::MaxDepth) {
        FailTooDeep();
    }
    ++m_at;
    SkipWhitespace();
    Json array(Json::value_t::array);
    if (m_at != m_end && *m_at == ']') {
        ++m_at;
        return array;
    }
    const std::size_t first = m_elements.size();
    for (;;) {
        Json element = ReadValue(depth + 1);
        m_elements.push_back(std::move(element));
        SkipWhitespace();
        if (m_at != m_end && *m_at == ',') {
            ++m_at;
            SkipWhitespace();
        } else if (m_at != m_end && *m_at == ']') {
            ++m_at;
            break;
        } else {
            FailUnexpected();
        }
    }
    const auto elements = m_elements.begin() + static_cast<std::ptrdiff_t>(first);
    array.get_ref<Json::array_t&>().assign(std::make_move_iterator(elements),
                                           std::make_move_iterator(m_elements.end()));
    m_elements.erase(elements, m_elements.end());
    return array;
}

Json JsonReader::TakeMembers(std::size_t first) {
    const auto members = m_members.begin() + static_cast<std::ptrdiff_t>(first);
    const std::size_t count = m_members.size() - first;
    bool repeated = false;
    if (count <= PairwiseCheckLimit) {
        for (std::size_t i = 1; i < count && !repeated; ++i) {
            for (std::size_t j = 0; j < i && !repeated; ++j) {
                repeated = members[i].first == members[j].first;
            }
        }
    } else {
        repeated = HasRepeatedNameByHashing(members, count, m_names);
    }
    Json object(Json::value_t::object);
    Json::object_t::Container& kept = object.get_ref<Json::object_t&>();
    if (!repeated) {
        kept.reserve(count);
        for (auto member = members; member != m_members.end(); ++member) {
            kept.emplace_back(std::move(member->first), std::move(member->second));
        }
    } else {
        // A member given more than once keeps the place of its first appearance and the value of
        // its last, as assigning each member in turn would leave it. At the first appearance of
        // each name: the index of its last appearance; elsewhere none.
        const std::vector<std::size_t> order = OrderByName(members, count);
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
        for (std::size_t i = 0; i < count; ++i) {
            if (valueFrom[i] != Dropped) {
                kept.emplace_back(std::move(members[i].first), std::move(members[valueFrom[i]].second));
            }
        }
    }
    m_members.erase(members, m_members.end());
    return object;
}

void JsonReader::ReadString(std::string& out) {
    ++m_at; // the opening quote
    const char* run = m_at;
    for (;;) {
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
        AppendCodepointAsUtf8(out, codepoint);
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

bool JsonReader::SkipNumber() {
    const auto expectDigit = [this] {
        if (m_at == m_end) {
            FailAtEnd();
        }
        if (!IsDecimalDigit(*m_at)) {
            FailAt(m_at);
        }
    };
    const auto skipDigits = [this] {
        while (m_at != m_end && IsDecimalDigit(*m_at)) {
            ++m_at;
        }
    };
    if (*m_at == '-') {
        ++m_at;
    }
    expectDigit();
    if (*m_at == '0') {
        ++m_at; // no more digits may follow a leading zero
    } else {
        skipDigits();
    }
    bool whole = true;
    if (m_at != m_end && *m_at == '.') {
        whole = false;
        ++m_at;
        expectDigit();
        skipDigits();
    }
    if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
        whole = false;
        ++m_at;
        if (m_at != m_end && (*m_at == '+' || *m_at == '-')) {
            ++m_at;
        }
        expectDigit();
        skipDigits();
    }
    return whole;
}

Json JsonReader::ReadNumber() {
    const char* first = m_at;
    const bool whole = SkipNumber();
    if (whole) {
        // An integer keeps its exact value while 64 bits hold it.
        if (*first == '-') {
            std::int64_t value = 0;
            if (std::from_chars(first, m_at, value).ec == std::errc{}) {
                return Json(value);
            }
        } else {
            std::uint64_t value = 0;
            if (std::from_chars(first, m_at, value).ec == std::errc{}) {
                return Json(value);
            }
        }
    }
    double value = 0.0;
    if (std::from_chars(first, m_at, value).ec == std::errc::result_out_of_range) {
        if (IsBeyondDoubleRange(first, m_at)) {
            Fail(PositionOf(m_at - 1), ": a number beyond the double range");
        }
        value = *first == '-' ? -0.0 : 0.0;
    }
    return Json(value);
}

void JsonReader::SkipWhitespace() {
    while (m_at != m_end && IsJsonWhitespace(*m_at)) {
        ++m_at;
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
        (void)SkipNumber();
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
