#pragma once
// GateData: one side of a gate: whether it adds or takes away, the stat and values drawn when the
// level feeds the gate, and the side's parts (catcher, icon, texts, panel, materials, the objects
// removed when it is passed). The parts live in the gate's own hierarchy, held by handle; the gate
// that owns the side remaps them when it is copied. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "catalog/StatKind.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "run/gates/GateCrowdCatcher.h"

namespace run {

struct GateData {
    // Editor: a good side adds its value, a bad side takes it away.
    bool PositiveStat = true;
    // Drawn when the gate is fed.
    StatKind StatType = StatKind::Power;
    // Signed base value: +value on a good side, -value on a bad one; 0 until fed.
    std::int32_t LogicValue = 0;
    // LogicValue times the stat's amplifier; 0 until fed.
    std::int32_t AmplValue = 0;
    engine::Handle<GateCrowdCatcher> Catcher;
    engine::Handle<engine::SpriteRenderer> ProductImage;
    engine::Handle<engine::WorldText> ProductName;
    engine::Handle<engine::WorldText> ProductCount;
    engine::Handle<engine::MeshRenderer> GateMesh;
    // Optional materials of a bad and of a good side.
    std::shared_ptr<engine::Material> LockedMat;
    std::shared_ptr<engine::Material> UnlockedMat;
    std::vector<engine::Handle<engine::GameObject>> ItemsToRemoveOnPass;

    void VisitHandles(engine::HandleVisitor& visitor) {
        visitor.Visit(Catcher);
        visitor.Visit(ProductImage);
        visitor.Visit(ProductName);
        visitor.Visit(ProductCount);
        visitor.Visit(GateMesh);
        for (auto& item : ItemsToRemoveOnPass)
            visitor.Visit(item);
    }
};

} // namespace run
