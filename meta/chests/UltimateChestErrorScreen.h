#pragma once
// UltimateChestErrorScreen: the end-of-run panel shown when claiming the ultimate chest failed. It
// shows the status each of the claim's three backend steps reached (written by the win reward
// screen, visible or not), the player's server user id and the server time of its Init. Next
// resets the statuses to Pending, hides the panel and runs the continuation; Contact us opens a
// support mail draft whose fields are escaped and whose address must be one plain address.
// Owned by its scene object; main thread only.

#include <functional>
#include <string>

#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/TextComponent.h"

namespace meta::chests {

// The step statuses the win reward screen writes.
struct ChestRequestStatusTexts {
    static const std::string& Done();
    static const std::string& Failed();
    static const std::string& Pending();
};

class UltimateChestErrorScreen final : public engine::ComponentOf<UltimateChestErrorScreen, Selvane::EComponent> {
public:
    UltimateChestErrorScreen() = default;
    UltimateChestErrorScreen(const UltimateChestErrorScreen&) = default;

    // Set in content.
    engine::Handle<ui::ButtonComponent> nextButton;
    engine::Handle<ui::ButtonComponent> contactUsButton;
    engine::Handle<ui::TextComponent> userId;
    engine::Handle<ui::TextComponent> currentTimeStamp;
    engine::Handle<ui::TextComponent> getChest;
    engine::Handle<ui::TextComponent> startOpenChest;
    engine::Handle<ui::TextComponent> openChest;

    // Keeps the continuation and fills the user id and time texts; does not show the panel.
    void Init(std::function<void()> next);
    void SetRequestsStatus(const std::string& getChestStatus, const std::string& startOpenChestStatus,
                           const std::string& openChestStatus);
    void Hide();
    void OnNext();
    void OnContactUs();

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    std::function<void()> onNext;
};

} // namespace meta::chests
