#pragma once
// StatUpgradeFx: the feedback of a bought stat upgrade. A copy of the pressed button's upgrade
// item flies from the item to the stat widget's landing point (0.4 s), is destroyed there, and
// the widget pulses (0.25 s up, 0.1 s back). A scene singleton without state between effects;
// each call keeps only handles, so a destroyed copy or widget ends its effect. Main thread only.
//
// StatTargetRequest: what the start-to-play screen sends with its GetData [GetUIPosOfStat, kind]
// request; its Reply reads the answer Pack [Vector3 landing point, Transform host] and starts the
// effect.

#include "catalog/StatKind.h"
#include "core/observer/ERespond.h"
#include "core/singletons/SingletonComponent.h"
#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"

namespace run {

class StatUpgradeFx final
    : public engine::ComponentOf<StatUpgradeFx, Selvane::SingletonComponent<StatUpgradeFx>> {
public:
    StatUpgradeFx() = default;
    StatUpgradeFx(const StatUpgradeFx&) = default;

    // The kind is not used: the target already belongs to the bought stat. An empty host or item
    // gives no effect.
    void OnStatBuy(StatKind kind, engine::Transform* host, engine::GameObject* item,
                   const engine::Vector3& target);
    void PulseHost(engine::Transform* host);
};

struct StatTargetRequest {
    StatKind statType = StatKind::Power;
    engine::Handle<engine::GameObject> fxItemPref;

    // The response method of the request.
    Selvane::ERespond::Reply Callback() const;
    void OnResponse(const engine::Boxed& reply) const;
};

} // namespace run
