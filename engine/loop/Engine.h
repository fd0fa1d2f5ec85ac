#pragma once
// Engine: one running world. It owns the loaded scenes (and the scene of objects kept across
// loads), the frame clock, the routine and task schedulers, the main-thread queue, the random
// source, the wall clock and the per-engine systems. Step() runs one frame in a fixed order
// (documented there). Each test builds its own Engine; the executable runs one. The most
// recently created live engine is Engine::Current(). Main thread only, except MainThread().Post.

#include <memory>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/loop/ActivationWatcher.h"
#include "engine/loop/EngineSystem.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"

namespace engine {

class RoutineScheduler;
class TaskScheduler;

namespace detail {
std::size_t NextSystemTypeId();
// A small number per system type, given on first use: System<T>() is an index, not a lookup by
// the type's name.
template <class T> std::size_t SystemTypeId() {
    static const std::size_t id = NextSystemTypeId();
    return id;
}
} // namespace detail

// Where the frame is; "BetweenFrames" outside Step().
enum class FramePhase : std::uint8_t {
    BetweenFrames,
    SceneActivation,
    Start,
    Input,
    FixedUpdate,
    Update,
    Tasks,
    Routines,
    Tweens,
    LateUpdate,
    Gui,
    EndOfFrame,
    Destroy,
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    // Current(), or a clear error when no engine runs.
    static Engine& Require();

    // --- Objects -------------------------------------------------------------------------
    // A new object at the root of the active scene, or as the last child of parent.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // An object outside every scene: never active, no hooks; a source for Instantiate.
    std::unique_ptr<GameObject> CreateTemplate(std::string name);
    // Copies a template or a live object with its children and components (handles into the
    // copied hierarchy are remapped). Without a parent the copy is a root placed where the
    // original stands; with one it is appended last, keeping the original's local placement
    // (or its world placement when worldPositionStays). An active copy has run its Awake and
    // OnEnable hooks when this returns.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    // The typed form: the copy of `component` inside the copied hierarchy.
    template <class T>
    requires std::is_base_of_v<Component, T> T& Instantiate(const T& component, Transform* parent = nullptr,
                                                            bool worldPositionStays = false) {
        return static_cast<T&>(InstantiateComponent(component, parent, worldPositionStays));
    }

    // Deferred to this frame's destroy pass, or to the first pass after `delaySeconds` of
    // scaled time. Destroying what is gone or already queued does nothing.
    void Destroy(Object& target, float delaySeconds = 0.0f);
    // Runs the disable and destroy hooks now; the memory is released at the frame's end, so
    // running walks and the caller's own frame survive it.
    void DestroyImmediate(Object& target);
    // Keeps a root object (and its children) alive across single-mode scene loads.
    void DontDestroyOnLoad(GameObject& root);

    // The first component of type T on an object active in the hierarchy: objects kept across
    // loads first, then the scenes in load order, roots in order, each tree in pre-order.
    template <class T> T* FindFirstObjectByType() const {
        T* found = nullptr;
        ForEachLiveObject([&](GameObject& object) {
            if (!object.activeInHierarchy())
                return true;
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> FindObjectsByType() const {
        std::vector<T*> found;
        ForEachLiveObject([&](GameObject& object) {
            if (object.activeInHierarchy())
                for (T* component : object.GetComponents<T>())
                    found.push_back(component);
            return true;
        });
        return found;
    }
    // Visits every object of every loaded scene in the lookup order; stops when visit returns false.
    // Scenes loaded during the walk are not visited; no list of scenes is made for it.
    template <class Visit> void ForEachLiveObject(Visit&& visit) const {
        const std::size_t sceneCount = m_scenes.size();
        for (std::size_t s = 0; s <= sceneCount && s <= m_scenes.size(); ++s) {
            const Scene* scene = s == 0 ? m_persistentScene.get() : m_scenes[s - 1].get();
            for (std::size_t i = 0; i < scene->m_roots.size(); ++i)
                if (!VisitTree(*scene->m_roots[i], visit))
                    return;
        }
    }

    // --- Scenes --------------------------------------------------------------------------
    Scene& CreateScene(std::string name, std::int32_t buildIndex = -1);
    // Disable hooks of every object, then destroy hooks, then the scene is gone.
    void UnloadScene(Scene& scene);
    Scene& ActiveScene() const { return *m_activeScene; }
    void SetActiveScene(Scene& scene);
    Scene& PersistentScene() const { return *m_persistentScene; }
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return m_scenes; }
    // Objects kept across loads first, then the loaded scenes in load order.
    std::vector<Scene*> ScenesInOrder() const;

    // --- Frame loop ----------------------------------------------------------------------
    // One frame of `deltaSeconds` of unscaled time.
    void Step(double deltaSeconds);
    void RunFrames(std::uint32_t frames, double deltaSeconds = 1.0 / 60.0);
    // Steps until the predicate holds (checked before each frame); false when maxFrames ran out.
    template <class Predicate>
    bool RunUntil(Predicate&& predicate, std::uint32_t maxFrames, double deltaSeconds = 1.0 / 60.0) {
        for (std::uint32_t i = 0; i < maxFrames; ++i) {
            if (predicate())
                return true;
            Step(deltaSeconds);
        }
        return predicate();
    }

    const TimeState& time() const { return m_time; }
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds);
    void SetTargetFrameRate(std::int32_t framesPerSecond) { m_time.targetFrameRate = framesPerSecond; }
    FramePhase Phase() const { return m_phase; }

    // --- Application ---------------------------------------------------------------------
    // Delivered to active and enabled components at the next frame's input point.
    void SetFocus(bool focused);
    void SetPause(bool paused);
    bool IsFocused() const { return m_focused; }
    bool IsPaused() const { return m_paused; }
    // Quit hooks and system quit handlers run at the end of the current (or next) frame;
    // the drivers stop after it.
    void Quit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    bool HasQuit() const { return m_quitDone; }

    // --- Services ------------------------------------------------------------------------
    RoutineScheduler& Routines() { return *m_routines; }
    TaskScheduler& Tasks() { return *m_tasks; }
    MainThreadQueue& MainThread() { return m_mainThread; }
    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThreadId; }
    Random& random() { return m_random; }
    const WallClock& Clock() const { return *m_clock; }
    void SetClock(std::unique_ptr<WallClock> clock) { m_clock = std::move(clock); }
    // Debug-only behaviour follows this flag: compiled in from the build type, settable in tests.
    bool IsDebugBuild() const { return m_debugBuild; }
    void SetDebugBuild(bool debug) { m_debugBuild = debug; }

    // The engine's instance of a system type, created on first use. T is constructed from
    // Engine& when it can be, else by default.
    template <class T>
    requires std::is_base_of_v<EngineSystem, T> T& System() {
        const std::size_t id = detail::SystemTypeId<T>();
        if (id < m_systemSlots.size() && m_systemSlots[id])
            return static_cast<T&>(*m_systemSlots[id]);
        std::unique_ptr<T> created;
        if constexpr (std::is_constructible_v<T, Engine&>)
            created = std::make_unique<T>(*this);
        else
            created = std::make_unique<T>();
        T& system = *created;
        if (id >= m_systemSlots.size())
            m_systemSlots.resize(id + 1, nullptr);
        m_systemSlots[id] = created.get();
        m_systems.push_back(std::move(created));
        return system;
    }
    // Watchers of the enable and disable hooks (ActivationWatcher), told in the order added.
    void AddActivationWatcher(ActivationWatcher& watcher);
    void RemoveActivationWatcher(ActivationWatcher& watcher);

    template <class T> T* FindSystem() const {
        const std::size_t id = detail::SystemTypeId<T>();
        return id < m_systemSlots.size() ? static_cast<T*>(m_systemSlots[id]) : nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    template <class Visit> static bool VisitTree(GameObject& object, Visit& visit) {
        if (!object.IsAlive())
            return true;
        if (!visit(object))
            return false;
        for (std::size_t i = 0; i < object.m_children.size(); ++i)
            if (!VisitTree(*object.m_children[i], visit))
                return false;
        return true;
    }

    // Activity and lifecycle.
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void AwakenComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void TellWatchers(Component& component, bool enabled);
    void RefreshActivity(GameObject& object);
    void DestroyNow(Object& target);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void FinishTree(GameObject& object);
    void FinishComponent(Component& component);
    void NotifyDestroyed(Object& target);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void AttachRoot(std::unique_ptr<GameObject> object, Scene& scene);
    void Bury(std::unique_ptr<Object> dead) { m_graveyard.push_back(std::move(dead)); }
    void FreeGraveyard();
    void DropFromPhaseLists(const std::vector<std::unique_ptr<Object>>& buried);
    // The components of the subtree that the phase lists hold.
    void CollectListed(GameObject& object, std::vector<Component*>& listed) const;
    void MarkListsDirty() { m_listsDirty = true; }
    // A listed component took a frame phase back (Component::WantPhase): the lists are rebuilt
    // before the next walk, so it gets its place in tree order.
    void OnPhaseWanted(Component& component) {
        if (component.m_started && component.m_listedIn == m_listsGeneration)
            MarkListsDirty();
    }

    // Copies.
    Component& InstantiateComponent(const Component& component, Transform* parent, bool worldPositionStays);
    GameObject& InstantiateMapped(const GameObject& original, Transform* parent, bool worldPositionStays,
                                  std::unordered_map<const ObjectLife*, Object*>& copies);
    std::unique_ptr<GameObject> CloneTree(const GameObject& original,
                                          std::unordered_map<const ObjectLife*, Object*>& copies);

    // Frame phases.
    void BeginFrame(double deltaSeconds);
    void RunStartPass();
    void DeliverApplicationEvents();
    void RunFixedSteps();
    // The phase lists and their walks (PhaseLists.cpp).
    enum PhaseList : std::size_t { kUpdateList, kLateList, kFixedList, kGuiList };
    void CallPhase(PhaseList list);
    template <class Call> void WalkPhaseList(PhaseList list, Call call, const char* name);
    void RebuildPhaseLists();
    // A frame begins inside a phase walk (a hook stepped it): the walks under way end.
    void RetirePhaseLists();
    void RunDestroyPass();
    void RunQuit();
    void ForEachActiveComponent(const std::function<void(Component&)>& visit);
    template <class F> void Guard(Component& component, const char* hook, F&& call);

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistentScene;
    Scene* m_activeScene = nullptr;

    TimeState m_time;
    FramePhase m_phase = FramePhase::BetweenFrames;
    std::vector<ActivationWatcher*> m_activationWatchers;
    double m_fixedAccumulator = 0.0;

    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<TaskScheduler> m_tasks;
    MainThreadQueue m_mainThread;
    std::thread::id m_mainThreadId;
    Random m_random;
    std::unique_ptr<WallClock> m_clock;
    bool m_debugBuild;

    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    std::vector<EngineSystem*> m_systemSlots; // by SystemTypeId

    // Lists lent to the walks of activation and deactivation (see Snapshot in Engine.cpp).
    std::vector<std::unique_ptr<std::vector<Component*>>> m_componentSnapshots;
    std::vector<std::unique_ptr<std::vector<GameObject*>>> m_childSnapshots;

    std::vector<Handle<Component>> m_startQueue;
    std::vector<Handle<Component>> m_starting; // the start pass's list
    bool m_startPassRunning = false;
    std::vector<Component*> m_phaseLists[4];
    bool m_listsDirty = true;
    std::uint32_t m_listsGeneration = 1; // counts rebuilds of m_phaseLists (no component has 1)
    std::uint32_t m_phaseWalks = 0;      // phase walks running (a hook may step a frame in one)
    // Storage of the lists as walks under way had them when a frame was stepped inside one.
    std::vector<std::vector<Component*>> m_retiredLists;

    struct TimedDestroy {
        std::shared_ptr<ObjectLife> target;
        double due;
    };
    std::vector<std::shared_ptr<ObjectLife>> m_destroyQueue;
    std::vector<TimedDestroy> m_timedDestroys;
    std::vector<std::unique_ptr<Object>> m_graveyard;
    std::vector<std::unique_ptr<Object>> m_freeing; // the graveyard being freed
    std::vector<Component*> m_doomed;               // storage of DropFromPhaseLists

    std::vector<bool> m_focusEvents;
    std::vector<bool> m_pauseEvents;
    bool m_focused = true;
    bool m_paused = false;
    bool m_quitRequested = false;
    bool m_quitDone = false;
    bool m_tearingDown = false;

    Engine* m_previousCurrent = nullptr;
};

// The calls most game code makes, on the current engine.
GameObject& NewObject(std::string name, GameObject* parent = nullptr);
void Destroy(Object& target, float delaySeconds = 0.0f);
void DestroyImmediate(Object& target);

} // namespace engine
