#pragma once
// PhysicsWorld: the engine's physics system (Engine::System<PhysicsWorld>()). It keeps the
// registered colliders and bodies, the layer names and the layer collision table, gravity and
// the ground. Each fixed step it moves the bodies, finds the overlapping pairs (sweep and prune
// on the widest axis) and, after the whole step, reports entries, stays and exits. Main thread.
//
// Reports: a pair of registered colliders is tested when their layers meet, at least one of them
// is a trigger, and they belong neither to one object nor to one body. Each side's object, and
// the object of the side's attached body when that is another one, gets OnTriggerEnter(other)
// on every component (enabled or not) once per entry, OnTriggerStay(other) on each later step
// while the overlap lasts, and OnTriggerExit(other) when it ends. Two solid colliders are not
// tested: there is no collision response and no OnCollision report. Reports of one step go out
// exits first, then entries, then stays, each group in collider creation order. A collider that
// is disabled, destroyed at once, or whose object is deactivated, leaves without an exit report
// (neither side hears of it) and gets no further report, even of the step being delivered; one
// re-enabled while overlapping enters again. Destroy() is deferred: until the destroy pass the
// collider still takes part. Exceptions from report hooks are logged and the delivery goes on.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"
#include "engine/object/ObjectHeap.h"
#include "engine/object/Transform.h"
#include "engine/physics/CollisionShape.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;

enum class BroadPhase : std::uint8_t {
    SweepAndPrune, // default: cost grows about linearly with the collider count
    BruteForce,    // every pair tested; a reference for tests and benchmarks
};

class PhysicsWorld final : public EngineSystem, public TransformWatcher {
public:
    static constexpr std::int32_t kLayerCount = 32;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // One physics step: bodies move, overlaps are found, reports are delivered.
    void Simulate(float deltaTime);

    // --- Settings -----------------------------------------------------------------------
    const Vector3& gravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity) { m_gravity = gravity; }
    // A falling body stops at the ground: groundHeight, or the ground function when one is
    // set (it gets the body's world position and returns the ground height under it).
    float groundHeight() const { return m_groundHeight; }
    void SetGroundHeight(float height) { m_groundHeight = height; }
    void SetGroundFunction(std::function<float(const Vector3&)> ground) {
        m_groundFunction = std::move(ground);
    }
    float GroundHeightAt(const Vector3& position) const;
    BroadPhase broadPhase() const { return m_broadPhase; }
    void SetBroadPhase(BroadPhase broadPhase) { m_broadPhase = broadPhase; }

    // --- Layers -------------------------------------------------------------------------
    // Layer numbers outside 0..31 raise std::out_of_range.
    void IgnoreLayerCollision(std::int32_t layer1, std::int32_t layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(std::int32_t layer1, std::int32_t layer2) const;
    // The layers that `layer` meets, one bit per layer.
    std::uint32_t CollisionMask(std::int32_t layer) const;
    // Names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; others
    // unnamed until set. An empty name clears one; a name already used elsewhere is refused.
    void SetLayerName(std::int32_t layer, std::string name);
    // -1 for a name no layer has.
    std::int32_t NameToLayer(std::string_view name) const;
    // "" for an unnamed layer or a number outside 0..31.
    std::string LayerToName(std::int32_t layer) const;

    // --- State, for tests and tools -------------------------------------------------------
    std::size_t ColliderCount() const { return m_colliders.size(); }
    std::size_t BodyCount() const { return m_bodies.size(); }
    // Pairs overlapping after the last step whose colliders are both still registered.
    std::size_t ContactCount() const;
    // Pairs of the last step tested by the exact shape test (after the broad phase).
    std::size_t NarrowPhaseTests() const { return m_narrowTests; }
    bool AreTouching(const Collider& first, const Collider& second) const;

    // Called by the components.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void RegisterBody(Rigidbody& body);
    void UnregisterBody(Rigidbody& body);

    // The collider's placement must be computed again before the next step.
    void MarkMoved(const Collider& collider);
    void OnWorldChanged(const Transform& transform) override;

    void OnFixedStep(Engine& engine, float fixedDeltaTime) override;
    void OnObjectDestroyed(Engine& engine, Object& target) override;

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    // A world axis-aligned box as plain corners.
    struct Box {
        float low[3];
        float high[3];

        bool Overlaps(const Box& other) const {
            return low[0] <= other.high[0] && high[0] >= other.low[0] && low[1] <= other.high[1] &&
                   high[1] >= other.low[1] && low[2] <= other.high[2] && high[2] >= other.low[2];
        }
    };
    // What a step knows of one registered collider, kept from step to step at the collider's
    // index. It is placed again only when its transform reports a change (the world watches the
    // transforms of registered colliders), its shape changes or bodies come or go, so a step
    // reads no collider or transform that did not change. The layer, the trigger flag and the
    // collider's life are read when a pair is tested. Its box lives apart, in m_boxes and in its
    // sweep entry, so that the passes over every collider read only boxes.
    // What a change notice reads and writes comes first, within 16 bytes, so that a notice
    // touches one line of the proxy.
    struct Proxy {
        const Transform* transform = nullptr;
        std::uint32_t movedSlot = kNone; // its entry in m_moved while it waits to be placed
        bool placed = false;             // shape and box up to date
        // The only registered collider of its object: its transform's watch key is this index.
        // A transform with several is handled by looking at its object's components.
        bool sole = true;
        std::uint32_t sweepSlot = kNone; // its entry in m_sweep
        std::uint32_t worldStamp = 0;
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        Rigidbody* body = nullptr;
        std::uint64_t id = 0;
        std::uint64_t order = 0;
        std::uint64_t bodiesVersion = 0;
        CollisionShape shape;
    };
    // One collider in the sweep order: the box's low end along the sweep axis, then the proxy
    // index (kNone for the entry of a collider gone since the last clean-up), and the box, so
    // that the sweep reads one array front to back.
    struct SweepEntry {
        float key;
        std::uint32_t index;
        Box box;
        bool operator<(const SweepEntry& other) const {
            return key != other.key ? key < other.key : index < other.index;
        }
    };
    // A touching pair, by registration ids (low id first); orders give the delivery order.
    struct Pair {
        std::uint64_t low, high;
        std::uint64_t lowOrder, highOrder;
        bool operator<(const Pair& other) const {
            return low != other.low ? low < other.low : high < other.high;
        }
        bool operator==(const Pair& other) const { return low == other.low && high == other.high; }
    };
    enum class Report : std::uint8_t { Enter, Stay, Exit };

    void MoveBodies(float deltaTime);
    // Brings every proxy up to date for this step: the ones waiting in m_moved, or every one
    // when bodies came or went.
    void UpdateProxies();
    void Place(std::uint32_t index);
    void MarkMovedAt(std::uint32_t index);
    // The sweep order along the axis, kept between steps and insertion-sorted (it changes little
    // from one step to the next); rebuilt when many colliders came at once or the axis changed.
    void SortSweep(glm::length_t axis);
    void SetSweepSlot(std::size_t slot) {
        if (const std::uint32_t index = m_sweep[slot].index; index != kNone)
            m_proxies[index].sweepSlot = static_cast<std::uint32_t>(slot);
    }
    void FindPairs(std::vector<Pair>& found);
    // The axis along which the box centres spread most.
    glm::length_t SpreadAxis() const;
    void SweepPairs(glm::length_t axis, std::vector<Pair>& found);
    void TestPair(const Proxy& first, const Proxy& second, std::vector<Pair>& found);
    void Deliver(const std::vector<Pair>& pairs, Report report);
    Rigidbody* BodyOf(const Collider& collider) const;
    void DeliverTo(Collider& receiver, Collider& other, std::uint64_t receiverId, std::uint64_t otherId,
                   Report report);

    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    float m_groundHeight = 0.0f;
    std::function<float(const Vector3&)> m_groundFunction;
    BroadPhase m_broadPhase = BroadPhase::SweepAndPrune;
    std::array<std::uint32_t, kLayerCount> m_layerMasks;
    std::array<std::string, kLayerCount> m_layerNames;

    std::vector<Collider*> m_colliders;
    std::unordered_map<std::uint64_t, Collider*, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                       object_heap::Allocator<std::pair<const std::uint64_t, Collider*>>>
        m_live;
    std::uint64_t m_nextRegistrationId = 1;
    std::vector<Rigidbody*> m_bodies;

    std::vector<Proxy> m_proxies; // at each collider's index in m_colliders
    std::vector<Box> m_boxes;     // the same indices
    // Indices of the proxies to place at the next step (kNone: one that left meanwhile).
    std::vector<std::uint32_t> m_moved;
    std::uint64_t m_bodiesVersion = 1;
    std::uint64_t m_placedBodiesVersion = 0; // bodies as of the last step's placements
    std::vector<SweepEntry> m_sweep;
    bool m_sweepValid = false;
    glm::length_t m_sweepAxis = 0;
    // Colliders appended to the sweep order since the last sort, and entries of removed ones
    // still in it. Past kMaxSweepEdits of either the order is rebuilt or cleaned up.
    std::size_t m_sweepAdds = 0;
    std::size_t m_sweepDead = 0;
    static constexpr std::size_t kMaxSweepEdits = 32;
    // Steps since the sweep axis was chosen; it is chosen again every kAxisSteps steps.
    std::uint32_t m_axisAge = 0;
    static constexpr std::uint32_t kAxisSteps = 16;
    std::vector<Pair> m_contacts;
    std::vector<Pair> m_found;
    // Storage reused by every step.
    std::vector<Pair> m_entered, m_stayed, m_exited;
    std::vector<const Pair*> m_ordered;
    std::vector<Component*> m_recipients;
    std::size_t m_narrowTests = 0;
    bool m_delivering = false;
};

} // namespace engine
