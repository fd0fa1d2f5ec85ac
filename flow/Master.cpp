/*
 * Brings up the run controller under a root object that outlives scene loads. The composition
 * leaves a callback in an engine-wide system, and Start reads it back from there once the
 * controller has been instantiated, so SetPhaserConfiguration has to be called before Start runs.
 */
#include "flow/Master.h"

#include "catalog/DatabaseProvider.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "flow/PhaserObj.h"

namespace flow {

namespace {

class PhaserConfiguration final : public engine::EngineSystem {
public:
    std::function<void(PhaserObj&)> configure;
};

} // namespace

void Master::SetPhaserConfiguration(engine::Engine& engine, std::function<void(PhaserObj&)> configure) {
    engine.System<PhaserConfiguration>().configure = std::move(configure);
}

void Master::Awake() {
    engine().SetTargetFrameRate(60);
    engine().DontDestroyOnLoad(gameObject());
    DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
}

PhaserObj* Master::Phaser() const {
    return m_phaser.Get();
}

void Master::Start() {
    // A controller that still exists is kept, so a repeated Start makes no second one.
    if (m_phaser.Get())
        return;
    engine::GameObject* instance = run::DatabaseProvider::Instance().LoadTemplate(kPhaserTemplatePath, true);
    PhaserObj* phaser = instance ? instance->GetComponent<PhaserObj>() : nullptr;
    if (!phaser) {
        engine::Log::Error("Master: the run controller's template is missing or holds no controller");
        return;
    }
    instance->transform().SetParent(&transform(), /*worldPositionStays=*/true);
    instance->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    m_phaser = engine::Handle<PhaserObj>(phaser);
    // The callback runs before Init because Init uses the connection probe at once and makes a
    // default one if none was given. An empty callback is skipped.
    if (const auto& configure = engine().System<PhaserConfiguration>().configure)
        configure(*phaser);
    phaser->Init(_defaultRemoteSettings ? *_defaultRemoteSettings : net::RemoteConfigSettings{});
}

void Master::OnApplicationQuit() {
    engine::Log::Info("Master: the application quits");
}

} // namespace flow
