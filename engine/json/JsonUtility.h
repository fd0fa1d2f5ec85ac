#pragma once
// Records to and from JSON text by their declared public fields, on nlohmann's order-preserving
// `ordered_json` (engine::Json, also the JSON value tree). Stateless; safe from any thread.

#include <nlohmann/json.hpp>

#include "engine/json/JsonRecord.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A record lists its fields once, inside the type (ENGINE_JSON_RECORD) or next to it in the same
// namespace (ENGINE_JSON_RECORD_NON_INTRUSIVE); or, to keep this header out of the record's
// includers, declares them in its header (ENGINE_JSON_DECLARE_RECORD, engine/json/JsonRecord.h)
// and lists the fields in its .cpp (ENGINE_JSON_DEFINE_RECORD). Writing: one compact object, one member per
// listed field in the listed order. Reading: a missing member, or a null, keeps the field's current value
// (the constructor default for FromJson); unknown members are ignored.
// Values: bool, integers (a value outside the field's range, or with a fraction, is an error),
// float (written as the shortest text that reads back to the same float: 0.1f -> 0.1), double,
// std::string, enums as integers, nested records, std::vector/std::array as arrays, std::optional
// (absent or null when empty), std::map<std::string, T> as objects, and Json itself. A NaN or
// infinite number is written as null, as JSON has no such number. Invalid UTF-8 in a text is
// written as U+FFFD. Bad text or a member of the wrong kind raises JsonError naming the place:
// the byte position in the text, or the member. Its message never quotes the text, so it can be
// logged whatever the text holds.
// Parsing takes time in proportion to n log n of the text at worst, keeps the members of an object
// in the order the text gives them (a member given twice keeps its first place and its last
// value), and refuses nesting deeper than JsonUtility::MaxDepth, so that every tree it returns can
// be copied, written and destroyed without exhausting the stack.

namespace engine {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace JsonDetail {

// The double whose shortest text is the float's shortest text, so that 0.1f prints as 0.1.
double WidenFloat(float value);
[[noreturn]] void ThrowMismatch(const Json& json, const char* expected);
// Appends a member to an object without looking for one of the same name: for writers whose keys
// are known to be distinct (a std::map's), where `object[key]` would search every member first.
void AppendNewMember(Json& object, const std::string& key, Json value);
std::int64_t ReadSigned(const Json& json, std::int64_t min, std::int64_t max);
std::uint64_t ReadUnsigned(const Json& json, std::uint64_t max);

template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsArray : std::false_type {};
template <typename T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T> struct IsStringMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <typename T> Json WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return std::isfinite(value) ? Json(WidenFloat(value)) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value) ? Json(value) : Json(nullptr);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) {
            array.push_back(WriteValue(element));
        }
        return array;
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteValue(*value) : Json(nullptr);
    } else if constexpr (IsStringMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, element] : value) {
            AppendNewMember(object, key, WriteValue(element));
        }
        return object;
    } else {
        return Json(value); // bool, integers, texts, Json, records (through their to_json)
    }
}

template <typename T> void ReadValue(const Json& json, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            ThrowMismatch(json, "a boolean");
        }
        value = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadValue(json, raw);
        value = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        value =
            static_cast<T>(ReadSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ReadUnsigned(json, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            ThrowMismatch(json, "a number");
        }
        const double number = json.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Numbers up to the rounding boundary past the largest float still read as it.
            constexpr double Largest = static_cast<double>(std::numeric_limits<float>::max());
            constexpr double Boundary = Largest + 0x1p103;
            if (!(std::fabs(number) < Boundary)) {
                throw JsonError("number out of the float range");
            }
            constexpr float Max = std::numeric_limits<float>::max();
            value = std::fabs(number) > Largest ? (number > 0 ? Max : -Max) : static_cast<float>(number);
        } else {
            value = static_cast<T>(number);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            ThrowMismatch(json, "a text");
        }
        value = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, Json>) {
        value = json;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            ThrowMismatch(json, "an array");
        }
        T list;
        list.reserve(json.size());
        for (const Json& element : json) {
            typename T::value_type item{};
            ReadValue(element, item);
            list.push_back(std::move(item));
        }
        value = std::move(list);
    } else if constexpr (IsArray<T>::value) {
        if (!json.is_array() || json.size() != value.size()) {
            ThrowMismatch(json, "an array of the fixed length");
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadValue(json[i], value[i]);
        }
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
        } else {
            typename T::value_type item{};
            ReadValue(json, item);
            value = std::move(item);
        }
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.is_object()) {
            ThrowMismatch(json, "an object");
        }
        T map;
        for (const auto& [key, element] : json.items()) {
            typename T::mapped_type item{};
            ReadValue(element, item);
            map.emplace(key, std::move(item));
        }
        value = std::move(map);
    } else {
        if (!json.is_object()) {
            ThrowMismatch(json, "an object");
        }
        from_json(json, value); // a record: overwrite the members present
    }
}

template <typename T> void WriteMember(Json& json, const char* name, const T& value) {
    json[name] = WriteValue(value);
}

template <typename T> void ReadMember(const Json& json, const char* name, T& value) {
    const auto found = json.find(name);
    if (found == json.end()) {
        return;
    }
    if (found->is_null() && !IsOptional<T>::value) {
        return;
    }
    try {
        ReadValue(*found, value);
    } catch (const JsonError& error) {
        throw JsonError(std::string("member \"") + name + "\": " + error.what());
    }
}

} // namespace JsonDetail

namespace JsonUtility {

// The deepest nesting of arrays and objects that Parse accepts (a top-level array is depth 1).
inline constexpr std::size_t MaxDepth = 256;

// Parses JSON text, all `text.size()` bytes of it; raises JsonError with the byte position on bad
// text (a NUL byte anywhere included), on a number beyond the double range and on nesting deeper
// than MaxDepth.
Json Parse(std::string_view text);
// Compact text of a value tree.
std::string Dump(const Json& json);

template <typename T> Json ToJsonValue(const T& value) {
    return JsonDetail::WriteValue(value);
}

template <typename T> std::string ToJson(const T& value) {
    return Dump(JsonDetail::WriteValue(value));
}

// Overwrites the members of `value` that the text holds.
template <typename T> void FromJsonOverwrite(std::string_view text, T& value) {
    JsonDetail::ReadValue(Parse(text), value);
}

template <typename T> T FromJson(std::string_view text) {
    T value{};
    FromJsonOverwrite(text, value);
    return value;
}

} // namespace JsonUtility
} // namespace engine

#define ENGINE_JSON_WRITE_MEMBER(member)                                                                     \
    ::engine::JsonDetail::WriteMember(engine_json, #member, engine_value.member);
#define ENGINE_JSON_READ_MEMBER(member)                                                                      \
    ::engine::JsonDetail::ReadMember(engine_json, #member, engine_value.member);

// Inside a record: lists its serialised fields in declared order.
#define ENGINE_JSON_RECORD(Type, ...)                                                                        \
    [[maybe_unused]] friend void to_json(::engine::Json& engine_json, const Type& engine_value) {            \
        engine_json = ::engine::Json::object();                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE_MEMBER, __VA_ARGS__))                     \
    }                                                                                                        \
    [[maybe_unused]] friend void from_json(const ::engine::Json& engine_json, Type& engine_value) {          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_READ_MEMBER, __VA_ARGS__))                      \
    }

// Next to a record with public fields, in the record's namespace.
#define ENGINE_JSON_RECORD_NON_INTRUSIVE(Type, ...)                                                          \
    [[maybe_unused]] inline void to_json(::engine::Json& engine_json, const Type& engine_value) {            \
        engine_json = ::engine::Json::object();                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE_MEMBER, __VA_ARGS__))                     \
    }                                                                                                        \
    [[maybe_unused]] inline void from_json(const ::engine::Json& engine_json, Type& engine_value) {          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_READ_MEMBER, __VA_ARGS__))                      \
    }

// In a .cpp, in the record's namespace: the functions ENGINE_JSON_DECLARE_RECORD declared
// (engine/json/JsonRecord.h), with the same field list as the header-only form.
#define ENGINE_JSON_DEFINE_RECORD(Type, ...)                                                                 \
    void to_json(::engine::Json& engine_json, const Type& engine_value) {                                    \
        engine_json = ::engine::Json::object();                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE_MEMBER, __VA_ARGS__))                     \
    }                                                                                                        \
    void from_json(const ::engine::Json& engine_json, Type& engine_value) {                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_READ_MEMBER, __VA_ARGS__))                      \
    }

// A record without serialised fields: written as {}, reading ignores every member.
#define ENGINE_JSON_EMPTY_RECORD(Type)                                                                       \
    [[maybe_unused]] friend void to_json(::engine::Json& engine_json, const Type&) {                         \
        engine_json = ::engine::Json::object();                                                              \
    }                                                                                                        \
    [[maybe_unused]] friend void from_json(const ::engine::Json&, Type&) {}

// In a .cpp, in the record's namespace: the functions ENGINE_JSON_DECLARE_RECORD declared for a
// record without serialised fields (written as {}, reading ignores every member).
#define ENGINE_JSON_DEFINE_EMPTY_RECORD(Type)                                                                \
    void to_json(::engine::Json& engine_json, const Type&) {                                                 \
        engine_json = ::engine::Json::object();                                                              \
    }                                                                                                        \
    void from_json(const ::engine::Json&, Type&) {}
