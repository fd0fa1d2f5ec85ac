#pragma once
// LayerMask: a set of layers as one bit per layer, and the name table of the current engine's
// physics world (PhysicsWorld::SetLayerName sets names). The static lookups need a running
// engine (Engine::Require). Main thread only.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    std::int32_t value = 0;

    bool Contains(std::int32_t layer) const {
        return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(value) & (1u << layer)) != 0;
    }

    // The layer with this name, or -1.
    static std::int32_t NameToLayer(std::string_view name);
    // The name of a layer; "" when it has none or the number is outside 0..31.
    static std::string LayerToName(std::int32_t layer);
    // The mask of the named layers; names no layer has are skipped.
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
