#pragma once
// Readable type names without demangling: the full name ("game::LevelManager") and the short
// name ("LevelManager"), read at compile time from the compiler's function signature.

#include <string_view>

namespace engine {

template <class T> constexpr std::string_view FullTypeName() {
#if defined(__clang__) || defined(__GNUC__)
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr auto begin = signature.find(marker) + marker.size();
    constexpr auto end = signature.find_first_of(";]", begin);
    return signature.substr(begin, end - begin);
#else
#error "FullTypeName needs __PRETTY_FUNCTION__"
#endif
}

// The name after the last "::", ignoring template arguments.
constexpr std::string_view ShortName(std::string_view full) {
    auto templateStart = full.find('<');
    auto head = full.substr(0, templateStart);
    auto colon = head.rfind("::");
    return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

template <class T> constexpr std::string_view ShortTypeName() {
    return ShortName(FullTypeName<T>());
}

} // namespace engine
