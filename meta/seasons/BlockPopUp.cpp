/*
 * Keeps no shown flag: the blackout object's active state is the state, which Show and OnOkClick
 * switch and IsShown reads. The buttons are wired by Show, not when the component is enabled.
 */
#include "meta/seasons/BlockPopUp.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UrlGuard.h"

namespace meta {

void BlockPopUp::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_blackout);
    visitor.Visit(_link);
    visitor.Visit(_ok);
}

bool BlockPopUp::IsShown() const {
    const engine::Image* blackout = _blackout.Get();
    // activeSelf is the blackout's own flag, so an inactive parent does not change the answer;
    // without a blackout the notice counts as not shown.
    return blackout && blackout->gameObject().activeSelf();
}

void BlockPopUp::Show() {
    if (engine::Image* blackout = _blackout.Get())
        blackout->gameObject().SetActive(true);
    if (engine::Button* link = _link.Get()) {
        link->onClick().RemoveListener(this, &BlockPopUp::OnLinkClick);
        link->onClick().AddListener(this, &BlockPopUp::OnLinkClick);
    }
    if (engine::Button* ok = _ok.Get()) {
        ok->onClick().RemoveListener(this, &BlockPopUp::OnOkClick);
        ok->onClick().AddListener(this, &BlockPopUp::OnOkClick);
    }
}

void BlockPopUp::OnLinkClick() {
    ui::UrlGuard::Open(engine(), kLink, ui::LinkKind::Web);
}

void BlockPopUp::OnOkClick() {
    if (engine::Image* blackout = _blackout.Get())
        blackout->gameObject().SetActive(false);
}

} // namespace meta
