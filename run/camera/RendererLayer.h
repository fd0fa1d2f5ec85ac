#pragma once
// RendererLayer: a marker component placed in content on render objects; it has no fields and
// no behaviour. Owned by its object; main thread only.

#include "engine/object/Component.h"

namespace run {

class RendererLayer final : public engine::ComponentOf<RendererLayer> {
public:
    RendererLayer() = default;
    RendererLayer(const RendererLayer&) = default;
};

} // namespace run
