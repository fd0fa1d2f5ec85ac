#pragma once
// UIGameSuggestionScreen: the full screen that advertises another game. Each opening reads
// "runner_cross_promo", shows the enabled game at the rotation position kept in the preferences
// ("game_suggestion_sequence"), downloads its picture and then advances the position. The play
// button opens the game's link (web addresses only) and closes the screen; the close button
// closes it. A show step still running when the screen is destroyed stops without touching it.
// Owned by its scene object; main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/object/Handle.h"
#include "engine/task/Task.h"
#include "meta/promo/SuggestionConfig.h"
#include "ui/control/AUIScr.h"

namespace engine {
class Image;
}

namespace ui {
class ButtonComponent;
class LoadingComponent;
class TextButtonComponent;
class TextComponent;
} // namespace ui

namespace meta {

class UIGameSuggestionScreen final : public engine::ComponentOf<UIGameSuggestionScreen, ui::AUIScr> {
public:
    UIGameSuggestionScreen() = default;
    UIGameSuggestionScreen(const UIGameSuggestionScreen& other);

    // Set in content.
    engine::Handle<ui::TextComponent> title;
    engine::Handle<ui::TextComponent> subTitle;
    engine::Handle<ui::LoadingComponent> loading;
    engine::Handle<engine::Image> promoImage;
    std::string defaultSprite;
    engine::Handle<ui::ButtonComponent> closeButton;
    engine::Handle<ui::TextButtonComponent> playButton;

    // The game shown; none until one is chosen.
    const std::optional<PromoConfig>& CurrentPromo() const { return m_currentPromo; }

    ui::UIScrType ScrType() const override { return ui::UIScrType::GameSuggestion; }
    // Activates the screen and starts a show step without waiting for it.
    void UpdateView(const ui::ObjectArray& data) override;
    engine::Task<void> ShowPromoAsync();

    void OnCloseClick();
    void OnPlayClick();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { m_alive.reset(); }
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    std::optional<PromoConfig> m_currentPromo;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace meta
