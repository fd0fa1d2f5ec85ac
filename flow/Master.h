#pragma once
// Master: the persistent root of play. When created it sets 60 frames per second, survives scene
// loads and opens the player data store; before its first frame it makes the run phase
// controller from its stored template, keeps it as its child at (0, 0, 0) and starts it with the
// default remote values. It makes one controller per process. Owned by the boot scene's object,
// kept across loads; main thread only.

#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "net/FirebaseRemoteConfigService.h"

namespace flow {

class PhaserObj;

class Master final : public engine::ComponentOf<Master> {
public:
    static constexpr const char* kPhaserTemplatePath = "Prefabs/Phaser";

    Master() = default;
    Master(const Master&) = default;

    // Set in content: the default remote values handed to the controller.
    std::shared_ptr<const net::RemoteConfigSettings> _defaultRemoteSettings;
    // What the composition gives the controller before Init (its connection probe, its advert
    // settings), set on the engine before the boot scene loads.
    static void SetPhaserConfiguration(engine::Engine& engine, std::function<void(PhaserObj&)> configure);

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

    PhaserObj* Phaser() const;

private:
    engine::Handle<PhaserObj> m_phaser;
};

} // namespace flow
