#pragma once
// UIChestCounterComponent: the start screen's progress towards the next chest: the next rank's
// picture, the tickets held against the price as a text and a fill bar, and a button for the
// chests hint. Once enough tickets are held it asks the chests manager to collect a chest (the
// manager runs one collection at a time) and reports a failure to its observer as
// ShowGetChestErrorPopup. Season mode only. Owned by its scene object; main thread only.

#include <memory>

#include "core/events/BaseEvent.h"
#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "meta/chests/ChestIconsConfig.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/kit/TextComponent.h"

namespace meta::chests {

class UIChestCounterComponent final : public engine::ComponentOf<UIChestCounterComponent, Selvane::EComponent> {
public:
    static constexpr const char* CountFormat = "{0}/{1}";

    UIChestCounterComponent() = default;
    UIChestCounterComponent(const UIChestCounterComponent&) = default;

    // Set in content.
    engine::Handle<engine::Image> icon;
    std::shared_ptr<const ChestIconsConfig> iconsConfig;
    engine::Handle<ui::TextComponent> count;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Button> button;
    engine::Handle<ui::LoadingComponent> loading;

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnGlobalData(const Selvane::BaseEvent& e);
    void Refresh();
    void UpdateNextChestIcon();
    void UpdateCountText();
    void UpdateSlider();
    void TryCollectWhenFull();
    void OnCounterClick();
    void HideLoading();
};

} // namespace meta::chests
