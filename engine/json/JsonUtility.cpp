#include "engine/json/JsonUtility.h"

#include "engine/json/JsonReader.h"

#include <charconv>
#include <cmath>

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

Json Parse(std::string_view text) {
    return JsonReader(text).Read();
}

std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace JsonUtility
} // namespace engine
