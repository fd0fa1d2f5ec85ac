#pragma once
// StateHash: a digest of the game's state after each frame, to tell whether two plays of a level
// went the same way frame by frame (in one process, in two, or in two builds). Each Frame call
// digests the world position and active flag of every object in the loaded scenes in scene order
// (the leader, the runners behind it, the track's objects), the number of objects, the leader's
// position and gate power, the money, level money and tickets, and the kinds of the game-stream
// events dispatched since the previous call, in their order. Floats are digested by their bits,
// so equal digests mean bit-equal states. It listens to the game stream while it lives. Main
// thread only; the engine must outlive it.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/events/EventDispatcher.h"

namespace engine {
class Engine;
} // namespace engine

namespace startup {

class StateHash {
public:
    explicit StateHash(engine::Engine& engine);
    StateHash(const StateHash&) = delete;
    StateHash& operator=(const StateHash&) = delete;
    ~StateHash();

    // The digest of the state now and of the events since the previous call.
    std::uint64_t Frame();

private:
    void OnEvent(const Selvane::BaseEvent& e);

    engine::Engine& m_engine;
    Selvane::EventCallback m_listener;
    std::uint64_t m_events;
};

// The sample level played on the seed for the given number of frames (the run started as the
// playable world starts it, steered by the autopilot's steering), with the state digest of every
// frame in order.
std::vector<std::uint64_t> PlaySampleLevelHashes(std::uint64_t seed, std::size_t frames);

// Writes the digests, one 16-digit hexadecimal number a line; raises engine::FileError when the
// file cannot be written.
void WriteHashes(const std::filesystem::path& file, const std::vector<std::uint64_t>& hashes);

// The first index where the two lists differ (the shorter list's end when one is a prefix of the
// other), or -1 when they are equal.
std::int64_t FirstDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b);

} // namespace startup
