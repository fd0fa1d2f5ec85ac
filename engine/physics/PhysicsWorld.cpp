#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

void CheckLayer(std::int32_t layer) {
    if (layer < 0 || layer >= PhysicsWorld::kLayerCount)
        throw std::out_of_range("Layer numbers must be between 0 and 31; got " + std::to_string(layer));
}

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : m_engine(engine) {
    m_layerMasks.fill(0xffffffffu);
    m_layerNames[0] = "Default";
    m_layerNames[1] = "TransparentFX";
    m_layerNames[2] = "Ignore Raycast";
    m_layerNames[4] = "Water";
    m_layerNames[5] = "UI";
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
    collider.m_worldIndex = m_colliders.size();
    m_colliders.push_back(&collider);
    Proxy& proxy = m_proxies.emplace_back();
    proxy.collider = &collider;
    proxy.id = collider.m_registrationId;
    proxy.order = collider.m_creationOrder;
    proxy.object = &collider.gameObject();
    collider.transform().SetWatcher(this);
    SweepAdded(static_cast<std::uint32_t>(m_proxies.size() - 1));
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
    if (index < m_colliders.size() && m_colliders[index] == &collider) {
        m_colliders[index] = m_colliders.back();
        m_colliders[index]->m_worldIndex = index;
        m_colliders.pop_back();
        m_proxies[index] = m_proxies.back();
        m_proxies.pop_back();
        SweepRemoved(static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(m_proxies.size()));
    }
}

void PhysicsWorld::SweepAdded(std::uint32_t index) {
    if (!m_sweepValid)
        return;
    if (++m_sweepEdits > kMaxSweepEdits) {
        m_sweepValid = false;
        return;
    }
    // Its bound is read at the next sort, which moves it to its place.
    m_sweepOrder.emplace_back(0.0f, index);
}

void PhysicsWorld::SweepRemoved(std::uint32_t index, std::uint32_t last) {
    if (!m_sweepValid)
        return;
    if (++m_sweepEdits > kMaxSweepEdits) {
        m_sweepValid = false;
        return;
    }
    // The proxy at `index` is gone and the one that was at `last` took its place: one pass drops
    // the first's entry and renames the second's, keeping the order of the rest.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_sweepOrder.size(); ++i) {
        auto entry = m_sweepOrder[i];
        if (entry.second == index)
            continue;
        if (entry.second == last)
            entry.second = index;
        m_sweepOrder[kept++] = entry;
    }
    m_sweepOrder.resize(kept);
}

void PhysicsWorld::MarkMoved(const Collider& collider) {
    const std::size_t index = collider.m_worldIndex;
    if (collider.m_registrationId != 0 && index < m_proxies.size() && m_proxies[index].collider == &collider)
        m_proxies[index].placed = false;
}

void PhysicsWorld::OnWorldChanged(const Transform& transform) {
    for (const auto& component : transform.gameObject().Components())
        if (const Collider* collider = component->AsCollider())
            MarkMoved(*collider);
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

void PhysicsWorld::Place(Proxy& proxy) {
    Collider& collider = *proxy.collider;
    proxy.shape = collider.WorldShape();
    const Bounds bounds = proxy.shape.WorldBounds();
    const Vector3 low = bounds.min(), high = bounds.max();
    for (glm::length_t axis = 0; axis < 3; ++axis) {
        proxy.low[axis] = low[axis];
        proxy.high[axis] = high[axis];
    }
    // Read after the shape: computing it brought the transform's world values up to date.
    proxy.worldStamp = collider.transform().worldStamp();
    // The nearest body up the chain (the first registered one of an object), as the reports use.
    proxy.body = nullptr;
    if (!m_bodies.empty())
        for (const GameObject* at = proxy.object; at && !proxy.body; at = at->parent())
            for (Rigidbody* body : m_bodies)
                if (body->IsAlive() && &body->gameObject() == at) {
                    proxy.body = body;
                    break;
                }
    proxy.bodiesVersion = m_bodiesVersion;
    proxy.placed = true;
}

void PhysicsWorld::UpdateProxies() {
    for (Proxy& proxy : m_proxies)
        if (!proxy.placed || proxy.bodiesVersion != m_bodiesVersion)
            Place(proxy);
}

void PhysicsWorld::TestPair(const Proxy& first, const Proxy& second, std::vector<Pair>& found) {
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
    if (first.object == second.object || (first.body && first.body == second.body))
        return;
    ++m_narrowTests;
    if (!ShapesOverlap(first.shape, second.shape))
        return;
    const bool firstLow = first.id < second.id;
    const Proxy& low = firstLow ? first : second;
    const Proxy& high = firstLow ? second : first;
    found.push_back(Pair{low.id, high.id, low.order, high.order});
}

void PhysicsWorld::SortSweep(glm::length_t axis) {
    const std::size_t count = m_proxies.size();
    m_sweepEdits = 0;
    if (!m_sweepValid || axis != m_sweepAxis || m_sweepOrder.size() != count) {
        m_sweepOrder.clear();
        for (std::size_t i = 0; i < count; ++i)
            m_sweepOrder.emplace_back(m_proxies[i].low[axis], static_cast<std::uint32_t>(i));
        std::sort(m_sweepOrder.begin(), m_sweepOrder.end());
        m_sweepValid = true;
        m_sweepAxis = axis;
        return;
    }
    for (auto& entry : m_sweepOrder)
        entry.first = m_proxies[entry.second].low[axis];
    // Insertion sort: linear for the few moves of one step.
    for (std::size_t i = 1; i < count; ++i) {
        const auto entry = m_sweepOrder[i];
        std::size_t k = i;
        while (k > 0 && entry < m_sweepOrder[k - 1]) {
            m_sweepOrder[k] = m_sweepOrder[k - 1];
            --k;
        }
        m_sweepOrder[k] = entry;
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
                if (m_proxies[i].Overlaps(m_proxies[k]))
                    TestPair(m_proxies[i], m_proxies[k], found);
        return;
    }

    // Sweep along the axis on which the box centres spread most.
    float sum[3] = {0.0f, 0.0f, 0.0f}, sumSquares[3] = {0.0f, 0.0f, 0.0f};
    for (const Proxy& proxy : m_proxies) {
        for (int axis = 0; axis < 3; ++axis) {
            const float centre = (proxy.low[axis] + proxy.high[axis]) * 0.5f;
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

    SortSweep(axis);
    for (std::size_t i = 0; i < count; ++i) {
        const Proxy& first = m_proxies[m_sweepOrder[i].second];
        const float reach = first.high[axis];
        for (std::size_t k = i + 1; k < count && m_sweepOrder[k].first <= reach; ++k) {
            const Proxy& second = m_proxies[m_sweepOrder[k].second];
            if (first.Overlaps(second))
                TestPair(first, second, found);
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
        if (m_live.contains(firstId) && m_live.contains(secondId))
            DeliverTo(second, first, secondId, firstId, report);
    }
}

void PhysicsWorld::DeliverTo(Collider& receiver, Collider& other, std::uint64_t receiverId,
                             std::uint64_t otherId, Report report) {
    // Snapshot of the receiving components: the collider's object, then its body's object. The
    // storage is the world's (deliveries do not nest: a report cannot run a step).
    std::vector<Component*>& recipients = m_recipients;
    recipients.clear();
    GameObject& object = receiver.gameObject();
    for (const auto& component : object.Components())
        recipients.push_back(component.get());
    if (!m_bodies.empty())
        if (Rigidbody* body = BodyOf(receiver); body && &body->gameObject() != &object)
            for (const auto& component : body->gameObject().Components())
                recipients.push_back(component.get());

    for (Component* component : recipients) {
        if (!m_live.contains(receiverId) || !m_live.contains(otherId))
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
