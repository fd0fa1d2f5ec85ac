// The engine's phase lists: for each per-frame walk (Update, LateUpdate, FixedUpdate, OnGUI), the
// started, enabled components whose type has that hook, in tree order, and the walks over them.
//
// This file is built without g++'s speculative devirtualisation: a walk calls the hooks of types
// the engine does not know, and the guess that a call goes to the base's empty hook, with the
// check it brings, fails for every component a walk calls (a sixth of a walk's time). The rest of
// the engine keeps it, where its guesses pay.

#include "engine/core/WalkScope.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HookGuard.h"

namespace engine {
namespace {

constexpr std::uint8_t kListBits[4] = {kPhaseUpdate, kPhaseLateUpdate, kPhaseFixedUpdate, kPhaseGui};
// Spare room the phase lists keep when they are rebuilt: at least half of this, else they make
// room for twice their size and this much more.
constexpr std::size_t kListHeadroom = 32;

} // namespace

void Engine::RebuildPhaseLists() {
    for (auto& list : m_phaseLists)
        list.clear();
    std::size_t listed = 0;
    ++m_listsGeneration;
    ForEachLiveObject([&](GameObject& object) {
        if (!object.m_activeInHierarchy)
            return true;
        for (auto& owned : object.m_components) {
            Component* component = owned.get();
            if (!component->IsAlive() || !component->m_started || !component->m_enableCalled)
                continue;
            component->m_listedIn = m_listsGeneration;
            ++listed;
            for (std::size_t i = 0; i < 4; ++i)
                if (component->m_phases & kListBits[i])
                    m_phaseLists[i].push_back(component);
        }
        return true;
    });
    m_listsDirty = false;
    // Room ahead, so that components joining in a steady frame do not grow the lists, and room
    // for every listed component in the list of those being freed (see DropFromPhaseLists).
    for (auto& list : m_phaseLists)
        if (list.capacity() < list.size() + kListHeadroom / 2)
            list.reserve(2 * list.size() + kListHeadroom);
    if (m_doomed.capacity() < listed)
        m_doomed.reserve(2 * listed + kListHeadroom);
}

template <class Call> void Engine::WalkPhaseList(PhaseList list, Call call, const char* name) {
    if (m_listsDirty)
        RebuildPhaseLists();
    // The lists change only when they are rebuilt, before a walk, or when the memory of destroyed
    // components is released, between frames; memory stays until then, so the flag below can be
    // read safely. A frame stepped from a hook inside the walk calls every listed hook itself and
    // clears the list's storage under this walk (RetirePhaseLists), which then ends there: it
    // calls nobody twice in that frame.
    Component* const* components = m_phaseLists[list].data();
    const std::size_t count = m_phaseLists[list].size();
    const std::uint8_t bit = kListBits[list];
    const WalkScope walking(m_phaseWalks);
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (!component) [[unlikely]]
            break;
        if (!(component->m_walkPhases & bit))
            continue; // switched off, destroyed, or out of this phase since the lists were built
        Guard(*component, name, [&] { call(*component); });
    }
}

void Engine::RetirePhaseLists() {
    // The walks under way keep reading the storage they started with: it is kept, cleared, until
    // they have ended, and the lists go on in copies.
    for (auto& list : m_phaseLists) {
        std::vector<Component*> copy(list);
        copy.reserve(list.capacity());
        std::fill(list.begin(), list.end(), nullptr);
        m_retiredLists.push_back(std::move(list));
        list = std::move(copy);
    }
}

void Engine::CallPhase(PhaseList list) {
    switch (list) {
    case kUpdateList:
        WalkPhaseList(list, [](Component& c) { c.Update(); }, "Update");
        break;
    case kLateList:
        WalkPhaseList(list, [](Component& c) { c.LateUpdate(); }, "LateUpdate");
        break;
    case kFixedList:
        WalkPhaseList(list, [](Component& c) { c.FixedUpdate(); }, "FixedUpdate");
        break;
    case kGuiList:
        WalkPhaseList(list, [](Component& c) { c.OnGUI(); }, "OnGUI");
        break;
    }
}

} // namespace engine
