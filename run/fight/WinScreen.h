#pragma once
// WinScreen: the screen after a run played through the end-of-track fight. Activate takes
// [int32 level, Pack [int32 variant, int64 amount, int32 tokens]] (missing or mistyped entries
// read as 0); the screen offers the amount through the multiplier claimer, asks for the claim
// with PostData [Claim_X, float multiplier], takes the outcome through PostActivate [bool granted,
// int64 amount, bool finished] and ends with Process_End_Finish. It credits nothing itself. Its
// state machine (WinScreenStates.h) is built on the first Activate and kept. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "run/fight/ClaimerViewer.h"
#include "run/fight/FinalAmount.h"
#include "run/fight/WinModification.h"
#include "run/fight/WinScreenStates.h"
#include "run/fight/WinStreak.h"
#include "ui/screens/AScreen.h"

namespace run {

class WinScreen final : public engine::ComponentOf<WinScreen, ui::AScreen>,
                        public Selvane::StateHolder<IWinScreenState> {
public:
    static constexpr float kNoAdsDelaySeconds = 0.5f;
    static constexpr float kNoAdsFadeSeconds = 1.0f;

    WinScreen() = default;
    WinScreen(const WinScreen& other);
    ~WinScreen() override;

    struct Parts {
        engine::GameObject* buttonsContainer = nullptr;
        std::vector<engine::Button*> claimButtons;
        engine::Button* noThanks = nullptr;
        engine::Button* next = nullptr;
        WinModification* variants[3] = {nullptr, nullptr, nullptr};
        engine::Image* noAdsImage = nullptr;
        ClaimerViewer* claimer = nullptr;
        FinalAmount* finalAmount = nullptr;
        WinStreak* winStreak = nullptr;
    };
    void SetParts(const Parts& parts);

    void Activate(const ui::ObjectArray& data) override;
    void PostActivate(const ui::ObjectArray& data) override;
    // Dispatches Process_End_Finish, then hides the screen.
    void Close();
    void HideNoAdsImage();

    std::int64_t Amount() const { return m_amount; }
    std::int32_t LevelNumber() const { return m_level; }
    std::int32_t TokenCount() const { return m_tokens; }
    bool Season() const { return m_season; }

    engine::GameObject* ButtonsContainer() const { return m_btnsContainer.Get(); }
    std::vector<engine::Button*> ClaimButtons() const;
    engine::Button* NoThanks() const { return m_btnNoThanks.Get(); }
    engine::Button* Next() const { return m_btnNext.Get(); }
    WinModification* Variant(std::int32_t index) const;
    engine::Image* NoAdsImage() const { return m_noAdsImage.Get(); }

    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void BuildMachine();

    engine::Handle<engine::GameObject> m_btnsContainer;
    std::vector<engine::Handle<engine::Button>> m_btnClaim;
    engine::Handle<engine::Button> m_btnNoThanks;
    engine::Handle<engine::Button> m_btnNext;
    engine::Handle<WinModification> m_mods[3];
    engine::Handle<engine::Image> m_noAdsImage;
    engine::Handle<ClaimerViewer> m_claimerViewer;
    engine::Handle<FinalAmount> m_finalAmount;
    engine::Handle<WinStreak> m_winStreak;

    std::int64_t m_amount = 0;
    std::int32_t m_level = 0;
    std::int32_t m_tokens = 0;
    bool m_season = false;

    std::vector<std::unique_ptr<WinScreenState>> m_states;
    engine::Tween m_noAdsFade;
};

} // namespace run
