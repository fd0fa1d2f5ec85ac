#pragma once
// RequiredUpdateScreen: the full-screen block shown while the installed version is too old. Show
// stores the store link and activates root; the update button (bound while the component is
// enabled, as its only code listener) opens the link through UrlGuard as a store link. Owned by
// its scene object; main thread only.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"

namespace ui {

class RequiredUpdateScreen final : public engine::ComponentOf<RequiredUpdateScreen> {
public:
    RequiredUpdateScreen() = default;
    RequiredUpdateScreen(const RequiredUpdateScreen&) = default;

    // Set in content.
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::Button> updateButton;
    std::string storeLink;

    void Show(std::string url);
    void Hide();
    void OnUpdateClick();

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;
};

} // namespace ui
