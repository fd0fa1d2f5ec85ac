/*
 * Runs the dialogue between the offer, the claim and the final view. SelectModification enters a
 * variant and then plays its intro; a button leaves the variant for the root with a float, and the
 * root's entry turns that into a PostData event or closes the screen. The root then stays current
 * until the screen calls GoBack, which re-enters the variant as an offer or, with an amount, as
 * the final view. The variants share one claimer, final amount and streak, so each entry has to
 * set the visibility of what it uses.
 */
#include "run/fight/WinScreenStates.h"

#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/user/UserDataStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "presentation/SoundManager.h"
#include "run/fight/WinScreen.h"

namespace run {

namespace {
// Accepts null, so callers need no check for a widget that a layout leaves out.
template <class C> void SetShown(C* component, bool shown) {
    if (component)
        component->gameObject().SetActive(shown);
}
template <class C> void Show(C* component) {
    SetShown(component, true);
}
template <class C> void Hide(C* component) {
    SetShown(component, false);
}
void PressSound() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
}
} // namespace

// --- Common -----------------------------------------------------------------------------------

WinScreenState::WinScreenState(WinScreen& owner, const Widgets& widgets)
    : ABaseState(owner), m_layout(widgets.layout), m_claimer(widgets.claimer),
      m_finalAmount(widgets.finalAmount), m_winStreak(widgets.winStreak) {
    // Every layout starts hidden, so only the variant that is entered becomes visible. The root
    // has no layout and hides nothing.
    Hide(Layout());
}

void WinScreenState::Enabled() {
    WinScreen& screen = StateOwner();
    if (WinModification* layout = Layout()) {
        Show(layout);
        // The final amount may still be showing from an earlier claim, and the streak from another
        // variant; both are shared, so the offer hides them. The token state shows the streak
        // again after this method.
        Hide(Final());
        if (WinStreak* streak = Streak())
            streak->Hide();
        if (ClaimerViewer* claimer = Claimer()) {
            claimer->Launch(screen.Amount(), screen.Season());
            Show(claimer);
        }
        layout->Init(screen.LevelNumber());
        if (layout->TroviksGO())
            if (engine::Text* count = layout->TroviksField())
                count->SetText("");
    }
    Hide(screen.Next());
    const std::vector<engine::Button*> claims = screen.ClaimButtons();
    if (!claims.empty())
        Show(claims.front());
    Show(screen.NoThanks());
    // Only the first claim button is shown or hidden by the states, but each one that exists is
    // bound.
    for (engine::Button* claim : claims)
        if (claim)
            claim->onClick().AddListener(this, &WinScreenState::OnClaim);
    if (engine::Button* noThanks = screen.NoThanks()) {
        noThanks->onClick().RemoveAllListeners();
        noThanks->onClick().AddListener(this, &WinScreenState::OnNoThanks);
    }
}

void WinScreenState::Enabled(const Selvane::Pack& data) {
    WinScreen& screen = StateOwner();
    // A missing or mistyped amount is shown as 0.
    const std::int64_t* amount = data.Count() > 0 ? engine::TryAs<std::int64_t>(data[0]) : nullptr;
    if (WinModification* layout = Layout()) {
        Hide(Claimer());
        Show(layout);
        if (FinalAmount* final = Final()) {
            Show(final);
            final->SetValue(amount ? *amount : 0, screen.Season());
        }
    }
    const std::vector<engine::Button*> claims = screen.ClaimButtons();
    if (!claims.empty())
        Hide(claims.front());
    Hide(screen.NoThanks());
    if (engine::Button* next = screen.Next()) {
        Show(next);
        next->onClick().AddListener(this, &WinScreenState::OnNext);
    }
}

void WinScreenState::Disabled() {
    WinScreen& screen = StateOwner();
    // Each entry adds listeners, so without this removal a variant entered twice would answer one
    // press twice. It clears all listeners of these buttons, including ones added elsewhere.
    for (engine::Button* claim : screen.ClaimButtons())
        if (claim)
            claim->onClick().RemoveAllListeners();
    if (engine::Button* next = screen.Next())
        next->onClick().RemoveAllListeners();
    // No thanks is unbound as well: pressed while a multiplied claim is pending it would make a
    // second, plain claim and leave the advert's late answer to drive a hidden screen.
    if (engine::Button* noThanks = screen.NoThanks())
        noThanks->onClick().RemoveAllListeners();
    Hide(Layout());
}

// Meant for the root while a claim is pending: its previous state is the variant that was left.
// Without a previous state of this type nothing happens.
void WinScreenState::GoBack() {
    if (auto* previous = dynamic_cast<WinScreenState*>(StateOwner().PreviousState()))
        GotoState(previous);
}

void WinScreenState::GoBack(const Selvane::Pack& data) {
    if (auto* previous = dynamic_cast<WinScreenState*>(StateOwner().PreviousState()))
        GotoState(previous, data);
}

void WinScreenState::StartClaimerOutput() {
    if (!Layout())
        return;
    if (ClaimerViewer* claimer = Claimer())
        claimer->ViewOutput(true);
}

void WinScreenState::OnClaim() {
    PressSound();
    // Without a claimer the plain amount is claimed. Example: if Claim returns 3, the root is
    // entered with Pack[3.0] and posts Claim_X with 3.0.
    const float multiplier = Claimer() ? Claimer()->Claim() : 1.0f;
    GotoState<WinScreenRootState>(Selvane::Pack::Of(multiplier));
}

void WinScreenState::OnNoThanks() {
    PressSound();
    // Claim is called here as well, but its result is dropped: the request always carries 1.
    if (ClaimerViewer* claimer = Claimer())
        claimer->Claim();
    GotoState<WinScreenRootState>(Selvane::Pack::Of(1.0f));
}

void WinScreenState::OnNext() {
    PressSound();
    // Any value that is not above 0 takes the root's closing path.
    GotoState<WinScreenRootState>(Selvane::Pack::Of(-1.0f));
}

void WinScreenState::Pop(engine::GameObject* object, float delay, bool fromZero) {
    if (!object)
        return;
    // Applied now and not when the tween begins, otherwise the object would stand at full size
    // through its delay and then jump to 0. With fromZero off it grows from its present scale.
    // Delay 0.25 s plus kPopSeconds 0.5 s ends at 0.75 s; OutBack overshoots scale 1 before
    // settling.
    if (fromZero)
        object->transform().SetLocalScale(engine::Vector3(0.0f));
    engine::Tween tween = engine::TweenLocalScale(object->transform(), 1.0f, kPopSeconds)
                              .SetEase(engine::Ease::OutBack)
                              .SetDelay(delay);
    // The pop itself plays on when the state is left (the objects must not stay half grown), but
    // switching the running amount on is this entry's: a claim pressed meanwhile keeps it off.
    if (ClaimerViewer* claimer = Claimer(); claimer && object == &claimer->gameObject())
        tween.OnComplete(Work().WhileActive([this] { StartClaimerOutput(); }));
}

// --- Root -------------------------------------------------------------------------------------

void WinScreenRootState::Enabled(const Selvane::Pack& data) {
    // The type has to be float: an empty pack or another type leaves x null and closes the screen,
    // just as -1 does.
    const float* x = data.Count() > 0 ? engine::TryAs<float>(data[0]) : nullptr;
    if (x && *x > 0.0f) {
        StateOwner().DispatchEvent(
            Selvane::ERespond(Selvane::StreamEventType::PostData,
                              engine::Boxed(Selvane::Pack::Of(ui::AScreen::ScreenCommand::Claim_X, *x))));
        return;
    }
    StateOwner().Close();
}

void WinScreenRootState::SelectModification(std::int32_t variant) {
    switch (variant) {
    case 2:
        GotoState<WinScreenTokenState>();
        break;
    case 1:
        GotoState<WinScreenHintState>();
        break;
    case 0:
        GotoState<WinScreenLevelState>();
        break;
    default:
        // An unknown variant leaves the root current and plays no intro.
        return;
    }
    // By now the variant is current, so its own intro runs. The intro is kept out of Enabled so
    // that an offer brought back after a refusal appears at once.
    if (IWinScreenState* current = StateOwner().CurrentState())
        current->PlayIntro();
}

// --- Variants ---------------------------------------------------------------------------------

namespace {
engine::GameObject* ObjectOf(engine::Component* component) {
    return component ? &component->gameObject() : nullptr;
}
} // namespace

void WinScreenLevelState::PlayIntro() {
    WinModification* layout = Layout();
    if (!layout)
        return;
    // The banner grows from 0 to 0.5 s, the label from 0.25 to 0.75 s, the claimer from 0.5 to 1
    // s. The end of the claimer's pop switches its output on, just as the buttons begin to grow.
    Pop(layout->LvlIndex(), 0.25f);
    Pop(layout->CompleteGO(), 0.0f);
    Pop(ObjectOf(Claimer()), 0.5f);
    Pop(StateOwner().ButtonsContainer(), 1.0f);
}

void WinScreenHintState::PlayIntro() {
    WinModification* layout = Layout();
    if (!layout)
        return;
    Pop(layout->LvlIndex(), 0.25f);
    Pop(layout->CompleteGO(), 0.0f);
    // Fits between the label and the claimer, from 0.35 to 0.85 s.
    Pop(layout->HintGO(), 0.35f);
    Pop(ObjectOf(Claimer()), 0.5f);
    Pop(StateOwner().ButtonsContainer(), 1.0f);
}

void WinScreenTokenState::Enabled() {
    // Has to come first: the base entry empties the token count and hides the streak, which would
    // undo the steps below.
    WinScreenState::Enabled();
    WinScreen& screen = StateOwner();
    if (WinModification* layout = Layout()) {
        if (engine::GameObject* tokens = layout->TroviksGO()) {
            const bool earned = screen.TokenCount() >= 1;
            tokens->SetActive(earned);
            if (earned)
                if (engine::Text* count = layout->TroviksField())
                    count->SetText(WinModification::TokenLabel(screen.TokenCount()));
        }
    }
    if (WinStreak* streak = Streak()) {
        streak->Show();
        auto* record = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data.get();
        // Each win in the streak adds 0.2, so 3 wins give 0.6; without a user record the value is
        // 0.
        streak->SetValue(static_cast<float>(record ? record->WinStreakCount() : 0) * 0.2f);
    }
}

void WinScreenTokenState::PlayIntro() {
    WinModification* layout = Layout();
    if (!layout)
        return;
    Pop(layout->CompleteGO(), 0.0f);
    Pop(layout->TroviksGO(), 0.2f);
    // The streak is the one object here not reset to 0, so it stays visible at its present scale
    // until its turn.
    Pop(ObjectOf(Streak()), 0.35f, false);
    Pop(ObjectOf(Claimer()), 0.5f);
    Pop(StateOwner().ButtonsContainer(), 1.0f);
}

} // namespace run
