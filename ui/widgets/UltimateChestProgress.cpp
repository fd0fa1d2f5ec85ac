/*
 * Parses the remote reward list and computes the progress that the chest widgets display. Read
 * gathers both counts into a plain value, and Show writes that value to the parts it is given,
 * with SliderValue supplying the bar's share.
 */
#include "ui/widgets/UltimateChestProgress.h"

#include <algorithm>

#include "data/spots/SpotNames.h"
#include "data/user/UserDataStore.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "net/FirebaseRemoteConfigService.h"
#include "ui/widgets/NumberTexts.h"
#include "ui/widgets/UltimateChestRewards.h"

namespace ui {

std::optional<UltimateChestInfo> UltimateChestInfo::Parse(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // A parse error ends here as an empty result, so callers test the optional and need no handler
    // of their own.
    try {
        return engine::JsonUtility::FromJson<UltimateChestInfo>(text);
    } catch (const std::exception&) {
        engine::Log::Warning("Ultimate chest rewards: the remote value is not a reward list");
        return std::nullopt;
    }
}

UltimateChestProgress UltimateChestProgress::Read() {
    UltimateChestProgress progress;
    // The configured number is a double: 2.5 becomes 2 and 3.5 becomes 4.
    progress.target = engine::Mathf::RoundToInt(net::FirebaseRemoteConfigService::Instance().GetDoubleValues(
        Services::Spots::SpotNames::Game::MaxBothDeathCount));
    progress.current =
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->CF_UltimateBossDeathCount();
    return progress;
}

// With target 4, a count of 3 gives 0.25 * 3 = 0.75, and a count of 6 gives 1.5, cut to 1. The
// early return keeps a zero target out of the division.
float UltimateChestProgress::SliderValue() const {
    if (target <= 0)
        return 0.0f;
    const float value = (1.0f / static_cast<float>(target)) * static_cast<float>(current);
    return std::clamp(value, 0.0f, 1.0f);
}

// Both text handles have the same type, so swapped arguments would still compile: current comes
// first.
void UltimateChestProgress::Show(const engine::Handle<TextComponent>& currentText,
                                 const engine::Handle<TextComponent>& targetText,
                                 const engine::Handle<engine::Slider>& slider) const {
    if (TextComponent* text = targetText.Get())
        text->SetText(NumberTexts::Plain(target));
    if (TextComponent* text = currentText.Get())
        text->SetText(NumberTexts::Plain(current));
    if (engine::Slider* bar = slider.Get())
        bar->SetValue(SliderValue());
}

} // namespace ui
