#include "content/ui/SeasonScreensContent.h"

#include <string>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/promo/UIGameSuggestionScreen.h"
#include "ui/control/UICtrl.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/kit/TextButtonComponent.h"
#include "ui/kit/TextComponent.h"

namespace content {
namespace {

using engine::GameObject;

GameObject& SeasonPart(GameObject& parent, const char* name) {
    return engine::CreateUiObject(parent, name).gameObject();
}

engine::Text& SeasonLabel(GameObject& parent, const char* name, std::string caption = {}) {
    return SeasonPart(parent, name).AddComponent<engine::Text>(std::move(caption));
}

ui::TextComponent& SeasonTextLine(GameObject& parent, const char* name, std::string caption = {}) {
    GameObject& object = SeasonPart(parent, name);
    auto& line = object.AddComponent<ui::TextComponent>();
    line.text = &object.AddComponent<engine::Text>(std::move(caption));
    return line;
}

engine::Button& SeasonButton(GameObject& parent, const char* name, std::string caption) {
    GameObject& object = SeasonPart(parent, name);
    object.AddComponent<engine::Image>();
    SeasonLabel(object, "Caption", std::move(caption));
    return object.AddComponent<engine::Button>();
}

ui::ButtonComponent& SeasonKitButton(GameObject& parent, const char* name, std::string caption) {
    engine::Button& button = SeasonButton(parent, name, std::move(caption));
    auto& kit = button.gameObject().AddComponent<ui::ButtonComponent>();
    kit.button = &button;
    return kit;
}

ui::TextButtonComponent& SeasonTextButton(GameObject& parent, const char* name, std::string caption) {
    GameObject& object = SeasonPart(parent, name);
    object.AddComponent<engine::Image>();
    auto& kit = object.AddComponent<ui::TextButtonComponent>();
    kit.text = &SeasonLabel(object, "Caption", std::move(caption));
    kit.button = &object.AddComponent<engine::Button>();
    return kit;
}

ui::LoadingComponent& SeasonLoading(GameObject& parent) {
    GameObject& object = SeasonPart(parent, "Loading");
    auto& loading = object.AddComponent<ui::LoadingComponent>();
    GameObject& spinner = SeasonPart(object, "Spinner");
    spinner.AddComponent<engine::Image>("loading_spinner");
    loading.spinner = spinner.GetComponent<engine::RectTransform>();
    object.SetActive(false);
    return loading;
}

} // namespace

meta::UIGameSuggestionScreen& BuildGameSuggestionScreen(GameObject& root) {
    root.AddComponent<engine::Image>();
    auto& screen = root.AddComponent<meta::UIGameSuggestionScreen>();
    screen.title = &SeasonTextLine(root, "Title");
    screen.subTitle = &SeasonTextLine(root, "Subtitle");
    screen.promoImage = &SeasonPart(root, "PromoImage").AddComponent<engine::Image>("promo_default");
    screen.defaultSprite = "promo_default";
    screen.loading = &SeasonLoading(root);
    screen.closeButton = &SeasonKitButton(root, "Close", "X");
    screen.playButton = &SeasonTextButton(root, "Play", "Play");
    return screen;
}

void AddSeasonScreens(GameObject& uiRoot) {
    ui::UICtrl& ctrl = *uiRoot.GetComponent<ui::UICtrl>();
    ctrl._screens.emplace_back(
        &BuildGameSuggestionScreen(engine::CreateStretchedUiObject(uiRoot, "GameSuggestionScreen").gameObject()));
}

} // namespace content
