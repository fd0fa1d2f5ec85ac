#pragma once
// UIGameScr: the HUD of a run (screen id Game): the level caption, the info line, the run's stats
// panel and the money counter. Every UI data event addressed to it shows it, then it obeys the
// command (StartScreenCommand) in the first argument; it never hides itself. It answers the
// controller's GetUIPosOfStat request with where the stats panel shows the stat. Owned by its scene
// object; main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/utils/HiddenStrings.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Text.h"
#include "ui/control/AUIScr.h"

namespace ui {

class UIGameScr final : public engine::ComponentOf<UIGameScr, AUIScr> {
public:
    // The caption of a level shown without a number (a negative index), built at run time.
    static constexpr core::HiddenString kLevelWithoutNumberCaption = core::HiddenStrings::Hide("Bonus level");
    // The caption of a numbered level is this prefix directly followed by the number.
    static constexpr core::HiddenString kLevelCaptionPrefix = core::HiddenStrings::Hide("Level ");

    UIGameScr() = default;
    UIGameScr(const UIGameScr&) = default;

    // Set in content. The caption's parent object is the caption's container. _infoLine is an
    // IInfoLine, _userStats an IUserStats, _moneyTracker an IMoneyTracker (ScreenWidgets.h).
    engine::Handle<engine::Text> _level_text;
    engine::Handle<engine::Component> _infoLine;
    engine::Handle<engine::Component> _userStats;
    engine::Handle<engine::Component> _moneyTracker;

    UIScrType ScrType() const override { return UIScrType::Game; }
    // [command, operand if the command has one]; an operand of the wrong type raises
    // engine::InvalidCastError after the HUD was shown.
    void UpdateView(const ObjectArray& data) override;
    // [GetUIPosOfStat, StatKind] answers a Pack [landing point, stat view]; anything else nothing.
    engine::Boxed GetData(const ObjectArray& data) override;

    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void UpdateLevelIndex(const ObjectArray& data);
    void ShowInfo(const ObjectArray& data);
};

} // namespace ui
