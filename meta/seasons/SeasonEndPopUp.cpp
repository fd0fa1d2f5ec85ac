/*
 * Presents the notice by switching its blackout and one of two variant objects. Show and SetLink
 * each wire their own buttons, Show the claim button and SetLink the link buttons, so a link
 * button has no handler from this class until SetLink has run. Hide only turns the blackout off;
 * the handlers and the link stay.
 */
#include "meta/seasons/SeasonEndPopUp.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/SoundManager.h"
#include "ui/UrlGuard.h"

namespace meta {

void SeasonEndPopUp::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_blackout);
    visitor.Visit(_winGift);
    visitor.Visit(_claim);
    for (auto& link : _links)
        visitor.Visit(link);
    visitor.Visit(_seasonOver);
    visitor.Visit(_outOfDate);
}

bool SeasonEndPopUp::IsShown() const {
    const engine::Image* blackout = _blackout.Get();
    return blackout && blackout->gameObject().activeSelf();
}

void SeasonEndPopUp::Show(bool outOfDate) {
    if (engine::Image* blackout = _blackout.Get())
        blackout->gameObject().SetActive(true);
    if (engine::Button* claim = _claim.Get()) {
        claim->onClick().RemoveListener(this, &SeasonEndPopUp::OnClaimClick);
        claim->onClick().AddListener(this, &SeasonEndPopUp::OnClaimClick);
    }
    // Both variants are set on every call, so Show(false) after Show(true) turns _outOfDate off
    // again and _seasonOver on.
    if (engine::GameObject* variant = _outOfDate.Get())
        variant->SetActive(outOfDate);
    if (engine::GameObject* variant = _seasonOver.Get())
        variant->SetActive(!outOfDate);
}

void SeasonEndPopUp::OnClaimClick() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    Hide();
}

void SeasonEndPopUp::SetLink(const std::string& link) {
    m_link = link;
    for (auto& handle : _links)
        if (engine::Button* button = handle.Get()) {
            button->onClick().RemoveListener(this, &SeasonEndPopUp::OnLinkClick);
            button->onClick().AddListener(this, &SeasonEndPopUp::OnLinkClick);
        }
}

void SeasonEndPopUp::OnLinkClick() {
    // m_link is read at the click, so a later SetLink also changes the target of buttons already
    // wired.
    ui::UrlGuard::Open(engine(), m_link, ui::LinkKind::Web);
}

void SeasonEndPopUp::Hide() {
    if (engine::Image* blackout = _blackout.Get())
        blackout->gameObject().SetActive(false);
}

} // namespace meta
