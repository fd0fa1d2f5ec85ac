// The UI listing of the whole game scene (what `runner --print-ui` writes) with every screen of
// the run flow shown, time per print, against a plain walk over the same active objects that
// gathers their names and texts into one string (the listing without widget descriptions).

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Ratio.h"
#include "content/Content.h"
#include "content/scenes/GameScene.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTreePrinter.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/control/UICtrl.h"
#include "ui/screens/MediatorUI.h"
#include "ui/screens/NoInternetConnectionScreen.h"
#include "ui/screens/SpinnerScreen.h"
#include "ui/screens/SystemDialogScreen.h"
#include "ui/screens/UltimateChestScreen.h"
#include "ui/screens/UserBannedScreen.h"

namespace {

using Selvane::Pack;
using ui::UIScrType;

void Post(std::vector<engine::Boxed> parameters) {
    Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(Selvane::StreamEventType::Global_PostData_UI,
                                                                 Pack(std::move(parameters)));
}

// The game scene with every screen of the run flow open, its data in a folder of its own.
struct GameScene {
    GameScene() {
        std::random_device random;
        folder =
            std::filesystem::temp_directory_path() / ("runner-bench-ui-print-" + std::to_string(random()));
        engine::Log::SetEnabled(false);
        engine.System<engine::Application>().paths().SetPersistentDataPath(folder);
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
        content::RegisterAll(engine);
        engine.System<engine::SceneManager>().LoadScene(content::kGameSceneName);
        engine.Step(1.0 / 60.0);
        Open();
        engine.RunFrames(60);
        root = &engine.FindFirstObjectByType<ui::UICtrl>()->gameObject();
    }
    ~GameScene() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    template <class T> T& Find() const {
        const engine::GameObject& ui = engine.FindFirstObjectByType<ui::UICtrl>()->gameObject();
        if (T* own = ui.GetComponent<T>())
            return *own;
        for (std::size_t i = 0; i < ui.ChildCount(); ++i)
            if (T* found = ui.GetChild(i).GetComponent<T>())
                return *found;
        throw std::logic_error("a screen of the run flow is missing from the game scene");
    }

    void Open() {
        Post({UIScrType::StartToPlay, ui::StartScreenCommand::UpdateLevelIndex});
        Post({UIScrType::Game, ui::StartScreenCommand::UpdateLevelIndex, std::int32_t{12}});
        Post({UIScrType::Game, ui::StartScreenCommand::ShowInfo, std::string("Gather the crowd")});
        Post(
            {UIScrType::SystemDialog, Pack::Of(ui::SystemDialogRequest{std::string("Chest opened"),
                                                                       std::string("Three gems"), nullptr})});
        Find<ui::NoInternetConnectionScreen>().OnConnectionCheck();
        Find<ui::NoInternetConnectionScreen>().OnConnection(false);
        Find<ui::UserBannedScreen>().Show();
        Find<ui::MediatorUI>().ShowRequiredBlockScreen("https://example.com/store");
        auto& chest = Find<ui::UltimateChestScreen>();
        chest.gameObject().SetActive(true);
        chest.ShowPage1(nullptr);
        Find<ui::SpinnerScreen>().Show();
    }

    std::filesystem::path folder;
    engine::Engine engine;
    const engine::GameObject* root = nullptr;
};

void BM_PrintGameSceneUi(benchmark::State& state) {
    GameScene scene;
    std::size_t length = 0;
    for (auto _ : state) {
        const std::string listing = engine::UiTreePrinter::Print(scene.engine);
        length = listing.size();
        benchmark::DoNotOptimize(listing.data());
    }
    state.counters["characters"] = static_cast<double>(length);
}
BENCHMARK(BM_PrintGameSceneUi);

void Gather(const engine::GameObject& object, std::size_t depth, std::string& out) {
    out.append(depth * 2, ' ');
    out += object.name();
    if (const auto* text = object.GetComponent<engine::Text>())
        out += " " + text->text();
    out += '\n';
    for (const auto& child : object.Children())
        if (child->IsAlive() && child->activeSelf())
            Gather(*child, depth + 1, out);
}

// The same objects visited in the same order, their names and texts gathered without describing
// their widgets.
void BM_WalkGameSceneUi(benchmark::State& state) {
    GameScene scene;
    std::size_t length = 0;
    for (auto _ : state) {
        std::string out;
        Gather(*scene.root, 0, out);
        length = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["characters"] = static_cast<double>(length);
}
BENCHMARK(BM_WalkGameSceneUi);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"BM_PrintGameSceneUi", "BM_WalkGameSceneUi", "", 10.0}});
}
