/*
 * Fills and drives three widgets of the win screen: the level banner, the final amount and the
 * win-streak bar. SetParts or the scene supplies the handles, and the later calls look each part
 * up again and skip it when it is gone, so a screen without some part still shows the rest. Text
 * is put together in separate label methods from the constants below, while the streak bar's
 * buttons swap its tooltip and footer.
 */
#include <string>

#include "core/utils/GameUtils.h"
#include "core/utils/HiddenStrings.h"
#include "run/fight/ClaimerViewer.h"
#include "run/fight/FinalAmount.h"
#include "run/fight/WinModification.h"
#include "run/fight/WinStreak.h"

namespace run {

namespace {
constexpr auto kLevelPrefix = core::HiddenStrings::Hide("Level ");
constexpr auto kTokenPrefix = core::HiddenStrings::Hide("+");
constexpr auto kAmountMiddle = core::HiddenStrings::Hide(" ");
constexpr auto kAmountEnding = core::HiddenStrings::Hide("");
} // namespace

// --- WinModification --------------------------------------------------------------------------

void WinModification::SetParts(const Parts& parts) {
    m_levelText = parts.levelText;
    m_completeGO = parts.complete;
    m_hintGO = parts.hint;
    m_troviksGO = parts.troviks;
    m_troviksCount = parts.troviksCount;
    m_confetti = parts.confetti;
}

// Gives the object that carries the level text, or null when the text is not set or no longer
// exists, so callers have to test the result.
engine::GameObject* WinModification::LvlIndex() const {
    engine::Text* text = m_levelText.Get();
    return text ? &text->gameObject() : nullptr;
}

// Needs the parts to be set first, since a part that is missing now is skipped and not filled in
// later. Each call plays the confetti again.
void WinModification::Init(std::int32_t level) {
    if (engine::ParticleSystem* confetti = m_confetti.Get())
        confetti->Play();
    if (engine::Text* text = m_levelText.Get())
        text->SetText(LevelLabel(level));
}

// Level 7 gives "Level 7"; the number is written as passed, with no shift from a zero-based index.
std::string WinModification::LevelLabel(std::int32_t level) {
    return kLevelPrefix.Text() + std::to_string(level);
}

// The plus is put before whatever number comes, so 3 gives "+3" and 0 gives "+0"; the count is
// meant to be a gain.
std::string WinModification::TokenLabel(std::int32_t tokens) {
    return kTokenPrefix.Text() + std::to_string(tokens);
}

void WinModification::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(m_levelText);
    visitor.Visit(m_completeGO);
    visitor.Visit(m_hintGO);
    visitor.Visit(m_troviksGO);
    visitor.Visit(m_troviksCount);
    visitor.Visit(m_confetti);
}

// --- FinalAmount ------------------------------------------------------------------------------

void FinalAmount::SetValue(std::int64_t amount, bool season) {
    if (engine::ParticleSystem* confetti = m_confetti.Get())
        confetti->Play();
    if (engine::Text* text = m_amountText.Get())
        text->SetText(AmountLabel(amount, season));
}

// Joins the shortened number, a space and the mark that ClaimerViewer picks for the season flag.
// The cast to float keeps about seven significant digits: 16777217 becomes 16777216 before it is
// shortened.
std::string FinalAmount::AmountLabel(std::int64_t amount, bool season) {
    return core::GameUtils::AbbreviateNumber(static_cast<float>(amount)) + kAmountMiddle.Text() +
           ClaimerViewer::MarkFor(season) + kAmountEnding.Text();
}

// --- WinStreak --------------------------------------------------------------------------------

void WinStreak::SetParts(const Parts& parts) {
    // All five handles are replaced together, so a part left at its null default in Parts drops
    // the one set before.
    m_slider = parts.slider;
    m_infoButton = parts.infoButton;
    m_closeButton = parts.closeButton;
    m_hintTooltip = parts.hintTooltip;
    m_footerContent = parts.footerContent;
}

// The value goes to the slider unchanged; the caller does the scaling, so a streak of 3 has to
// arrive as 0.6.
void WinStreak::SetValue(float value) {
    if (engine::Slider* slider = m_slider.Get())
        slider->SetValue(value);
}

void WinStreak::OnEnable() {
    if (ui::BaseComponent* tooltip = m_hintTooltip.Get())
        tooltip->Hide();
}

void WinStreak::Start() {
    if (engine::Button* info = m_infoButton.Get()) {
        // Removing before adding keeps one registration per button, so a click runs its handler
        // once even if the listener was already there.
        info->onClick().RemoveListener(this, &WinStreak::OnInfo);
        info->onClick().AddListener(this, &WinStreak::OnInfo);
    }
    if (engine::Button* close = m_closeButton.Get()) {
        close->onClick().RemoveListener(this, &WinStreak::OnClose);
        close->onClick().AddListener(this, &WinStreak::OnClose);
    }
}

void WinStreak::OnInfo() {
    if (ui::BaseComponent* tooltip = m_hintTooltip.Get())
        tooltip->Show();
    if (ui::BaseComponent* footer = m_footerContent.Get())
        footer->Hide();
}

void WinStreak::OnClose() {
    if (ui::BaseComponent* tooltip = m_hintTooltip.Get())
        tooltip->Hide();
    if (ui::BaseComponent* footer = m_footerContent.Get())
        footer->Show();
}

// A handle added to this class needs a line here as well, or the visitor will not reach it.
void WinStreak::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(m_slider);
    visitor.Visit(m_infoButton);
    visitor.Visit(m_closeButton);
    visitor.Visit(m_hintTooltip);
    visitor.Visit(m_footerContent);
}

} // namespace run
