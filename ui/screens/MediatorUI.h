#pragma once
// MediatorUI: the game scene's switch for the heads-up display and the required-update block. The
// scene's state machine raises and drops the block; ShowHUD and HideHUD enable or disable every
// listed behaviour in list order (gone ones are skipped). Owned by its scene object; main thread
// only.

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "ui/screens/RequiredUpdateScreen.h"

namespace ui {

class MediatorUI final : public engine::ComponentOf<MediatorUI> {
public:
    MediatorUI() = default;
    MediatorUI(const MediatorUI&) = default;

    // Set in content.
    engine::Handle<RequiredUpdateScreen> requiredUpdateScreen;
    std::vector<engine::Handle<engine::Component>> otherHUDComponents;

    void ShowRequiredBlockScreen(std::string url);
    void HideRequiredBlockScreen();
    void ShowHUD();
    void HideHUD();

    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void SetHudEnabled(bool enabled);
};

} // namespace ui
