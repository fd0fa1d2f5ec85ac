#include "engine/loop/Engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/loop/HookGuard.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/task/Cancellation.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

std::size_t detail::NextSystemTypeId() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

namespace {

Engine* g_current = nullptr;

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// Remaps handles of a copied hierarchy through the original-to-copy table.
class CopyRemapper final : public HandleVisitor {
public:
    explicit CopyRemapper(const std::unordered_map<const ObjectLife*, Object*>& copies) : m_copies(copies) {}

protected:
    Object* Map(const ObjectLife* original) override {
        auto found = m_copies.find(original);
        return found == m_copies.end() ? nullptr : found->second;
    }

private:
    const std::unordered_map<const ObjectLife*, Object*>& m_copies;
};

// The members as they are now: hooks may add or remove members while the walk goes on. The list
// is lent by the engine's pool and goes back to it at the end of the walk, so activating and
// deactivating objects allocates nothing once the pool holds a list per nesting level.
template <class T> class Snapshot {
public:
    using Pool = std::vector<std::unique_ptr<std::vector<T*>>>;

    Snapshot(const OwnedList<T>& owned, Pool& pool) : m_pool(pool) {
        if (pool.empty()) {
            m_members = std::make_unique<std::vector<T*>>();
        } else {
            m_members = std::move(pool.back());
            pool.pop_back();
        }
        for (const auto& member : owned)
            m_members->push_back(member.get());
    }
    ~Snapshot() {
        m_members->clear();
        m_pool.push_back(std::move(m_members));
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    auto begin() const { return m_members->begin(); }
    auto end() const { return m_members->end(); }

private:
    Pool& m_pool;
    std::unique_ptr<std::vector<T*>> m_members;
};

} // namespace

Engine::Engine()
    : m_persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      m_routines(std::make_unique<RoutineScheduler>(*this)), m_tasks(std::make_unique<TaskScheduler>(*this)),
      m_mainThreadId(std::this_thread::get_id()), m_clock(std::make_unique<SystemWallClock>()),
      m_debugBuild(kDebugBuild), m_previousCurrent(g_current) {
    g_current = this;
    m_scenes.push_back(std::make_unique<Scene>("Untitled", -1));
    m_activeScene = m_scenes.back().get();
    // Room for a busy frame's destroys from the start, so a level's first collections and hits do
    // not grow these lists in the middle of a run.
    constexpr std::size_t kDestroysPerFrame = 64;
    m_destroyQueue.reserve(kDestroysPerFrame);
    m_graveyard.reserve(kDestroysPerFrame);
    m_freeing.reserve(kDestroysPerFrame);
}

Engine::~Engine() {
    m_tearingDown = true;
    // Scenes go first, with their disable and destroy hooks, while every service still stands.
    for (auto& scene : m_scenes)
        for (auto& root : scene->m_roots)
            if (root->m_activeInHierarchy)
                Deactivate(*root);
    for (auto& root : m_persistentScene->m_roots)
        if (root->m_activeInHierarchy)
            Deactivate(*root);
    for (auto& scene : m_scenes)
        for (auto& root : scene->m_roots)
            FinishTree(*root);
    for (auto& root : m_persistentScene->m_roots)
        FinishTree(*root);
    m_tasks.reset();
    m_routines.reset();
    m_scenes.clear();
    m_persistentScene.reset();
    m_graveyard.clear();
    m_systems.clear();
    if (g_current == this)
        g_current = m_previousCurrent;
}

Engine* Engine::Current() {
    return g_current;
}

Engine& Engine::Require() {
    if (!g_current)
        throw std::logic_error("No engine is running.");
    return *g_current;
}

// --- Objects ---------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto created = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *created;
    if (parent) {
        created->LinkParent(parent);
        parent->m_children.push_back(std::move(created));
        object.m_activeInHierarchy = parent->m_activeInHierarchy;
    } else {
        AttachRoot(std::move(created), *m_activeScene);
        object.m_activeInHierarchy = true;
    }
    MarkListsDirty();
    return object;
}

std::unique_ptr<GameObject> Engine::CreateTemplate(std::string name) {
    return std::make_unique<GameObject>(*this, std::move(name));
}

void Engine::AttachRoot(std::unique_ptr<GameObject> object, Scene& scene) {
    object->LinkParent(nullptr);
    object->m_scene = &scene;
    object->m_transform->MarkWorldChanged();
    scene.m_roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
    auto& siblings = object.m_parent
                         ? object.m_parent->m_children
                         : (object.m_scene ? object.m_scene->m_roots : m_persistentScene->m_roots);
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [&](const auto& entry) { return entry.get() == &object; });
    if (found == siblings.end())
        return nullptr;
    std::unique_ptr<GameObject> detached = std::move(*found);
    siblings.erase(found);
    detached->LinkParent(nullptr);
    detached->m_scene = nullptr;
    detached->m_transform->MarkWorldChanged();
    // The rest keeps its order: a destroyed subtree's components are skipped by the walks and
    // leave the lists when freed; a move elsewhere marks the lists itself.
    return detached;
}

std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& original,
                                              std::unordered_map<const ObjectLife*, Object*>& copies) {
    auto copy = std::make_unique<GameObject>(*this, original.m_name);
    copy->m_tag = original.m_tag;
    copy->m_layer = original.m_layer;
    copy->m_activeSelf = original.m_activeSelf;
    copies[original.Life().get()] = copy.get();

    const Transform& originalTransform = *original.m_transform;
    copy->m_transform->SetLocalPosition(originalTransform.localPosition());
    copy->m_transform->SetLocalRotation(originalTransform.localRotation());
    copy->m_transform->SetLocalScale(originalTransform.localScale());
    copies[originalTransform.Life().get()] = copy->m_transform;

    for (std::size_t i = 1; i < original.m_components.size(); ++i) {
        const Component& component = *original.m_components[i];
        if (!component.IsAlive())
            continue;
        std::unique_ptr<Component> clone = component.CloneComponent();
        clone->m_gameObject = copy.get();
        copies[component.Life().get()] = clone.get();
        copy->m_components.push_back(std::move(clone));
    }
    for (const auto& child : original.m_children) {
        if (!child->IsAlive())
            continue;
        auto childCopy = CloneTree(*child, copies);
        childCopy->LinkParent(copy.get());
        copy->m_children.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject& Engine::InstantiateMapped(const GameObject& original, Transform* parent, bool worldPositionStays,
                                      std::unordered_map<const ObjectLife*, Object*>& copies) {
    std::unique_ptr<GameObject> copy = CloneTree(original, copies);
    CopyRemapper remapper(copies);
    GameObject& object = *copy;

    // Handle fields inside the copy now point into the copy.
    struct RemapAll {
        CopyRemapper& remapper;
        bool operator()(GameObject& at) {
            for (auto& component : at.m_components)
                component->VisitHandles(remapper);
            return true;
        }
    } remapAll{remapper};
    VisitTree(object, remapAll);

    const Transform& source = *original.m_transform;
    const bool originalIsLive = original.scene() != nullptr;
    Vector3 worldPosition = originalIsLive ? source.position() : source.localPosition();
    Quaternion worldRotation = originalIsLive ? source.rotation() : source.localRotation();
    if (parent) {
        object.LinkParent(&parent->gameObject());
        object.m_transform->MarkWorldChanged();
        parent->gameObject().m_children.push_back(std::move(copy));
        if (worldPositionStays) {
            object.m_transform->SetPosition(worldPosition);
            object.m_transform->SetRotation(worldRotation);
        }
    } else {
        AttachRoot(std::move(copy), *m_activeScene);
        object.m_transform->SetLocalPosition(worldPosition);
        object.m_transform->SetLocalRotation(worldRotation);
    }
    MarkListsDirty();
    RefreshActivity(object);
    return object;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    std::unordered_map<const ObjectLife*, Object*> copies;
    return InstantiateMapped(original, parent, worldPositionStays, copies);
}

Component& Engine::InstantiateComponent(const Component& component, Transform* parent,
                                        bool worldPositionStays) {
    std::unordered_map<const ObjectLife*, Object*> copies;
    InstantiateMapped(component.gameObject(), parent, worldPositionStays, copies);
    return static_cast<Component&>(*copies.at(component.Life().get()));
}

void Engine::Destroy(Object& target, float delaySeconds) {
    if (!target.IsAlive())
        return;
    if (delaySeconds > 0.0f) {
        m_timedDestroys.push_back({target.Life(), m_time.time + static_cast<double>(delaySeconds)});
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        if (object->m_destroyQueued)
            return;
        object->m_destroyQueued = true;
    }
    m_destroyQueue.push_back(target.Life());
}

void Engine::DestroyImmediate(Object& target) {
    DestroyNow(target);
}

void Engine::DontDestroyOnLoad(GameObject& root) {
    if (!root.IsAlive() || root.m_scene == m_persistentScene.get())
        return;
    if (root.m_parent || !root.m_scene) {
        Log::Warning("DontDestroyOnLoad only works for root objects of a scene: " + root.m_name);
        return;
    }
    AttachRoot(Detach(root), *m_persistentScene);
    MarkListsDirty();
}

// --- Activity and lifecycle ------------------------------------------------------------------

void Engine::RefreshActivity(GameObject& object) {
    if (!object.IsAlive())
        return;
    bool parentActive = object.m_parent ? object.m_parent->m_activeInHierarchy : object.m_scene != nullptr;
    bool shouldBeActive = parentActive && object.m_activeSelf;
    if (shouldBeActive == object.m_activeInHierarchy)
        return;
    if (shouldBeActive)
        Activate(object);
    else
        Deactivate(object);
}

// Activity changes leave the phase lists as they are: a component switched off stays listed and
// is skipped by the walks, so that switched on again it is still in its place; one that is not
// listed yet makes its enable rebuild the lists (EnableComponent).
void Engine::Activate(GameObject& object) {
    object.m_activeInHierarchy = true;
    for (Component* component : Snapshot<Component>(object.m_components, m_componentSnapshots)) {
        // A hook may have hidden the object again: the rest waits for its next activation.
        if (!object.m_activeInHierarchy || !object.IsAlive())
            return;
        if (component->IsAlive())
            AwakenComponent(*component);
    }
    for (GameObject* child : Snapshot<GameObject>(object.m_children, m_childSnapshots)) {
        if (!object.m_activeInHierarchy || !object.IsAlive())
            return;
        if (child->IsAlive() && child->m_activeSelf && !child->m_activeInHierarchy &&
            child->m_parent == &object)
            Activate(*child);
    }
}

void Engine::Deactivate(GameObject& object) {
    object.m_activeInHierarchy = false;
    for (Component* component : Snapshot<Component>(object.m_components, m_componentSnapshots)) {
        if (!component->IsAlive())
            continue;
        if (component->m_routineCount > 0 && m_routines)
            m_routines->StopAllOf(*component);
        DisableComponent(*component);
    }
    for (GameObject* child : Snapshot<GameObject>(object.m_children, m_childSnapshots))
        if (child->IsAlive() && child->m_activeInHierarchy && child->m_parent == &object)
            Deactivate(*child);
}

void Engine::AwakenComponent(Component& component) {
    if (!component.m_awoken) {
        component.m_awoken = true;
        Guard(component, "Awake", [&] { component.Awake(); });
    }
    if (component.IsAlive() && component.m_enabled && !component.m_enableCalled &&
        component.m_gameObject->m_activeInHierarchy)
        EnableComponent(component);
}

void Engine::EnableComponent(Component& component) {
    component.m_enableCalled = true;
    component.RefreshWalkPhases();
    // Not yet started: its first Start puts it in the lists. Still listed from before it was
    // switched off: nothing to change.
    if (component.m_started && (component.m_phases & kPhaseAll) != 0 &&
        component.m_listedIn != m_listsGeneration)
        MarkListsDirty();
    Guard(component, "OnEnable", [&] { component.OnEnable(); });
    TellWatchers(component, true);
    if (component.IsAlive() && component.m_enableCalled && !component.m_started && !component.m_startQueued) {
        component.m_startQueued = true;
        m_startQueue.emplace_back(&component);
    }
}

void Engine::DisableComponent(Component& component) {
    if (!component.m_enableCalled)
        return;
    component.m_enableCalled = false;
    component.RefreshWalkPhases();
    Guard(component, "OnDisable", [&] { component.OnDisable(); });
    TellWatchers(component, false);
}

void Engine::AddActivationWatcher(ActivationWatcher& watcher) {
    if (std::find(m_activationWatchers.begin(), m_activationWatchers.end(), &watcher) ==
        m_activationWatchers.end())
        m_activationWatchers.push_back(&watcher);
}

void Engine::RemoveActivationWatcher(ActivationWatcher& watcher) {
    std::erase(m_activationWatchers, &watcher);
}

void Engine::TellWatchers(Component& component, bool enabled) {
    // A hook may have destroyed the component; its disable is still told.
    for (ActivationWatcher* watcher : m_activationWatchers)
        watcher->OnActivityChanged(component, enabled);
}

void Engine::DestroyNow(Object& target) {
    if (!target.IsAlive())
        return;
    if (auto* object = dynamic_cast<GameObject*>(&target))
        DestroyObjectNow(*object);
    else if (auto* component = dynamic_cast<Component*>(&target))
        DestroyComponentNow(*component);
}

void Engine::DestroyObjectNow(GameObject& object) {
    if (object.m_activeInHierarchy)
        Deactivate(object);
    if (!object.IsAlive())
        return; // a disable hook destroyed it already
    FinishTree(object);
    if (auto detached = Detach(object))
        Bury(std::move(detached));
}

void Engine::DestroyComponentNow(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject instead.");
        return;
    }
    GameObject& owner = *component.m_gameObject;
    DisableComponent(component);
    if (!component.IsAlive())
        return;
    FinishComponent(component);
    auto& list = owner.m_components;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == &component; });
    if (found != list.end()) {
        Bury(std::move(*found));
        list.erase(found);
    }
    // Still listed until freed, and skipped meanwhile (see FreeGraveyard).
}

void Engine::FinishTree(GameObject& object) {
    if (!object.IsAlive())
        return;
    object.MarkDestroyed();
    for (std::size_t i = 0; i < object.m_components.size(); ++i)
        FinishComponent(*object.m_components[i]);
    for (std::size_t i = 0; i < object.m_children.size(); ++i)
        FinishTree(*object.m_children[i]);
    NotifyDestroyed(object);
}

void Engine::FinishComponent(Component& component) {
    if (!component.IsAlive())
        return;
    if (component.m_routineCount > 0 && m_routines)
        m_routines->StopAllOf(component);
    if (component.m_awoken)
        Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
    if (component.m_destroyToken)
        component.m_destroyToken->Cancel();
    if (component.m_routineCount > 0 && m_routines)
        m_routines->StopAllOf(component); // started by its own OnDestroy
    component.MarkDestroyed();
    component.RefreshWalkPhases();
    NotifyDestroyed(component);
}

void Engine::NotifyDestroyed(Object& target) {
    for (auto& system : m_systems)
        system->OnObjectDestroyed(*this, target);
}

void Engine::FreeGraveyard() {
    // A frame stepped from a hook inside a phase walk leaves the memory to the frame around it:
    // the hook that stepped it may still be running.
    if (m_phaseWalks > 0)
        return;
    m_retiredLists.clear();
    if (m_graveyard.empty())
        return;
    // Freeing may run destructors that bury more; loop until nothing is left.
    // The two lists trade places, so both keep their storage from frame to frame.
    while (!m_graveyard.empty()) {
        m_freeing.swap(m_graveyard);
        DropFromPhaseLists(m_freeing);
        m_freeing.clear();
    }
}

void Engine::CollectListed(GameObject& object, std::vector<Component*>& listed) const {
    for (const auto& component : object.m_components)
        if (component->m_listedIn == m_listsGeneration)
            listed.push_back(component.get());
    for (const auto& child : object.m_children)
        CollectListed(*child, listed);
}

// Destroyed components stay in the phase lists (the walks skip them) until their memory is
// released: then those of the buried objects that the lists hold are taken out, the order of the
// rest kept. Nothing to do when the lists will be rebuilt before the next walk anyway.
void Engine::DropFromPhaseLists(const std::vector<std::unique_ptr<Object>>& buried) {
    if (m_listsDirty)
        return;
    std::vector<Component*>& doomed = m_doomed;
    doomed.clear();
    for (const auto& dead : buried) {
        if (auto* object = dynamic_cast<GameObject*>(dead.get()))
            CollectListed(*object, doomed);
        else if (auto* component = dynamic_cast<Component*>(dead.get()))
            if (component->m_listedIn == m_listsGeneration)
                doomed.push_back(component);
    }
    if (doomed.empty())
        return;
    std::sort(doomed.begin(), doomed.end());
    for (auto& list : m_phaseLists)
        std::erase_if(list, [&](Component* component) {
            return std::binary_search(doomed.begin(), doomed.end(), component);
        });
}

// --- Scenes ------------------------------------------------------------------------------------

Scene& Engine::CreateScene(std::string name, std::int32_t buildIndex) {
    m_scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    MarkListsDirty();
    return *m_scenes.back();
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == m_persistentScene.get())
        return;
    auto found = std::find_if(m_scenes.begin(), m_scenes.end(),
                              [&](const auto& entry) { return entry.get() == &scene; });
    if (found == m_scenes.end())
        return;
    for (std::size_t i = 0; i < scene.m_roots.size(); ++i)
        if (scene.m_roots[i]->m_activeInHierarchy)
            Deactivate(*scene.m_roots[i]);
    for (std::size_t i = 0; i < scene.m_roots.size(); ++i)
        FinishTree(*scene.m_roots[i]);
    scene.m_loaded = false;
    scene.MarkDestroyed();
    for (auto& root : scene.m_roots) {
        root->m_scene = nullptr;
        Bury(std::move(root));
    }
    scene.m_roots.clear();
    std::unique_ptr<Scene> removed = std::move(*found);
    m_scenes.erase(found);
    if (m_activeScene == removed.get()) {
        if (m_scenes.empty())
            m_scenes.push_back(std::make_unique<Scene>("Untitled", -1));
        m_activeScene = m_scenes.front().get();
    }
    Bury(std::move(removed));
    MarkListsDirty();
}

void Engine::SetActiveScene(Scene& scene) {
    if (scene.isLoaded() && &scene != m_persistentScene.get())
        m_activeScene = &scene;
}

std::vector<Scene*> Engine::ScenesInOrder() const {
    std::vector<Scene*> scenes;
    scenes.reserve(m_scenes.size() + 1);
    scenes.push_back(m_persistentScene.get());
    for (const auto& scene : m_scenes)
        scenes.push_back(scene.get());
    return scenes;
}

// --- Frame loop ------------------------------------------------------------------------------------

// One frame, in this order:
//   1. begin: the clock advances (scaled delta = float(dt * timeScale));
//   2. scene activation of loads allowed earlier (systems' OnSceneActivation);
//   3. start pass: Start of every component that became active and enabled before now;
//   4. input (systems' OnInput) and focus / pause notifications;
//   5. fixed steps while the scaled backlog holds one (at most maxFixedStepsPerFrame):
//      FixedUpdate hooks, then systems' OnFixedStep (physics and its trigger reports);
//   6. Update hooks;
//   7. task continuations: the main-thread queue first, then delays, waits and yields;
//   8. routines due this frame;
//   9. tweens (systems' OnTweens);
//  10. LateUpdate hooks;
//  11. immediate-mode GUI pass (OnGUI hooks, then systems' OnGui);
//  12. end of frame: routines waiting for it;
//  13. destroy pass: deferred and due timed destroys, parents before children;
//  then quit hooks when a quit was asked for, and the memory of destroyed objects is released.
// Every walk visits a snapshot: what is created during a phase is first visited by a later one.
void Engine::Step(double deltaSeconds) {
    if (m_phaseWalks > 0)
        RetirePhaseLists();
    FreeGraveyard();
    BeginFrame(deltaSeconds);

    m_phase = FramePhase::SceneActivation;
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->OnSceneActivation(*this);

    m_phase = FramePhase::Start;
    RunStartPass();

    m_phase = FramePhase::Input;
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->OnInput(*this);
    DeliverApplicationEvents();

    m_phase = FramePhase::FixedUpdate;
    RunFixedSteps();

    m_phase = FramePhase::Update;
    CallPhase(kUpdateList);

    m_phase = FramePhase::Tasks;
    m_mainThread.Drain();
    m_tasks->Step();

    m_phase = FramePhase::Routines;
    m_routines->Step();

    m_phase = FramePhase::Tweens;
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->OnTweens(*this);

    m_phase = FramePhase::LateUpdate;
    CallPhase(kLateList);

    m_phase = FramePhase::Gui;
    CallPhase(kGuiList);
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->OnGui(*this);

    m_phase = FramePhase::EndOfFrame;
    m_routines->StepEndOfFrame();

    m_phase = FramePhase::Destroy;
    RunDestroyPass();

    m_phase = FramePhase::BetweenFrames;
    if (m_quitRequested && !m_quitDone)
        RunQuit();
    FreeGraveyard();
}

void Engine::RunFrames(std::uint32_t frames, double deltaSeconds) {
    for (std::uint32_t i = 0; i < frames; ++i)
        Step(deltaSeconds);
}

void Engine::BeginFrame(double deltaSeconds) {
    if (!(deltaSeconds >= 0.0))
        deltaSeconds = 0.0;
    m_time.frameCount += 1;
    m_time.unscaledDeltaTime = static_cast<float>(deltaSeconds);
    m_time.deltaTime = static_cast<float>(deltaSeconds * static_cast<double>(m_time.timeScale));
    m_time.unscaledTime += deltaSeconds;
    m_time.realtimeSinceStartup += deltaSeconds;
    m_time.time += static_cast<double>(m_time.deltaTime);
    m_clock->FrameBegun(m_time.unscaledTime);
}

void Engine::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Log::Warning("Time scale must be a non-negative number; kept at " + std::to_string(m_time.timeScale));
        return;
    }
    m_time.timeScale = scale;
}

void Engine::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f)
        m_time.fixedDeltaTime = seconds;
}

void Engine::RunStartPass() {
    if (m_startQueue.empty())
        return;
    // The pass walks a kept list (its storage reused from frame to frame); components queued by
    // the Start calls wait in m_startQueue for the next pass.
    std::vector<Handle<Component>> local;
    const bool nested = m_startPassRunning;
    std::vector<Handle<Component>>& queue = nested ? local : m_starting;
    queue.clear();
    queue.swap(m_startQueue);
    m_startPassRunning = true;
    struct PassEnd {
        bool& running;
        bool was;
        ~PassEnd() { running = was; }
    } passEnd{m_startPassRunning, nested};
    for (auto& handle : queue) {
        Component* component = handle.Get();
        if (!component)
            continue;
        component->m_startQueued = false;
        if (!component->m_enableCalled || component->m_started)
            continue; // re-queued by its next OnEnable
        component->m_started = true;
        MarkListsDirty();
        Guard(*component, "Start", [&] { component->Start(); });
    }
}

void Engine::SetFocus(bool focused) {
    m_focusEvents.push_back(focused);
}
void Engine::SetPause(bool paused) {
    m_pauseEvents.push_back(paused);
}

void Engine::DeliverApplicationEvents() {
    if (m_focusEvents.empty() && m_pauseEvents.empty())
        return;
    auto focusEvents = std::move(m_focusEvents);
    auto pauseEvents = std::move(m_pauseEvents);
    m_focusEvents.clear();
    m_pauseEvents.clear();
    for (bool focused : focusEvents) {
        m_focused = focused;
        ForEachActiveComponent([&](Component& component) {
            Guard(component, "OnApplicationFocus", [&] { component.OnApplicationFocus(focused); });
        });
    }
    for (bool paused : pauseEvents) {
        m_paused = paused;
        ForEachActiveComponent([&](Component& component) {
            Guard(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); });
        });
    }
}

void Engine::ForEachActiveComponent(const std::function<void(Component&)>& visit) {
    std::vector<Handle<Component>> components;
    ForEachLiveObject([&](GameObject& object) {
        if (object.activeInHierarchy())
            for (auto& component : object.m_components)
                if (component->m_enableCalled)
                    components.emplace_back(component.get());
        return true;
    });
    for (auto& handle : components)
        if (Component* component = handle.Get(); component && component->m_enableCalled)
            visit(*component);
}

void Engine::RunFixedSteps() {
    m_fixedAccumulator += static_cast<double>(m_time.deltaTime);
    const double step = static_cast<double>(m_time.fixedDeltaTime);
    std::int32_t steps = 0;
    while (m_fixedAccumulator + 1e-7 >= step && steps < m_time.maxFixedStepsPerFrame) {
        m_fixedAccumulator -= step;
        m_time.fixedTime += step;
        ++steps;
        CallPhase(kFixedList);
        for (std::size_t i = 0; i < m_systems.size(); ++i)
            m_systems[i]->OnFixedStep(*this, m_time.fixedDeltaTime);
    }
    if (steps == m_time.maxFixedStepsPerFrame && m_fixedAccumulator > step)
        m_fixedAccumulator = 0.0; // drop a backlog the frame rate cannot catch up with
    if (m_fixedAccumulator < 0.0)
        m_fixedAccumulator = 0.0;
}

void Engine::RunDestroyPass() {
    if (!m_timedDestroys.empty()) {
        std::vector<TimedDestroy> due;
        std::erase_if(m_timedDestroys, [&](const TimedDestroy& entry) {
            if (!entry.target->alive)
                return true;
            if (entry.due > m_time.time)
                return false;
            due.push_back(entry);
            return true;
        });
        for (auto& entry : due)
            if (entry.target->alive)
                Destroy(*entry.target->object);
    }
    // Destroys asked for by the hooks of this pass run in the same pass.
    for (std::size_t i = 0; i < m_destroyQueue.size(); ++i) {
        std::shared_ptr<ObjectLife> target = m_destroyQueue[i];
        if (target->alive)
            DestroyNow(*target->object);
    }
    m_destroyQueue.clear();
}

void Engine::RunQuit() {
    m_quitDone = true;
    ForEachActiveComponent([&](Component& component) {
        Guard(component, "OnApplicationQuit", [&] { component.OnApplicationQuit(); });
    });
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->OnQuit(*this);
}

// --- Free functions ---------------------------------------------------------------------------------

GameObject& NewObject(std::string name, GameObject* parent) {
    return Engine::Require().CreateObject(std::move(name), parent);
}
void Destroy(Object& target, float delaySeconds) {
    Engine::Require().Destroy(target, delaySeconds);
}
void DestroyImmediate(Object& target) {
    Engine::Require().DestroyImmediate(target);
}

float Time::deltaTime() {
    return Engine::Require().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Require().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Engine::Require().time().fixedDeltaTime;
}
float Time::time() {
    return static_cast<float>(Engine::Require().time().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Require().time().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Require().time().realtimeSinceStartup);
}
float Time::timeScale() {
    return Engine::Require().time().timeScale;
}
std::uint64_t Time::frameCount() {
    return Engine::Require().time().frameCount;
}

} // namespace engine
