#pragma once
// GameSession: the game booted as the executable boots it, for the runner, the scenarios and the
// benchmarks: the content registered, the profile's keys present, the first scene loaded (the
// boot object makes the services, the start-up object the run controller, which checks the
// connection and starts the level sequence). The connectivity check asks the backend's own
// address when a backend is given, else the configured address, else the connectivity endpoint
// stand-in the session runs on loopback. Frames are stepped by the caller. Finders reach the live
// objects a player would see. The engine outlives the session; main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/loop/AwaitPacing.h"

namespace engine {
class Engine;
}
namespace flow {
class PhaserObj;
class SceneCtrl;
struct ConnectionCheckTarget;
} // namespace flow
namespace platform {
class ConnectivityEndpoint;
}

namespace startup {

class GameSession {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    struct Options {
        // Writes development profile keys into the data folder when none are there (tests and
        // benchmarks; the runner relies on scripts/setup).
        bool writeDevelopmentKeys = false;
        // Called on the run controller before it starts (its probe, its advert settings).
        std::function<void(flow::PhaserObj&)> configurePhaser;
        // Season mode from the start (through the auth scene); otherwise normal mode, also for a
        // player an earlier run left in season mode.
        bool season = false;
        // The REST client's backend address; empty: no backend (calls fail with their failure).
        // With one, the connectivity check asks the backend's connectivity path, with the
        // backend settings' authority and client certificate.
        std::string backendUrl;
        // Without a backend: the address the connectivity check asks; empty: the platform
        // settings' connectivityCheckUrl, and without that the session's endpoint stand-in.
        std::string connectivityUrl;
        // The device's Google account the stand-in sign-in offers (season mode); empty: none.
        std::string googleAccount;
        // The remote values the remote-configuration stand-in publishes, in place of the
        // content's (tests); empty: the content's. Applied after the content is registered,
        // which points the stand-in at the content's own file.
        std::filesystem::path publishedRemoteValues;
    };

    GameSession(engine::Engine& engine, Options options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& Engine() const { return m_engine; }
    // Frames of kFrame, as fast as they can run, but at real time while outside work has been
    // awaited for long (engine::AwaitPacing), as the runner steps them.
    void Step(std::uint32_t frames = 1);
    // Steps until the predicate holds; false when maxFrames ran out.
    bool StepUntil(const std::function<bool()>& predicate, std::uint32_t maxFrames);
    // Quits as the player would, at whatever frame the game is: the quit hooks and the saves at
    // quit run in one more frame. Nothing happens when the game has quit already.
    void Quit();

    flow::PhaserObj* Phaser() const;
    // The game scene's controller while a level scene is loaded.
    flow::SceneCtrl* Scene() const;
    // The name of the active scene.
    std::string ActiveScene() const;
    // The connectivity endpoint stand-in the check asks, when the session runs one.
    platform::ConnectivityEndpoint* Connectivity() const { return m_connectivity.get(); }
    // What the connectivity check asks.
    const flow::ConnectionCheckTarget& ConnectionTarget() const { return *m_target; }

private:
    void StepOne();

    engine::Engine& m_engine;
    engine::AwaitPacing m_pacing;
    std::unique_ptr<platform::ConnectivityEndpoint> m_connectivity;
    std::shared_ptr<flow::ConnectionCheckTarget> m_target;
};

// Development profile keys in the data folder, when the folder has none.
void WriteDevelopmentProfileKeys(engine::Engine& engine);

// For a run whose frames are not paced to the real clock: the engine's wall clock becomes one at
// the game's pace (engine::GameTimeWallClock), so the server clock, the hosted stand-ins and the
// backend stand-in see the game's time pass as the game does (a 20-minute refill comes after 20
// minutes of game time). It starts from the system's now, or from where an earlier run's game
// clock stopped when that is later (SaveGameTimeClock), so the time never runs back from one run
// to the next. Call it before the session boots. Returns that clock in milliseconds since 1970,
// safe to read from any thread while the engine lives and keeps that clock (the backend
// stand-in's clock).
std::function<std::int64_t()> UseGameTimeClock(engine::Engine& engine);
// Keeps the engine's clock in "<data folder>/game_clock.txt" for the next run's game clock; at the
// end of a run, never in a frame. A file that cannot be written is warned about.
void SaveGameTimeClock(engine::Engine& engine);

} // namespace startup
