#pragma once
// UIBonusChestScreen: the routed bonus chest offer (BonusChest) for a player with no chest yet who
// has beaten a boss. Claim asks the chests manager for the bonus chest, releases it at once
// without journal records and shows its rewards on the chest reward screen; every failure ends
// in a system dialog. A player who no longer qualifies (or has no statistics) sees the screen
// close. Owned by its scene object; main thread only.

#include "engine/object/Handle.h"
#include "meta/chests/Chest.h"
#include "ui/control/AUIScr.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/LoadingComponent.h"

namespace meta::chests {

class UIBonusChestScreen final : public engine::ComponentOf<UIBonusChestScreen, ui::AUIScr> {
public:
    UIBonusChestScreen() = default;
    UIBonusChestScreen(const UIBonusChestScreen&) = default;

    // Set in content.
    engine::Handle<ui::ButtonComponent> claim;
    engine::Handle<ui::LoadingComponent> loading;

    ui::UIScrType ScrType() const override { return ui::UIScrType::BonusChest; }
    void UpdateView(const ui::ObjectArray& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnClaimClicked();
    void OnBonusChestCollected(const std::string& chestId);
    void OnBonusChestReleased(const Chest& chest);
    void OnBonusChestReleaseFailed();
    void OnBonusChestFailed(std::int64_t code);
    void CloseWithDialog(std::string title, std::string description);
    void HideLoading();
};

} // namespace meta::chests
