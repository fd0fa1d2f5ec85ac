#pragma once
// FxManager: shows the game's particle effects by FxType at a world position. It keeps, per type,
// a pool of effect instances cloned from the effects database's templates (children of its own
// object, never destroyed by it) and reuses an idle one. Types listed as throttled are collected
// during a frame and at its end a random few of them are shown, after which requests of those
// types are dropped for the database's delay. Prewarm makes instances ahead, switched off, so
// that a run's first effects clone nothing. A scene singleton (Instance); main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalog/FxType.h"
#include "core/debug/PartSysCtrl.h"
#include "core/singletons/SingletonComponent.h"
#include "core/utils/GameUtils.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"

namespace presentation {

// The effect kinds are the run databases' FxType.
using FxKind = run::FxType;
using run::FxType;

struct PendingFx {
    FxType kind = FxType::None;
    engine::Vector3 position{};
};

class FxManager final : public engine::ComponentOf<FxManager, Selvane::SingletonComponent<FxManager>> {
public:
    FxManager() = default;
    FxManager(const FxManager&) = default;

    // Builds the registry from the effects database, replacing any earlier one (instances
    // cloned before stay children of the manager but are no longer pooled).
    void Init();
    // Shows the effect of the kind at the position (see the class comment); a kind without a
    // template is ignored. Builds the registry first if it was never built.
    void ShowFx(FxType kind, const engine::Vector3& position);
    // Makes idle instances until every kind of the registry (built first if it never was) has
    // `perKind` in its pool; each is made as a shown one is, but left switched off without
    // playing, its storage ready for its first show.
    void Prewarm(std::size_t perKind);
    // What a run's scene prewarms: the sample level shows at most four of one kind at once.
    static constexpr std::size_t kRunPrewarm = 4;

    // --- State, for the owner's checks ---
    bool IsBuilt() const { return m_templates.has_value(); }
    float ThrottleTimer() const { return m_throttleTimer; }
    std::size_t PendingCount() const { return m_pending.size(); }
    // Every instance cloned for the kind, in creation order (empty before the registry exists).
    std::vector<core::PartSysCtrl*> Pool(FxType kind) const;

    void Update() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        for (auto& [kind, pool] : m_pools)
            for (auto& instance : pool)
                visitor.Visit(instance);
    }

private:
    void BuildRegistry();
    core::PartSysCtrl* TakeController(FxType kind);
    // A new pooled instance of the kind: playing (its first show), or, given a switched-off
    // holder to be made under, idle and switched off.
    core::PartSysCtrl* CreateInstance(FxType kind, engine::GameObject* idleHolder);
    void Spawn(FxType kind, const engine::Vector3& position);
    void FlushPending();
    bool IsDelayed(FxType kind) const;

    // Template resource paths by kind; absent until the registry is built.
    std::optional<std::map<FxType, std::string>> m_templates;
    std::map<FxType, std::vector<engine::Handle<core::PartSysCtrl>>> m_pools;
    float m_throttleTimer = 0.0f;
    float m_throttleDelay = 0.0f;
    std::int32_t m_maxPerFlush = 0;
    std::vector<FxType> m_delayedKinds;
    std::vector<PendingFx> m_pending;
    std::vector<PendingFx> m_flushing; // the pending ones shuffled, while a flush shows them
    core::GameUtils::ShuffleStorage m_shuffleStorage;
    bool m_flushScheduled = false;
};

} // namespace presentation
