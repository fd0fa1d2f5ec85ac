#include "startup/GameSession.h"

#include <filesystem>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "data/user/UserDataStore.h"
#include "flow/BootStart.h"
#include "flow/Master.h"
#include "net/BackendProtocol.h"
#include "platform/Platform.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/signin/GoogleSignIn.h"
#include "net/RestWebRequestHandler.h"
#include "flow/PhaserObj.h"
#include "flow/SceneCtrl.h"

namespace startup {

void WriteDevelopmentProfileKeys(engine::Engine& engine) {
    const std::filesystem::path folder =
        std::filesystem::path(engine.System<engine::Application>().paths().PersistentDataPath()) / "settings";
    const std::filesystem::path file = folder / "profile_keys.json";
    if (engine::File::Exists(file))
        return;
    std::filesystem::create_directories(folder);
    engine::File::WriteAllText(file, R"({"tokenKey": "d3v-k3y-0f-16chr", "keyForHash": 4242424242424242})");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
}

GameSession::GameSession(engine::Engine& engine, Options options) : m_engine(engine) {
    if (options.writeDevelopmentKeys)
        WriteDevelopmentProfileKeys(engine);
    content::RegisterAll(engine);
    if (!options.publishedRemoteValues.empty())
        engine.System<platform::Platform>().Config().SetValuesFile(options.publishedRemoteValues);
    flow::Master::SetPhaserConfiguration(
        engine, [configure = std::move(options.configurePhaser), season = options.season](flow::PhaserObj& phaser) {
            phaser.SetStartInSeasonMode(season);
            // Normal mode unless season mode is asked for: a player left in season mode by an
            // earlier run switches it off, as the start screen's switch would.
            auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
            if (!season && store.Data && store.Data->Season_isSwitchedOn()) {
                store.Data->SetSeason_isSwitchedOn(false);
                store.Save();
            }
            if (configure)
                configure(phaser);
        });
    if (!options.googleAccount.empty()) {
        const std::string& id = options.googleAccount;
        engine.System<platform::Platform>().Google().SetAccount(
            platform::GoogleSignInUser{id, id + "@example.test", "Runner player", "", ""});
    }
    if (!options.backendUrl.empty()) {
        flow::BootStart::SetRestClientFactory(engine, [url = options.backendUrl](engine::Engine& e) {
            const std::filesystem::path folder(e.System<engine::Application>().paths().PersistentDataPath());
            net::RestWebRequestHandler::Options rest;
            rest.protocol = net::BackendProtocol::Shared();
            rest.settings = net::BackendSettings::Read(folder);
            rest.settings.baseUrl = url;
            rest.dataFolder = folder;
            return net::RestWebRequestHandler::Create(e, rest);
        });
    }
    engine.System<engine::SceneManager>().LoadScene(0);
}

void GameSession::Step(std::uint32_t frames) {
    m_engine.RunFrames(frames, kFrame);
}

bool GameSession::StepUntil(const std::function<bool()>& predicate, std::uint32_t maxFrames) {
    return m_engine.RunUntil(predicate, maxFrames, kFrame);
}

void GameSession::Quit() {
    if (m_engine.HasQuit())
        return;
    m_engine.Quit();
    Step();
}

flow::PhaserObj* GameSession::Phaser() const {
    auto* master = m_engine.FindFirstObjectByType<flow::Master>();
    return master ? master->Phaser() : nullptr;
}

flow::SceneCtrl* GameSession::Scene() const {
    return m_engine.FindFirstObjectByType<flow::SceneCtrl>();
}

std::string GameSession::ActiveScene() const {
    return m_engine.System<engine::SceneManager>().GetActiveScene().name();
}

} // namespace startup
