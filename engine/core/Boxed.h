#pragma once
// Boxed values: the engine's stand-in for an untyped "object" value. A box holds exactly one
// type; int32, int64, float, double and every enum stay distinct, so "is exactly T" is a type
// test, never a numeric conversion. Widening between numbers happens only through WidenTo.

#include <any>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/TypeName.h"

namespace engine {

using Boxed = std::any;
// An argument array of boxed values, read by position in the order each operation lists.
using ObjectArray = std::vector<Boxed>;

class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T> bool Is(const Boxed& value) {
    return value.type() == typeid(T);
}

// The boxed value as T; raises InvalidCastError when it holds another type or nothing.
template <class T> const T& As(const Boxed& value) {
    if (const T* typed = std::any_cast<T>(&value))
        return *typed;
    throw InvalidCastError(
        std::string("Specified cast is not valid: expected ") + std::string(FullTypeName<T>()) +
        (value.has_value() ? std::string(", found another type") : std::string(", found none")));
}

template <class T> const T* TryAs(const Boxed& value) {
    return std::any_cast<T>(&value);
}

namespace detail {
void RegisterBoxedEnum(std::type_index enumType, std::type_index underlyingType);
}

// Enumerations that travel boxed, with their integer type, so that code holding only a box can
// tell which number an enum stands for. ENGINE_ENUM_NAMES registers its enum; another enum calls
// this once. Safe from any thread; registering again changes nothing.
template <class E>
requires std::is_enum_v<E>
bool RegisterBoxedEnum() {
    detail::RegisterBoxedEnum(typeid(E), typeid(std::underlying_type_t<E>));
    return true;
}
// The integer type under the registered enum the box holds; nothing for any other content.
std::optional<std::type_index> BoxedEnumUnderlyingType(const Boxed& value);

// Numeric widening for by-name paths only: int32 -> int64 -> double, float -> double.
template <class T> std::optional<T> WidenTo(const Boxed& value) {
    if (const T* same = std::any_cast<T>(&value))
        return *same;
    if constexpr (std::is_same_v<T, std::int64_t>) {
        if (auto* v = std::any_cast<std::int32_t>(&value))
            return static_cast<std::int64_t>(*v);
    } else if constexpr (std::is_same_v<T, double>) {
        if (auto* i = std::any_cast<std::int32_t>(&value))
            return static_cast<double>(*i);
        if (auto* l = std::any_cast<std::int64_t>(&value))
            return static_cast<double>(*l);
        if (auto* f = std::any_cast<float>(&value))
            return static_cast<double>(*f);
    }
    return std::nullopt;
}

} // namespace engine
