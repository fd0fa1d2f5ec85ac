#include "engine/core/Boxed.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct EnumRegistry {
    std::mutex lock;
    std::map<std::type_index, std::type_index> underlying;
};

// Built on first use, so registrations from static initialisers in any order find it ready.
EnumRegistry& Registry() {
    static EnumRegistry registry;
    return registry;
}

} // namespace

namespace detail {

void RegisterBoxedEnum(std::type_index enumType, std::type_index underlyingType) {
    EnumRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    registry.underlying.emplace(enumType, underlyingType);
}

} // namespace detail

std::optional<std::type_index> BoxedEnumUnderlyingType(const Boxed& value) {
    if (!value.has_value())
        return std::nullopt;
    EnumRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    const auto found = registry.underlying.find(value.type());
    if (found == registry.underlying.end())
        return std::nullopt;
    return found->second;
}

} // namespace engine
