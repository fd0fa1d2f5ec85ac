#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Prefetch.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The size of the largest collider, so that fetching a collider ahead brings all of its fields.
constexpr std::size_t kColliderBytes = std::max({sizeof(BoxCollider), sizeof(CapsuleCollider), sizeof(SphereCollider)});

void CheckLayer(std::int32_t layer) {
    if (layer < 0 || layer >= PhysicsWorld::kLayerCount)
        throw std::out_of_range("Layer numbers must be between 0 and 31; got " + std::to_string(layer));
}

} // namespace

PhysicsWorld::PhysicsWorld(Engine& /*engine*/) {
    m_layerMasks.fill(0xffffffffu);
    m_layerNames[0] = "Default";
    m_layerNames[1] = "TransparentFX";
    m_layerNames[2] = "Ignore Raycast";
    m_layerNames[4] = "Water";
    m_layerNames[5] = "UI";
    // The pair lists of a step keep their storage; a small start spares the first steps' growth.
    for (auto* pairs : {&m_contacts, &m_found, &m_entered, &m_stayed, &m_exited})
        pairs->reserve(64);
    m_ordered.reserve(64);
    m_recipients.reserve(64);
}

// The engine tears its scenes down before its systems, so every collider and body has
// unregistered by now.
PhysicsWorld::~PhysicsWorld() = default;

float PhysicsWorld::GroundHeightAt(const Vector3& position) const {
    return m_groundFunction ? m_groundFunction(position) : m_groundHeight;
}

// --- Layers ------------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(std::int32_t layer1, std::int32_t layer2, bool ignore) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    const std::uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    auto& mask1 = m_layerMasks[static_cast<std::size_t>(layer1)];
    auto& mask2 = m_layerMasks[static_cast<std::size_t>(layer2)];
    if (ignore) {
        mask1 &= ~bit2;
        mask2 &= ~bit1;
    } else {
        mask1 |= bit2;
        mask2 |= bit1;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(std::int32_t layer1, std::int32_t layer2) const {
    CheckLayer(layer1);
    CheckLayer(layer2);
    return (m_layerMasks[static_cast<std::size_t>(layer1)] & (1u << layer2)) == 0;
}

std::uint32_t PhysicsWorld::CollisionMask(std::int32_t layer) const {
    CheckLayer(layer);
    return m_layerMasks[static_cast<std::size_t>(layer)];
}

void PhysicsWorld::SetLayerName(std::int32_t layer, std::string name) {
    CheckLayer(layer);
    if (!name.empty()) {
        const std::int32_t existing = NameToLayer(name);
        if (existing >= 0 && existing != layer) {
            Log::Error("Layer name \"" + name + "\" is already used by layer " + std::to_string(existing));
            return;
        }
    }
    m_layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

std::int32_t PhysicsWorld::NameToLayer(std::string_view name) const {
    if (name.empty())
        return -1;
    for (std::size_t i = 0; i < m_layerNames.size(); ++i)
        if (m_layerNames[i] == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::string PhysicsWorld::LayerToName(std::int32_t layer) const {
    if (layer < 0 || layer >= kLayerCount)
        return {};
    return m_layerNames[static_cast<std::size_t>(layer)];
}

// --- Registration ------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.m_registrationId != 0)
        return;
    collider.m_registrationId = m_nextRegistrationId++;
    const auto index = static_cast<std::uint32_t>(m_colliders.size());
    collider.m_worldIndex = index;
    m_colliders.push_back(&collider);
    Transform& place = collider.transform();
    Proxy& proxy = m_proxies.emplace_back();
    m_boxes.emplace_back();
    proxy.collider = &collider;
    proxy.transform = &place;
    proxy.id = collider.m_registrationId;
    proxy.order = collider.m_creationOrder;
    proxy.object = &collider.gameObject();
    // The watch key names this proxy, unless the object has other registered colliders: then
    // all of them are looked up through the object's components.
    for (const auto& component : proxy.object->Components()) {
        const Collider* other = component->AsCollider();
        if (!other || other == &collider || other->m_registrationId == 0)
            continue;
        if (other->m_worldIndex < index && m_proxies[other->m_worldIndex].collider == other) {
            m_proxies[other->m_worldIndex].sole = false;
            m_proxies[index].sole = false;
        }
    }
    place.SetWatcher(this);
    place.SetWatchKey(index);
    MarkMovedAt(index); // placed at the next step
    if (m_sweepValid) {
        if (++m_sweepAdds > kMaxSweepEdits) {
            m_sweepValid = false;
        } else {
            // The sort at the next step moves it to its place; placing it sets its box and key.
            proxy.sweepSlot = static_cast<std::uint32_t>(m_sweep.size());
            m_sweep.push_back(SweepEntry{0.0f, index, Box{}});
        }
    }
    m_live.emplace(collider.m_registrationId, &collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.m_registrationId == 0)
        return;
    // Pairs with this registration are dropped at the next step without an exit report: the id
    // is never used again.
    m_live.erase(collider.m_registrationId);
    collider.m_registrationId = 0;
    const std::size_t index = collider.m_worldIndex;
    if (index >= m_colliders.size() || m_colliders[index] != &collider)
        return;
    const Proxy& gone = m_proxies[index];
    if (gone.movedSlot != kNone)
        m_moved[gone.movedSlot] = kNone;
    if (m_sweepValid && gone.sweepSlot < m_sweep.size() && m_sweep[gone.sweepSlot].index == index) {
        // Left in place, skipped by the sweep, dropped at a later clean-up.
        m_sweep[gone.sweepSlot].index = kNone;
        ++m_sweepDead;
    }
    // The last proxy takes the free index; what refers to it by index follows.
    const std::size_t last = m_colliders.size() - 1;
    if (index != last) {
        m_colliders[index] = m_colliders[last];
        m_colliders[index]->m_worldIndex = index;
        m_proxies[index] = m_proxies[last];
        m_boxes[index] = m_boxes[last];
        const Proxy& moved = m_proxies[index];
        const auto newIndex = static_cast<std::uint32_t>(index);
        if (moved.movedSlot != kNone)
            m_moved[moved.movedSlot] = newIndex;
        if (m_sweepValid && moved.sweepSlot < m_sweep.size() && m_sweep[moved.sweepSlot].index == last)
            m_sweep[moved.sweepSlot].index = newIndex;
        if (moved.transform->watcher() == this && moved.transform->watchKey() == last)
            moved.transform->SetWatchKey(newIndex);
    }
    m_colliders.pop_back();
    m_proxies.pop_back();
    m_boxes.pop_back();
}

void PhysicsWorld::MarkMovedAt(std::uint32_t index) {
    Proxy& proxy = m_proxies[index];
    if (proxy.movedSlot != kNone)
        return; // already waiting
    proxy.placed = false;
    proxy.movedSlot = static_cast<std::uint32_t>(m_moved.size());
    m_moved.push_back(index);
}

void PhysicsWorld::MarkMoved(const Collider& collider) {
    const std::size_t index = collider.m_worldIndex;
    if (collider.m_registrationId != 0 && index < m_proxies.size() && m_proxies[index].collider == &collider)
        MarkMovedAt(static_cast<std::uint32_t>(index));
}

void PhysicsWorld::OnWorldChanged(const Transform& transform) {
    const std::uint32_t key = transform.watchKey();
    if (key < m_proxies.size() && m_proxies[key].transform == &transform && m_proxies[key].sole) {
        MarkMovedAt(key);
        return;
    }
    // Several colliders on the object, or the key is out of date (its collider left): look at the
    // object's components, and keep the key for the next time when one collider is left.
    std::uint32_t found = kNone;
    std::size_t count = 0;
    for (const auto& component : transform.gameObject().Components()) {
        const Collider* collider = component->AsCollider();
        if (!collider || collider->m_registrationId == 0)
            continue;
        const std::size_t index = collider->m_worldIndex;
        if (index < m_proxies.size() && m_proxies[index].collider == collider) {
            MarkMovedAt(static_cast<std::uint32_t>(index));
            found = static_cast<std::uint32_t>(index);
            ++count;
        }
    }
    if (count == 1) {
        transform.SetWatchKey(found);
        m_proxies[found].sole = true;
    } else if (count == 0) {
        // Nothing of this transform is registered any more; a collider that registers watches again.
        const_cast<Transform&>(transform).SetWatcher(nullptr);
    }
}

void PhysicsWorld::RegisterBody(Rigidbody& body) {
    if (body.m_registered)
        return;
    body.m_registered = true;
    m_bodies.push_back(&body);
    ++m_bodiesVersion;
}

void PhysicsWorld::UnregisterBody(Rigidbody& body) {
    if (!body.m_registered)
        return;
    body.m_registered = false;
    std::erase(m_bodies, &body);
    ++m_bodiesVersion;
}

void PhysicsWorld::OnObjectDestroyed(Engine&, Object& target) {
    if (auto* collider = dynamic_cast<Collider*>(&target))
        Unregister(*collider);
    else if (auto* body = dynamic_cast<Rigidbody*>(&target))
        UnregisterBody(*body);
}

std::size_t PhysicsWorld::ContactCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_contacts.begin(), m_contacts.end(), [&](const Pair& pair) {
            return m_live.contains(pair.low) && m_live.contains(pair.high);
        }));
}

bool PhysicsWorld::AreTouching(const Collider& first, const Collider& second) const {
    if (first.m_registrationId == 0 || second.m_registrationId == 0)
        return false;
    Pair key{std::min(first.m_registrationId, second.m_registrationId),
             std::max(first.m_registrationId, second.m_registrationId), 0, 0};
    return std::binary_search(m_contacts.begin(), m_contacts.end(), key);
}

// --- The step ----------------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(Engine&, float fixedDeltaTime) {
    Simulate(fixedDeltaTime);
}

void PhysicsWorld::Simulate(float deltaTime) {
    if (m_delivering) {
        Log::Error("PhysicsWorld::Simulate called from a physics report; ignored.");
        return;
    }
    MoveBodies(deltaTime);
    UpdateProxies();
    m_found.clear();
    // The two lists trade places every step: each keeps the larger storage, so a steady step
    // allocates nothing.
    if (m_found.capacity() < m_contacts.capacity())
        m_found.reserve(m_contacts.capacity());
    FindPairs(m_found);
    std::sort(m_found.begin(), m_found.end());

    // Compare with the pairs of the previous step; pairs of colliders that left are dropped.
    std::vector<Pair>& entered = m_entered;
    std::vector<Pair>& stayed = m_stayed;
    std::vector<Pair>& exited = m_exited;
    entered.clear();
    stayed.clear();
    exited.clear();
    auto isLive = [&](const Pair& pair) { return m_live.contains(pair.low) && m_live.contains(pair.high); };
    std::size_t i = 0, j = 0;
    while (i < m_found.size() || j < m_contacts.size()) {
        if (j == m_contacts.size() || (i < m_found.size() && m_found[i] < m_contacts[j])) {
            entered.push_back(m_found[i++]);
        } else if (i == m_found.size() || m_contacts[j] < m_found[i]) {
            if (isLive(m_contacts[j]))
                exited.push_back(m_contacts[j]);
            ++j;
        } else {
            stayed.push_back(m_found[i]);
            ++i;
            ++j;
        }
    }
    m_contacts.swap(m_found);

    m_delivering = true;
    Deliver(exited, Report::Exit);
    Deliver(entered, Report::Enter);
    Deliver(stayed, Report::Stay);
    m_delivering = false;
}

void PhysicsWorld::MoveBodies(float deltaTime) {
    for (Rigidbody* body : m_bodies) {
        if (!body->IsAlive())
            continue;
        if (body->m_isKinematic) {
            body->m_pendingAcceleration = Vector3(0.0f);
            body->m_grounded = false;
            continue;
        }
        Vector3 velocity = body->m_velocity + body->m_pendingAcceleration * deltaTime;
        if (body->m_useGravity)
            velocity += m_gravity * deltaTime;
        body->m_pendingAcceleration = Vector3(0.0f);
        for (glm::length_t axis = 0; axis < 3; ++axis)
            if (body->m_constraints & (kFreezePositionX << axis))
                velocity[axis] = 0.0f;
        const Vector3 start = body->position();
        Vector3 end = start + velocity * deltaTime;
        body->m_grounded = false;
        if (!(body->m_constraints & kFreezePositionY)) {
            const float ground = GroundHeightAt(end);
            if (end.y <= ground && velocity.y <= 0.0f) {
                end.y = ground;
                velocity.y = 0.0f;
                body->m_grounded = true;
            }
        }
        body->m_velocity = velocity;
        if (end != start)
            body->SetPosition(end);
    }
}

void PhysicsWorld::Place(std::uint32_t index) {
    Proxy& proxy = m_proxies[index];
    Collider& collider = *proxy.collider;
    proxy.shape = collider.ShapeAt(*proxy.transform);
    const Bounds bounds = proxy.shape.WorldBounds();
    const Vector3 low = bounds.min(), high = bounds.max();
    Box& box = m_boxes[index];
    for (glm::length_t axis = 0; axis < 3; ++axis) {
        box.low[axis] = low[axis];
        box.high[axis] = high[axis];
    }
    if (m_sweepValid && proxy.sweepSlot < m_sweep.size() && m_sweep[proxy.sweepSlot].index == index) {
        SweepEntry& entry = m_sweep[proxy.sweepSlot];
        entry.box = box;
        entry.key = box.low[m_sweepAxis];
    }
    // Read after the shape: computing it brought the transform's world values up to date.
    proxy.worldStamp = proxy.transform->worldStamp();
    // The nearest body up the chain (the first registered one of an object), as the reports use.
    // The walk goes up the transforms, which placing the shape has just read (an object and its
    // transform are one to one), rather than through the objects.
    proxy.body = nullptr;
    if (!m_bodies.empty())
        for (const Transform* at = proxy.transform; at && !proxy.body; at = at->parent())
            for (Rigidbody* body : m_bodies)
                if (body->IsAlive() && &body->transform() == at) {
                    proxy.body = body;
                    break;
                }
    proxy.bodiesVersion = m_bodiesVersion;
    proxy.placed = true;
}

void PhysicsWorld::UpdateProxies() {
    if (m_placedBodiesVersion != m_bodiesVersion) {
        // Bodies came or went: every proxy looks for its body again.
        for (std::size_t i = 0; i < m_proxies.size(); ++i) {
            m_proxies[i].movedSlot = kNone;
            Place(static_cast<std::uint32_t>(i));
        }
        m_placedBodiesVersion = m_bodiesVersion;
    } else {
        // In a large level the moved colliders lie far apart in memory: each placement asks for
        // the proxy, collider, transform and the transforms up the chain of later ones ahead of
        // time (each step of the chain once the one below it has arrived), so their loads overlap
        // with the work of this one.
        const std::size_t count = m_moved.size();
        const auto fetchTransform = [](const Transform* transform) {
            if (transform)
                PrefetchLines(transform->PlacementBytes(), transform->PlacementByteCount());
        };
        const auto ahead = [&](std::size_t distance) -> const Proxy* {
            if (distance >= count || m_moved[distance] == kNone)
                return nullptr;
            return &m_proxies[m_moved[distance]];
        };
        for (std::size_t i = 0; i < count; ++i) {
            if (const Proxy* later = ahead(i + 12))
                PrefetchLines(later, sizeof(Proxy));
            if (const Proxy* later = ahead(i + 6)) {
                PrefetchLines(later->collider, kColliderBytes);
                fetchTransform(later->transform);
                // Its box and sweep entry, written when it is placed.
                __builtin_prefetch(&m_boxes[m_moved[i + 6]], 1);
                if (later->sweepSlot < m_sweep.size())
                    __builtin_prefetch(&m_sweep[later->sweepSlot], 1);
            }
            if (const Proxy* later = ahead(i + 3))
                fetchTransform(later->transform->parent());
            if (const Proxy* later = ahead(i + 1))
                if (const Transform* up = later->transform->parent())
                    fetchTransform(up->parent());
            const std::uint32_t index = m_moved[i];
            if (index == kNone)
                continue;
            m_proxies[index].movedSlot = kNone;
            Place(index);
        }
    }
    m_moved.clear();
}

void PhysicsWorld::TestPair(const Proxy& first, const Proxy& second, std::vector<Pair>& found) {
    // What the proxies hold is looked at first: in a large level the colliders and objects of
    // most pairs whose boxes meet lie far apart in memory, and most such pairs part at the shapes.
    if (first.object == second.object || (first.body && first.body == second.body))
        return;
    ++m_narrowTests;
    if (!ShapesOverlap(first.shape, second.shape))
        return;
    const Collider& a = *first.collider;
    const Collider& b = *second.collider;
    if (!a.IsAlive() || !b.IsAlive())
        return;
    if (!a.m_isTrigger && !b.m_isTrigger)
        return;
    // An object on a layer number outside 0..31 meets nothing.
    const std::int32_t layerA = first.object->layer(), layerB = second.object->layer();
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount)
        return;
    if ((m_layerMasks[static_cast<std::size_t>(layerA)] & (1u << layerB)) == 0 ||
        (m_layerMasks[static_cast<std::size_t>(layerB)] & (1u << layerA)) == 0)
        return;
    const bool firstLow = first.id < second.id;
    const Proxy& low = firstLow ? first : second;
    const Proxy& high = firstLow ? second : first;
    found.push_back(Pair{low.id, high.id, low.order, high.order});
}

void PhysicsWorld::SortSweep(glm::length_t axis) {
    const std::size_t count = m_proxies.size();
    if (!m_sweepValid || axis != m_sweepAxis || m_sweep.size() - m_sweepDead != count) {
        m_sweep.clear();
        for (std::size_t i = 0; i < count; ++i)
            m_sweep.push_back(SweepEntry{m_boxes[i].low[axis], static_cast<std::uint32_t>(i), m_boxes[i]});
        std::sort(m_sweep.begin(), m_sweep.end());
        for (std::size_t slot = 0; slot < count; ++slot)
            SetSweepSlot(slot);
        m_sweepValid = true;
        m_sweepAxis = axis;
        m_sweepAdds = 0;
        m_sweepDead = 0;
        return;
    }
    m_sweepAdds = 0;
    if (m_sweepDead > kMaxSweepEdits) {
        // Drop the entries of removed colliders, keeping the order of the rest.
        std::size_t kept = 0;
        for (std::size_t slot = 0; slot < m_sweep.size(); ++slot) {
            if (m_sweep[slot].index == kNone)
                continue;
            m_sweep[kept] = m_sweep[slot];
            SetSweepSlot(kept++);
        }
        m_sweep.resize(kept);
        m_sweepDead = 0;
    }
    // The keys are up to date (placing a collider sets its entry). Insertion sort: linear for the
    // few moves of one step.
    const std::size_t size = m_sweep.size();
    for (std::size_t i = 1; i < size; ++i) {
        if (!(m_sweep[i] < m_sweep[i - 1]))
            continue;
        const SweepEntry entry = m_sweep[i];
        std::size_t k = i;
        do {
            m_sweep[k] = m_sweep[k - 1];
            SetSweepSlot(k);
            --k;
        } while (k > 0 && entry < m_sweep[k - 1]);
        m_sweep[k] = entry;
        SetSweepSlot(k);
    }
}

void PhysicsWorld::FindPairs(std::vector<Pair>& found) {
    m_narrowTests = 0;
    const std::size_t count = m_proxies.size();
    if (count < 2)
        return;
    if (m_broadPhase == BroadPhase::BruteForce) {
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t k = i + 1; k < count; ++k)
                if (m_boxes[i].Overlaps(m_boxes[k]))
                    TestPair(m_proxies[i], m_proxies[k], found);
        return;
    }

    // Sweep along the axis on which the box centres spread most, looked for again every few steps
    // (the axis only decides how many boxes the sweep compares, not which pairs it finds).
    glm::length_t axis = m_sweepAxis;
    if (!m_sweepValid || ++m_axisAge >= kAxisSteps) {
        axis = SpreadAxis();
        m_axisAge = 0;
    }
    SortSweep(axis);
    SweepPairs(axis, found);
}

glm::length_t PhysicsWorld::SpreadAxis() const {
    const std::size_t count = m_boxes.size();
    float sum[3] = {0.0f, 0.0f, 0.0f}, sumSquares[3] = {0.0f, 0.0f, 0.0f};
    for (const Box& box : m_boxes) {
        for (int axis = 0; axis < 3; ++axis) {
            const float centre = (box.low[axis] + box.high[axis]) * 0.5f;
            sum[axis] += centre;
            sumSquares[axis] += centre * centre;
        }
    }
    const float n = static_cast<float>(count);
    float variance[3];
    for (int axis = 0; axis < 3; ++axis)
        variance[axis] = sumSquares[axis] / n - (sum[axis] / n) * (sum[axis] / n);
    glm::length_t axis = 0;
    if (variance[1] > variance[axis])
        axis = 1;
    if (variance[2] > variance[axis])
        axis = 2;
    return axis;
}

void PhysicsWorld::SweepPairs(glm::length_t axis, std::vector<Pair>& found) {
    const std::size_t size = m_sweep.size();
    for (std::size_t i = 0; i < size; ++i) {
        const SweepEntry& first = m_sweep[i];
        if (first.index == kNone)
            continue;
        const float reach = first.box.high[axis];
        for (std::size_t k = i + 1; k < size && m_sweep[k].key <= reach; ++k) {
            const SweepEntry& second = m_sweep[k];
            if (second.index != kNone && first.box.Overlaps(second.box))
                TestPair(m_proxies[first.index], m_proxies[second.index], found);
        }
    }
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
    // The body found when the proxy was placed, unless bodies came or went or the collider's
    // object moved (perhaps to another parent) since.
    const std::size_t index = collider.m_worldIndex;
    if (index < m_proxies.size()) {
        const Proxy& proxy = m_proxies[index];
        if (proxy.collider == &collider && proxy.placed && proxy.bodiesVersion == m_bodiesVersion &&
            proxy.worldStamp == collider.transform().worldStamp())
            return proxy.body;
    }
    return collider.attachedRigidbody();
}

void PhysicsWorld::Deliver(const std::vector<Pair>& pairs, Report report) {
    if (pairs.empty())
        return;
    std::vector<const Pair*>& ordered = m_ordered;
    ordered.clear();
    for (const Pair& pair : pairs)
        ordered.push_back(&pair);
    auto key = [](const Pair* pair) {
        return std::pair(std::min(pair->lowOrder, pair->highOrder),
                         std::max(pair->lowOrder, pair->highOrder));
    };
    std::sort(ordered.begin(), ordered.end(), [&](const Pair* a, const Pair* b) { return key(a) < key(b); });

    for (const Pair* pair : ordered) {
        auto low = m_live.find(pair->low);
        auto high = m_live.find(pair->high);
        if (low == m_live.end() || high == m_live.end())
            continue;
        Collider* lowCollider = low->second;
        Collider* highCollider = high->second;
        // The earlier-created collider's side hears first.
        const bool lowFirst = pair->lowOrder <= pair->highOrder;
        Collider& first = lowFirst ? *lowCollider : *highCollider;
        Collider& second = lowFirst ? *highCollider : *lowCollider;
        const std::uint64_t firstId = lowFirst ? pair->low : pair->high;
        const std::uint64_t secondId = lowFirst ? pair->high : pair->low;
        DeliverTo(first, second, firstId, secondId, report);
        // A collider that left meanwhile has another registration id (0) from then on; its
        // memory lasts until the frame's end, as the colliders found above were live.
        if (first.m_registrationId == firstId && second.m_registrationId == secondId)
            DeliverTo(second, first, secondId, firstId, report);
    }
}

void PhysicsWorld::DeliverTo(Collider& receiver, Collider& other, std::uint64_t receiverId,
                             std::uint64_t otherId, Report report) {
    // Snapshot of the receiving components: the collider's object, then its body's object. The
    // storage is the world's (deliveries do not nest: a report cannot run a step). A component
    // whose type has none of the report hooks would do nothing with it and is left out.
    std::vector<Component*>& recipients = m_recipients;
    recipients.clear();
    GameObject& object = receiver.gameObject();
    for (const auto& component : object.Components())
        if (component->HearsTriggers())
            recipients.push_back(component.get());
    if (!m_bodies.empty())
        if (Rigidbody* body = BodyOf(receiver); body && &body->gameObject() != &object)
            for (const auto& component : body->gameObject().Components())
                if (component->HearsTriggers())
                    recipients.push_back(component.get());
    if (recipients.empty())
        return;

    for (Component* component : recipients) {
        if (receiver.m_registrationId != receiverId || other.m_registrationId != otherId)
            return;
        if (!component->IsAlive())
            continue;
        try {
            switch (report) {
            case Report::Enter:
                component->OnTriggerEnter(other);
                break;
            case Report::Stay:
                component->OnTriggerStay(other);
                break;
            case Report::Exit:
                component->OnTriggerExit(other);
                break;
            }
        } catch (const std::exception& error) {
            Log::Exception(error, std::string(component->TypeName()) + ".OnTrigger");
        } catch (...) {
            Log::Exception(std::current_exception(), std::string(component->TypeName()) + ".OnTrigger");
        }
    }
}

} // namespace engine
