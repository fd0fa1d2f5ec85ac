#pragma once
// Enum member names as texts, both ways, for enums that declare their names once with
// ENGINE_ENUM_NAMES next to the enum. The table is built on first use and then read only; safe
// from any thread. Parsing takes names only: a numeric text ("3") is refused, as is any name the
// table does not list.
//
//   enum class JarType { Bronze, Silver, Gold };
//   ENGINE_ENUM_NAMES(JarType, Bronze, Silver, Gold)
//   engine::EnumToText(JarType::Gold)              -> "Gold"
//   engine::TryParseEnum<JarType>("gold", true)     -> JarType::Gold
//
// The macro goes in the enum's own namespace (the lookup finds it by argument-dependent lookup).
// It also registers the enum as one that travels boxed (engine::RegisterBoxedEnum).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/text/Invariant.h"
#include "engine/text/TextUtils.h"

namespace engine {

template <class E> struct EnumName {
    E value;
    std::string_view name;
};

namespace detail {

// Pairs the comma-separated names of a stringised list with the listed values.
template <class E>
std::vector<EnumName<E>> BuildEnumNames(std::string_view names, std::initializer_list<E> values) {
    std::vector<EnumName<E>> table;
    table.reserve(values.size());
    for (E value : values) {
        const std::size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\n' || name.front() == '\t'))
            name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\n' || name.back() == '\t'))
            name.remove_suffix(1);
        table.push_back({value, name});
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    }
    return table;
}

} // namespace detail

// The member's name; a value the table does not list prints as its number.
template <class E>
requires std::is_enum_v<E> std::string EnumToText(E value) {
    for (const EnumName<E>& entry : EnumNames(value))
        if (entry.value == value)
            return std::string(entry.name);
    return Invariant::ToText(static_cast<std::underlying_type_t<E>>(value));
}

// The listed member whose name equals the text exactly, or ignoring case (invariant).
template <class E>
requires std::is_enum_v<E> std::optional<E> TryParseEnum(std::string_view text, bool ignoreCase = false) {
    for (const EnumName<E>& entry : EnumNames(E{})) {
        if (ignoreCase ? TextUtils::EqualsIgnoreCase(entry.name, text) : entry.name == text)
            return entry.value;
    }
    return std::nullopt;
}

} // namespace engine

#define ENGINE_ENUM_NAMES(Enum, ...)                                                                         \
    [[maybe_unused]] static const bool engineBoxedEnum_##Enum = ::engine::RegisterBoxedEnum<Enum>();         \
    inline std::span<const ::engine::EnumName<Enum>> EnumNames(Enum) {                                       \
        using enum Enum;                                                                                     \
        static const std::vector<::engine::EnumName<Enum>> table =                                           \
            ::engine::detail::BuildEnumNames<Enum>(#__VA_ARGS__, {__VA_ARGS__});                             \
        return table;                                                                                        \
    }
