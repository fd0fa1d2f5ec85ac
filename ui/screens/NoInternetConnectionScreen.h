#pragma once
// NoInternetConnectionScreen: the blocking screen of a lost connection. The run's phase controller
// checks the connection and drives the screen with OnConnectionCheck and OnConnection; the screen
// keeps three states (retry, checking, offline). Only the offline state shows anything: the
// backdrop image on the screen's own object (enabled, not activated), the panel and the try-again
// button. A tap on it goes back to retry, which answers Process_End_Finish (no data) on the
// screen's channel. Leaving a state undoes what entering it did. The states are built at creation
// and live with the screen. Owned by its scene object; main thread only.

#include <memory>
#include <vector>

#include "core/observer/EComponent.h"
#include "core/state/ABaseState.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ui {

class INoInternetScreenState : public Selvane::IBaseState {
public:
    virtual void OnCheckStarted() = 0;
    virtual void OnCheckResult(bool connected) = 0;
};

class NoInternetScreenState;

class NoInternetConnectionScreen final
    : public engine::ComponentOf<NoInternetConnectionScreen, Selvane::EComponent>,
      public Selvane::StateHolder<INoInternetScreenState> {
public:
    NoInternetConnectionScreen() = default;
    // A copy builds its own states at its own creation.
    NoInternetConnectionScreen(const NoInternetConnectionScreen& other);
    ~NoInternetConnectionScreen() override;

    // Set in content.
    engine::Handle<engine::GameObject> _noConn_go;
    engine::Handle<engine::GameObject> _checkTxt_go;
    engine::Handle<engine::Button> _tryAgain_btn;

    // A connection check has started.
    void OnConnectionCheck();
    // The check has ended; true when it passed.
    void OnConnection(bool connected);

    void Awake() override;
    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    std::vector<std::unique_ptr<NoInternetScreenState>> m_states;
};

// The base of the three states: every operation does nothing.
class NoInternetScreenState
    : public Selvane::ABaseState<NoInternetConnectionScreen, NoInternetScreenState, INoInternetScreenState> {
public:
    using ABaseState::ABaseState;
    void Enabled() override {}
    void Enabled(const Selvane::Pack&) override {}
    void Disabled() override {}
    void OnCheckStarted() override {}
    void OnCheckResult(bool) override {}
};

class NoInternetScreenRetryState final : public NoInternetScreenState {
public:
    using NoInternetScreenState::Enabled;
    using NoInternetScreenState::NoInternetScreenState;
    // Entered with a pack: the player asked to try again; answers Process_End_Finish.
    void Enabled(const Selvane::Pack& data) override;
    void OnCheckStarted() override;
};

class NoInternetScreenCheckingState final : public NoInternetScreenState {
public:
    // Hides the checking text.
    NoInternetScreenCheckingState(NoInternetConnectionScreen& screen, engine::GameObject* checkText);
    void Disabled() override;
    void OnCheckResult(bool connected) override;

private:
    engine::Handle<engine::GameObject> m_checkText;
};

class NoInternetScreenOfflineState final : public NoInternetScreenState {
public:
    // Hides the panel, the button and the backdrop.
    NoInternetScreenOfflineState(NoInternetConnectionScreen& screen, engine::GameObject* panel,
                                 engine::Button* tryAgainButton, engine::Image* screenImage);
    using NoInternetScreenState::Enabled;
    void Enabled() override;
    void Disabled() override;
    void OnRetryClick();

private:
    engine::Handle<engine::GameObject> m_panel;
    engine::Handle<engine::Button> m_tryAgainButton;
    engine::Handle<engine::Image> m_screenImage;
};

} // namespace ui
