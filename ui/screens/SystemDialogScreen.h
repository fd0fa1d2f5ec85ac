#pragma once
// SystemDialogScreen: the game scene's generic message box (screen id SystemDialog). A UI data
// event [SystemDialog, Pack[SystemDialogRequest]] shows the request's title and description (an
// empty text hides its line) and keeps its onClose; any close button runs that action, then hides
// the dialog. The close buttons are bound once, at the first start after the first request: every
// code listener is removed and the dialog's own handler added. Owned by its scene object; main
// thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "ui/control/AUIScr.h"
#include "ui/kit/TextComponent.h"

namespace ui {

// A value: the dialog keeps its own copy. An absent text stands for a null one.
struct SystemDialogRequest {
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::function<void()> onClose;
};

class SystemDialogScreen final : public engine::ComponentOf<SystemDialogScreen, AUIScr> {
public:
    SystemDialogScreen() = default;
    // A copy keeps no action.
    SystemDialogScreen(const SystemDialogScreen& other)
        : ComponentOf(other), titleComponent(other.titleComponent),
          descriptionComponent(other.descriptionComponent), closeButtons(other.closeButtons) {}

    // Set in content.
    engine::Handle<TextComponent> titleComponent;
    engine::Handle<TextComponent> descriptionComponent;
    std::vector<engine::Handle<engine::Button>> closeButtons;

    UIScrType ScrType() const override { return UIScrType::SystemDialog; }
    // [Pack[SystemDialogRequest]]: anything else raises engine::InvalidCastError (or
    // std::out_of_range) after the dialog was activated.
    void UpdateView(const ObjectArray& data) override;

    // Runs the action of the request shown last (when set), then hides the dialog.
    void OnCloseClick();

    void Start() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    static void ShowLine(TextComponent* line, const std::optional<std::string>& text);

    std::function<void()> m_onClose;
};

} // namespace ui
