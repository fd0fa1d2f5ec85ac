#include "engine/json/JsonUtility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <vector>

namespace engine {
namespace JsonDetail {

double WidenFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = 0.0;
    std::from_chars(buffer, result.ptr, widened);
    // The nearest double to the float's shortest text almost always narrows back to the float;
    // where it would not, the exact widening keeps the value (with a longer text).
    return static_cast<float>(widened) == value ? widened : static_cast<double>(value);
}

void AppendNewMember(Json& object, const std::string& key, Json value) {
    Json::object_t::Container& members = object.get_ref<Json::object_t&>();
    members.emplace_back(key, std::move(value));
}

void ThrowMismatch(const Json& json, const char* expected) {
    throw JsonError(std::string("expected ") + expected + ", found " + json.type_name());
}

namespace {
// True for a finite number without a fraction.
bool IsWhole(double value) {
    return std::isfinite(value) && std::trunc(value) == value;
}
} // namespace

std::int64_t ReadSigned(const Json& json, std::int64_t min, std::int64_t max) {
    if (json.is_number_integer()) {
        if (json.is_number_unsigned()) {
            const auto raw = json.get<std::uint64_t>();
            if (raw > static_cast<std::uint64_t>(max)) {
                throw JsonError("integer out of range");
            }
            return static_cast<std::int64_t>(raw);
        }
        const auto raw = json.get<std::int64_t>();
        if (raw < min || raw > max) {
            throw JsonError("integer out of range");
        }
        return raw;
    }
    if (json.is_number_float()) {
        const double raw = json.get<double>();
        // min is minus a power of two, exact as a double; -min is the first value past max.
        if (!IsWhole(raw) || raw < static_cast<double>(min) || raw >= -static_cast<double>(min)) {
            throw JsonError("number is not an integer in range");
        }
        return static_cast<std::int64_t>(raw);
    }
    ThrowMismatch(json, "an integer");
}

std::uint64_t ReadUnsigned(const Json& json, std::uint64_t max) {
    if (json.is_number_unsigned() || (json.is_number_integer() && json.get<std::int64_t>() >= 0)) {
        const auto raw = json.get<std::uint64_t>();
        if (raw > max) {
            throw JsonError("integer out of range");
        }
        return raw;
    }
    if (json.is_number_integer()) {
        throw JsonError("negative integer for an unsigned member");
    }
    if (json.is_number_float()) {
        const double raw = json.get<double>();
        if (!IsWhole(raw) || raw < 0.0 || raw >= static_cast<double>(max) + 1.0) {
            throw JsonError("number is not an integer in range");
        }
        return static_cast<std::uint64_t>(raw);
    }
    ThrowMismatch(json, "an integer");
}

} // namespace JsonDetail

namespace JsonUtility {

namespace {

using ObjectEntries = Json::object_t::Container;

constexpr const char* NulByte = ": a NUL byte";

// Objects up to this size look for a repeated member by comparing each pair; larger ones sort.
constexpr std::size_t PairwiseCheckLimit = 8;

// The indices of the members, ordered by name; members of the same name stay in text order.
std::vector<std::size_t> OrderByName(const ObjectEntries& members) {
    std::vector<std::size_t> order(members.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return members[a].first < members[b].first; });
    return order;
}

bool HasRepeatedName(const ObjectEntries& members, std::vector<std::size_t>& order) {
    const std::size_t count = members.size();
    if (count <= PairwiseCheckLimit) {
        for (std::size_t i = 1; i < count; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (members[i].first == members[j].first) {
                    return true;
                }
            }
        }
        return false;
    }
    order = OrderByName(members);
    for (std::size_t i = 1; i < count; ++i) {
        if (members[order[i]].first == members[order[i - 1]].first) {
            return true;
        }
    }
    return false;
}

// A member given more than once keeps the place of its first appearance and the value of its
// last, as a parser that assigns each member in turn would leave it.
void MergeRepeatedMembers(Json::object_t& object) {
    ObjectEntries& members = object;
    std::vector<std::size_t> order;
    if (!HasRepeatedName(members, order)) {
        return;
    }
    if (order.empty()) {
        order = OrderByName(members);
    }
    const std::size_t count = members.size();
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
    Json::object_t merged;
    ObjectEntries& kept = merged;
    kept.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (valueFrom[i] != Dropped) {
            kept.emplace_back(members[i].first, std::move(members[valueFrom[i]].second));
        }
    }
    object = std::move(merged);
}

// The byte (counted from 1) of the bracket that opens the first level deeper than `limit`, or 0.
// Only called once the parser has reached that level, so the text up to it is valid JSON and
// brackets inside texts are told apart by the quotes alone.
std::size_t FindTooDeepBracket(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return i + 1;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

// Builds the tree from the parser's events. Unlike the library's own builder, which looks each
// member name up among the members already read (quadratic in an object's size with the
// order-preserving object), it appends members and merges repeated names once the object ends.
class TreeBuilder {
public:
    explicit TreeBuilder(std::string_view text) : m_text(text) {}

    Json TakeRoot() { return std::move(m_root); }

    bool null() { return Place(nullptr); }
    bool boolean(bool value) { return Place(value); }
    bool number_integer(Json::number_integer_t value) { return Place(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Place(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Place(value); }
    bool string(Json::string_t& value) { return Place(std::move(value)); }
    bool binary(Json::binary_t&) { throw JsonError("invalid JSON: binary values are not JSON text"); }

    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool key(Json::string_t& name) {
        m_key = std::move(name);
        return true;
    }
    bool end_object() {
        MergeRepeatedMembers(m_open.back()->get_ref<Json::object_t&>());
        m_open.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_array() {
        m_open.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        // The library's message quotes the text near the fault: only the position is passed on.
        constexpr int NumberOverflow = 406;
        std::string message = "invalid JSON at byte " + std::to_string(position);
        if (error.id == NumberOverflow) {
            message += ": a number beyond the double range";
        } else if (position >= 1 && position <= m_text.size() && m_text[position - 1] == '\0') {
            message += NulByte;
        } else if (position > m_text.size()) {
            message += ": the text ends too early";
        }
        throw JsonError(message);
    }

private:
    template <typename V> bool Place(V&& value) {
        Add(std::forward<V>(value));
        return true;
    }

    // Stores a value where the text puts it: the root, the next element or the member just named.
    template <typename V> Json* Add(V&& value) {
        if (m_open.empty()) {
            m_root = Json(std::forward<V>(value));
            return &m_root;
        }
        Json& parent = *m_open.back();
        if (parent.is_array()) {
            auto& elements = parent.get_ref<Json::array_t&>();
            elements.emplace_back(std::forward<V>(value));
            return &elements.back();
        }
        ObjectEntries& members = parent.get_ref<Json::object_t&>();
        members.emplace_back(std::move(m_key), Json(std::forward<V>(value)));
        return &members.back().second;
    }

    bool Open(Json::value_t kind) {
        if (m_open.size() >= MaxDepth) {
            throw JsonError("invalid JSON at byte " + std::to_string(FindTooDeepBracket(m_text, MaxDepth)) +
                            ": nested deeper than " + std::to_string(MaxDepth) + " levels");
        }
        // The new container lives inside its parent, which gains no other element until it is
        // closed, so the pointer stays valid while it is open.
        m_open.push_back(Add(kind));
        return true;
    }

    std::string_view m_text;
    Json m_root;
    std::vector<Json*> m_open;
    std::string m_key;
};

} // namespace

Json Parse(std::string_view text) {
    TreeBuilder builder(text);
    Json::sax_parse(text.begin(), text.end(), &builder);
    // The library's reader takes a NUL byte for the end of the text, so a value followed by one
    // is accepted whatever comes after it. No JSON text holds one: inside a text it must be
    // escaped, which the parser already demands.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw JsonError("invalid JSON at byte " + std::to_string(nul + 1) + NulByte);
    }
    return builder.TakeRoot();
}

std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace JsonUtility
} // namespace engine
