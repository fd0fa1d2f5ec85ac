#include "presentation/FxManager.h"

#include <algorithm>
#include <cmath>

#include "catalog/DatabaseKind.h"
#include "catalog/DatabaseProvider.h"
#include "catalog/FxDatabase.h"
#include "core/utils/GameUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/EnumNames.h"

namespace presentation {

void FxManager::Init() {
    BuildRegistry();
}

void FxManager::BuildRegistry() {
    engine::Log::Info("FxManager: building the effect registry");
    m_templates.emplace();
    m_pools.clear();
    auto database =
        run::DatabaseProvider::Instance().GetDatabaseAs<run::FxDatabase>(run::DatabaseKind::FX_Explosions);
    if (!database) {
        engine::Log::Error("FxManager: no effects database; no effect will be shown");
        return;
    }
    for (const run::FxData& data : database->Data()) {
        // A type listed twice keeps its first template.
        if (!m_templates->emplace(data.FxType, data.FxGo).second) {
            engine::Log::Warning("FxManager: the effect type " + engine::EnumToText(data.FxType) +
                                 " is listed more than once; the first entry is used");
            continue;
        }
        m_pools[data.FxType];
    }
    const run::FxDelayed delayed = database->DelayedFx();
    m_throttleDelay = std::isfinite(delayed.Delay) ? delayed.Delay : 0.0f;
    m_maxPerFlush = std::max<std::int32_t>(delayed.MaxCallsDuringFrame, 0);
    m_delayedKinds = delayed.FxTypes;
    engine::Log::Info("FxManager: the effect registry is built");
}

bool FxManager::IsDelayed(FxType kind) const {
    return std::find(m_delayedKinds.begin(), m_delayedKinds.end(), kind) != m_delayedKinds.end();
}

void FxManager::ShowFx(FxType kind, const engine::Vector3& position) {
    if (!m_templates)
        BuildRegistry();
    if (!m_templates->contains(kind))
        return;
    if (!IsDelayed(kind)) {
        Spawn(kind, position);
        return;
    }
    if (m_throttleTimer > 0.0f)
        return;
    m_pending.push_back(PendingFx{kind, position});
    if (m_flushScheduled)
        return;
    if (!gameObject().activeInHierarchy()) {
        // No routine runs on an inactive object: nothing could flush the queue.
        m_pending.clear();
        return;
    }
    m_flushScheduled = true;
    StartRoutine(core::GameUtils::CallAtEndOfFrame([this] { FlushPending(); }));
}

void FxManager::FlushPending() {
    m_throttleTimer = m_throttleDelay;
    core::GameUtils::ShuffleInto(m_pending, m_flushing, m_shuffleStorage);
    m_flushScheduled = false;
    const std::size_t count = std::min(static_cast<std::size_t>(m_maxPerFlush), m_flushing.size());
    for (std::size_t i = 0; i < count; ++i)
        Spawn(m_flushing[i].kind, m_flushing[i].position);
    m_flushing.clear();
    m_pending.clear();
}

core::PartSysCtrl* FxManager::TakeController(FxType kind) {
    if (!m_templates)
        BuildRegistry();
    for (const auto& handle : m_pools[kind]) {
        if (core::PartSysCtrl* controller = handle.Get(); controller && !controller->IsWorking())
            return controller;
    }
    return CreateInstance(kind, nullptr);
}

core::PartSysCtrl* FxManager::CreateInstance(FxType kind, engine::GameObject* idleHolder) {
    const auto found = m_templates->find(kind);
    if (found == m_templates->end())
        return nullptr;
    engine::GameObject* stored =
        run::DatabaseProvider::Instance().LoadTemplate(found->second, /*instantiate=*/false);
    if (!stored) {
        engine::Log::Warning("FxManager: no template stored for the effect " + engine::EnumToText(kind));
        return nullptr;
    }
    // An idle instance is made under the switched-off holder, so that it never starts (nor plays)
    // before it is first shown; then it moves under the manager, switched off.
    engine::GameObject& clone = engine().Instantiate(*stored, idleHolder ? &idleHolder->transform() : &transform(), true);
    if (idleHolder) {
        clone.SetActive(false);
        clone.transform().SetParent(&transform(), true);
    }
    if (auto* audio = clone.GetComponent<engine::AudioSource>())
        engine().DestroyImmediate(*audio);
    auto* particles = clone.GetComponent<engine::ParticleSystem>();
    if (!particles) {
        engine::Log::Warning("FxManager: the template of the effect " + engine::EnumToText(kind) +
                             " has no particle system");
        // Not pooled and never shown: removed rather than left behind on every request.
        engine().Destroy(clone);
        return nullptr;
    }
    auto& controller = clone.AddComponent<core::PartSysCtrl>();
    if (!idleHolder) {
        controller.Init(*particles);
    } else {
        controller.Prepare(*particles);
        // Changes nothing on a switched-off system, but makes the storage its plays and stops use.
        particles->Clear(true);
    }
    m_pools[kind].emplace_back(&controller);
    return &controller;
}

void FxManager::Prewarm(std::size_t perKind) {
    if (!m_templates)
        BuildRegistry();
    // Room for a frame's worth of held-back requests, and for their shuffled copy.
    const std::size_t room = perKind * m_templates->size();
    m_pending.reserve(room);
    m_flushing.reserve(room);
    m_shuffleStorage.order.reserve(room);
    m_shuffleStorage.drawn.reserve(room);
    engine::GameObject& holder = engine().CreateObject("FxPrewarm", &gameObject());
    holder.SetActive(false);
    for (const auto& [kind, path] : *m_templates) {
        std::size_t pooled = 0;
        for (const auto& handle : m_pools[kind])
            if (handle.Get())
                ++pooled;
        for (; pooled < perKind; ++pooled)
            if (!CreateInstance(kind, &holder))
                break; // warned once; the kind stays as it is
    }
    engine().DestroyImmediate(holder);
}

void FxManager::Spawn(FxType kind, const engine::Vector3& position) {
    core::PartSysCtrl* controller = TakeController(kind);
    if (!controller)
        return;
    controller->transform().SetPosition(position);
    controller->gameObject().SetActive(true);
}

std::vector<core::PartSysCtrl*> FxManager::Pool(FxType kind) const {
    std::vector<core::PartSysCtrl*> live;
    if (auto found = m_pools.find(kind); found != m_pools.end()) {
        for (const auto& handle : found->second)
            if (core::PartSysCtrl* controller = handle.Get())
                live.push_back(controller);
    }
    return live;
}

void FxManager::OnDisable() {
    // Deactivation ends the flush routine: drop what it would have shown, so that the next
    // throttled request schedules a flush of its own instead of queueing behind one that never
    // comes.
    m_pending.clear();
    m_flushScheduled = false;
}

void FxManager::Update() {
    if (m_throttleTimer > 0.0f)
        m_throttleTimer -= engine().time().deltaTime;
}

} // namespace presentation
