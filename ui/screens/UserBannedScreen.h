#pragma once
// UserBannedScreen: the full-screen notice of a banned account. It hides itself at creation; Show
// activates it and nothing here hides it again. Its contact button (bound once at start) opens a
// support mail draft: the remote support address (left empty unless it is one plain address), a
// fixed subject, the device lines and, in season mode, the player's backend user id; every field
// is escaped, and the link is opened only as a mail link. Owned by its scene object; main thread
// only.

#include "core/observer/EComponent.h"
#include "core/utils/HiddenStrings.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"

namespace ui {

class UserBannedScreen final : public engine::ComponentOf<UserBannedScreen, Selvane::EComponent> {
public:
    static constexpr core::HiddenString kSubject = core::HiddenStrings::Hide("Banned account");
    static constexpr core::HiddenString kUserIdLabel = core::HiddenStrings::Hide("User id");

    UserBannedScreen() = default;
    UserBannedScreen(const UserBannedScreen&) = default;

    // Set in content.
    engine::Handle<engine::Button> contact;

    void Show();
    // The mail link the contact button opens now.
    std::string MailLink() const;
    void OnContactClick();

    void Awake() override;
    void Start() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(contact); }
};

} // namespace ui
