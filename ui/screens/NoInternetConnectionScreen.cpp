/*
 * Runs the lost-connection screen as a state machine. Awake builds the three states, links the
 * moves each may make and enters retry; OnConnectionCheck and OnConnection then pass the
 * controller's signals to the current state, which picks the next one. A check moves retry to
 * checking, its result leads to retry or offline, and a tap in offline returns to retry with a
 * pack, which sends the answer.
 */
#include "ui/screens/NoInternetConnectionScreen.h"

#include "core/events/StreamEventType.h"

namespace ui {

// The state holder starts fresh, since the other screen's current state belongs to that screen's
// own m_states.
NoInternetConnectionScreen::NoInternetConnectionScreen(const NoInternetConnectionScreen& other)
    : ComponentOf(other), Selvane::StateHolder<INoInternetScreenState>(), _noConn_go(other._noConn_go),
      _checkTxt_go(other._checkTxt_go), _tryAgain_btn(other._tryAgain_btn) {}

NoInternetConnectionScreen::~NoInternetConnectionScreen() = default;

void NoInternetConnectionScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_noConn_go);
    visitor.Visit(_checkTxt_go);
    visitor.Visit(_tryAgain_btn);
}

void NoInternetConnectionScreen::Awake() {
    auto retry = std::make_unique<NoInternetScreenRetryState>(*this);
    auto checking = std::make_unique<NoInternetScreenCheckingState>(*this, _checkTxt_go.Get());
    auto offline = std::make_unique<NoInternetScreenOfflineState>(
        *this, _noConn_go.Get(), _tryAgain_btn.Get(), gameObject().GetComponent<engine::Image>());
    // All three states must exist before they are linked, because the links are plain pointers to
    // one another. Moving the owners into m_states leaves the state objects where they are, so the
    // links and first stay valid.
    retry->SetAvailableStates({checking.get()});
    checking->SetAvailableStates({retry.get(), offline.get()});
    offline->SetAvailableStates({retry.get()});
    NoInternetScreenState* first = retry.get();
    m_states.push_back(std::move(retry));
    m_states.push_back(std::move(checking));
    m_states.push_back(std::move(offline));
    SetCurrentState(first);
    first->Enable();
}

// The offline state's button listener must not outlive the states: leaving the state removes it.
void NoInternetConnectionScreen::OnDestroy() {
    if (INoInternetScreenState* current = CurrentState())
        current->Disable();
    // Cleared so that a later OnConnectionCheck or OnConnection finds no state and does nothing.
    SetCurrentState(nullptr);
    SetPreviousState(nullptr);
}

void NoInternetConnectionScreen::OnConnectionCheck() {
    if (INoInternetScreenState* current = CurrentState())
        current->OnCheckStarted();
}

// A result counts only in the checking state; in retry and offline the base's empty handler
// ignores it, so OnConnectionCheck must have moved retry to checking first.
void NoInternetConnectionScreen::OnConnection(bool connected) {
    if (INoInternetScreenState* current = CurrentState())
        current->OnCheckResult(connected);
}

// --- Retry -----------------------------------------------------------------------------------

void NoInternetScreenRetryState::Enabled(const Selvane::Pack& /*data*/) {
    // Only an entry with a pack answers. The first entry in Awake and the return after a passed
    // check carry none, so they send nothing.
    StateOwner().DispatchEvent(
        Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed{}));
}

void NoInternetScreenRetryState::OnCheckStarted() {
    GotoState<NoInternetScreenCheckingState>();
}

// --- Checking --------------------------------------------------------------------------------

NoInternetScreenCheckingState::NoInternetScreenCheckingState(NoInternetConnectionScreen& screen,
                                                             engine::GameObject* checkText)
    : NoInternetScreenState(screen), m_checkText(checkText) {
    // Called at construction so that the text starts hidden; m_checkText is already set by then.
    Disabled();
}

void NoInternetScreenCheckingState::Disabled() {
    if (engine::GameObject* text = m_checkText.Get())
        text->SetActive(false);
}

void NoInternetScreenCheckingState::OnCheckResult(bool connected) {
    if (connected)
        GotoState<NoInternetScreenRetryState>();
    else
        GotoState<NoInternetScreenOfflineState>();
}

// --- Offline ---------------------------------------------------------------------------------

NoInternetScreenOfflineState::NoInternetScreenOfflineState(NoInternetConnectionScreen& screen,
                                                           engine::GameObject* panel,
                                                           engine::Button* tryAgainButton,
                                                           engine::Image* screenImage)
    : NoInternetScreenState(screen), m_panel(panel), m_tryAgainButton(tryAgainButton),
      m_screenImage(screenImage) {
    Disabled();
}

void NoInternetScreenOfflineState::Enabled() {
    if (engine::Button* button = m_tryAgainButton.Get()) {
        button->gameObject().SetActive(true);
        // Tied to the screen's life: a click after the screen is gone calls nothing.
        button->onClick().AddListener(
            engine::UiEvent<>::ListenerType::From([this] { OnRetryClick(); }, &StateOwner()));
    }
    if (engine::GameObject* panel = m_panel.Get())
        panel->SetActive(true);
    if (engine::Image* image = m_screenImage.Get())
        image->SetEnabled(true);
}

void NoInternetScreenOfflineState::Disabled() {
    // Dropping the listeners on leaving keeps repeated visits to offline from stacking retry
    // handlers on the button.
    engine::Button* button = m_tryAgainButton.Get();
    if (button)
        button->onClick().RemoveAllListeners();
    if (engine::Image* image = m_screenImage.Get())
        image->SetEnabled(false);
    if (engine::GameObject* panel = m_panel.Get())
        panel->SetActive(false);
    if (button)
        button->gameObject().SetActive(false);
}

void NoInternetScreenOfflineState::OnRetryClick() {
    // The pack holds no data; passing it is what selects retry's answering Enabled.
    GotoState<NoInternetScreenRetryState>(Selvane::Pack(std::vector<engine::Boxed>{}));
}

} // namespace ui
