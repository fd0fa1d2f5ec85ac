/*
 * Folds the state of a running game into one 64-bit number per frame, and gathers, writes and
 * compares such numbers. OnEvent folds stream events into a running hash as they arrive; Frame
 * walks the loaded scenes, adds the leader and money values, mixes that event hash in and restarts
 * it. PlaySampleLevelHashes repeats steer, step and digest on an engine of its own, and its list
 * can go to WriteHashes or, beside a second list, to FirstDifference.
 */
#include "startup/StateHash.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>

#include "core/events/GameStream.h"
#include "data/economy/FinanceManager.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/storage/File.h"
#include "run/hero/RunnerHero.h"
#include "run/leader/LeaderHero.h"
#include "startup/AutopilotSteering.h"
#include "startup/PlayableWorld.h"

namespace startup {
namespace {

// 64-bit FNV-1a.
constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

// Takes the value lowest byte first by shifting, so the result does not depend on the machine's
// byte order: 0x0102 goes in as 02, 01 and six zero bytes.
void Mix(std::uint64_t& hash, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xffu;
        hash *= kPrime;
    }
}

// 0.0f and -0.0f compare equal but differ in their sign bit, so they digest differently.
void MixFloat(std::uint64_t& hash, float value) {
    Mix(hash, std::bit_cast<std::uint32_t>(value));
}

void MixVector(std::uint64_t& hash, const engine::Vector3& v) {
    MixFloat(hash, v.x);
    MixFloat(hash, v.y);
    MixFloat(hash, v.z);
}

// Digests a parent before its children, depth first; the hash and the count run on through the
// whole recursion, so sibling order matters.
void MixObject(std::uint64_t& hash, std::uint64_t& count, const engine::Transform& transform) {
    ++count;
    Mix(hash, transform.gameObject().activeInHierarchy() ? 1u : 0u);
    MixVector(hash, transform.position());
    for (std::size_t i = 0; i < transform.childCount(); ++i)
        MixObject(hash, count, transform.GetChild(i));
}

} // namespace

StateHash::StateHash(engine::Engine& engine) : m_engine(engine), m_events(kOffset) {
    // Kept as a member because the destructor needs the same callback to unregister it.
    m_listener = Selvane::EventCallback::Bind(this, &StateHash::OnEvent);
    Selvane::GameStream<Selvane::StreamEventType>::AddGlobalListener(m_listener);
}

StateHash::~StateHash() {
    Selvane::GameStream<Selvane::StreamEventType>::RemoveGlobalListener(m_listener);
}

void StateHash::OnEvent(const Selvane::BaseEvent& e) {
    Mix(m_events, e.Type().TypeId());
    Mix(m_events, static_cast<std::uint64_t>(e.Type().Value()));
}

std::uint64_t StateHash::Frame() {
    std::uint64_t hash = kOffset;
    std::uint64_t count = 0;
    for (const auto& scene : m_engine.LoadedScenes())
        for (const auto& root : scene->Roots())
            MixObject(hash, count, root->transform());
    Mix(hash, count);
    if (const auto* leader = m_engine.FindFirstObjectByType<run::LeaderHero>()) {
        MixVector(hash, leader->Position());
        Mix(hash, static_cast<std::uint64_t>(leader->PowerAgainstGate()));
    }
    // Looked up, never made: a digest must not add the manager to a game that has none yet.
    if (const auto* finance = m_engine.FindFirstObjectByType<DudirIvazidazi::Managers::FinanceManager>()) {
        Mix(hash, static_cast<std::uint64_t>(finance->CurrentMoney()));
        Mix(hash, static_cast<std::uint64_t>(finance->CurrentLevelMoney()));
        Mix(hash, static_cast<std::uint64_t>(finance->CurrentTickets()));
    }
    Mix(hash, m_events);
    // The next call starts from a fresh event hash; a frame without events mixes in kOffset
    // itself.
    m_events = kOffset;
    return hash;
}

std::vector<std::uint64_t> PlaySampleLevelHashes(std::uint64_t seed, std::size_t frames) {
    engine::Engine engine;
    // Seeded before the world is built, so random draws made from this generator during the
    // building follow the seed too.
    engine.random().Seed(seed);
    PlayableWorld world(engine, {});
    // Listens before StartRun, so events raised there count towards the first frame's digest.
    StateHash hash(engine);
    std::vector<std::uint64_t> hashes;
    hashes.reserve(frames);
    world.StartRun();
    AutopilotSteering steering(engine, *world.Hero(), world.Level());
    for (std::size_t frame = 0; frame < frames; ++frame) {
        steering.Steer();
        engine.Step(PlayableWorld::kFrame);
        hashes.push_back(hash.Frame());
    }
    return hashes;
}

void WriteHashes(const std::filesystem::path& file, const std::vector<std::uint64_t>& hashes) {
    std::string text;
    // Sixteen digits and a newline for each digest.
    text.reserve(hashes.size() * 17);
    char line[32];
    for (const std::uint64_t hash : hashes) {
        std::snprintf(line, sizeof(line), "%016llx\n", static_cast<unsigned long long>(hash));
        text += line;
    }
    engine::File::WriteAllText(file, text);
}

std::int64_t FirstDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return static_cast<std::int64_t>(i);
    // {1, 2, 3} against {1, 2} agree on the common two entries, so the result is 2.
    return a.size() == b.size() ? -1 : static_cast<std::int64_t>(common);
}

} // namespace startup
