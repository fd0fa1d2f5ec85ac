/*
 * Both page calls share Refresh, which stores the callback and writes the count on both pages, so
 * that showing a page only toggles which one is visible.
 */
#include "ui/screens/UltimateChestScreen.h"

#include <string>

#include "data/spots/SpotNames.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "net/FirebaseRemoteConfigService.h"

namespace ui {

void UltimateChestScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(button);
    visitor.Visit(page1);
    visitor.Visit(page2);
}

void UltimateChestScreen::OnEnable() {
    if (ButtonComponent* close = button.Get())
        close->Button().onClick().AddListener(this, &UltimateChestScreen::OnCloseClick);
}

void UltimateChestScreen::OnDisable() {
    if (ButtonComponent* close = button.Get())
        close->Button().onClick().RemoveListener(this, &UltimateChestScreen::OnCloseClick);
}

void UltimateChestScreen::Refresh(std::function<void()> onClose) {
    m_onClose = std::move(onClose);
    const double needed = net::FirebaseRemoteConfigService::Instance().GetDoubleValues(
        Services::Spots::SpotNames::Game::MaxBothDeathCount);
    const std::string count = std::to_string(engine::Mathf::RoundToInt(needed));
    // The hidden page gets the text as well, and a page that is not set is skipped.
    for (TextComponent* page : {page1.Get(), page2.Get()})
        if (page)
            page->SetText(count);
}

void UltimateChestScreen::ShowPage1(std::function<void()> onClose) {
    Refresh(std::move(onClose));
    if (TextComponent* page = page1.Get())
        page->Show();
    if (TextComponent* page = page2.Get())
        page->Hide();
}

void UltimateChestScreen::ShowPage2(std::function<void()> onClose) {
    Refresh(std::move(onClose));
    if (TextComponent* page = page1.Get())
        page->Hide();
    if (TextComponent* page = page2.Get())
        page->Show();
}

void UltimateChestScreen::Hide() {
    OnCloseClick();
}

void UltimateChestScreen::OnCloseClick() {
    // Deactivating comes before the callback, so a callback that activates the object again to
    // show the next page has the last word.
    gameObject().SetActive(false);
    if (m_onClose) {
        // The call runs on a copy because the callback may show a page again, which replaces
        // m_onClose while the old function is still running.
        const std::function<void()> callback = m_onClose;
        callback();
    }
}

} // namespace ui
