#pragma once
// NoInternetScreen: the sign-in scene's no-internet screen. Show replaces the try button's
// listeners with one that runs the given retry action on every press (silently) and activates the
// screen; it stays up until the mediator hides it. Owned by its scene object; main thread only.

#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"

namespace ui::account {

class NoInternetScreen final : public engine::ComponentOf<NoInternetScreen> {
public:
    NoInternetScreen() = default;
    NoInternetScreen(const NoInternetScreen&) = default;

    // Set in content.
    engine::Handle<engine::Button> tryButton;

    void Show(std::function<void()> callback);
    void Hide();

    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(tryButton); }

private:
    void OnTryClick();
    std::function<void()> m_retry;
};

} // namespace ui::account
