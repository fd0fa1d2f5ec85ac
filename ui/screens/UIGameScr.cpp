/*
 * Translates start-screen commands into calls on the run HUD's widgets. UpdateView shows the HUD
 * through the base class, resolves the widget interfaces and dispatches on the first argument,
 * while GetData answers a position query without changing anything here. Widgets are looked up
 * again for each call, so one that is gone is skipped.
 */
#include "ui/screens/UIGameScr.h"

#include "core/observer/Pack.h"
#include "engine/object/GameObject.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/control/UIDataRequest.h"
#include "ui/screens/ScreenWidgets.h"

namespace ui {

void UIGameScr::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_level_text);
    visitor.Visit(_infoLine);
    visitor.Visit(_userStats);
    visitor.Visit(_moneyTracker);
}

void UIGameScr::UpdateView(const ObjectArray& data) {
    AUIScr::UpdateView(data);
    IUserStats* stats = PartAs<IUserStats>(_userStats);
    IMoneyTracker* money = PartAs<IMoneyTracker>(_moneyTracker);
    switch (engine::As<StartScreenCommand>(data.at(0))) {
    case StartScreenCommand::UpdateLevelIndex:
        UpdateLevelIndex(data);
        break;
    case StartScreenCommand::ShowInfo:
        ShowInfo(data);
        break;
    case StartScreenCommand::HideInfo:
        if (engine::Component* line = _infoLine.Get())
            line->gameObject().SetActive(false);
        break;
    case StartScreenCommand::ShowStatsFinalPoints: {
        // The operand is read before the panel is checked, so a missing or mistyped one raises
        // even when there is no panel.
        const auto points = engine::As<std::int32_t>(data.at(1));
        if (stats)
            stats->ShowFinalPoints(points);
        break;
    }
    case StartScreenCommand::HideStatsViwer:
        if (stats)
            stats->HideMe();
        break;
    case StartScreenCommand::SwitchToTempStats:
        if (stats)
            stats->SwitchToTempStats();
        break;
    case StartScreenCommand::DeactivateMoneyTracker:
        if (money)
            money->DeactivateTracker();
        break;
    case StartScreenCommand::IsSeasonMode: {
        const bool seasonMode = engine::As<bool>(data.at(1));
        if (money)
            money->IsSeasonMode(seasonMode);
        break;
    }
    default:
        break;
    }
}

void UIGameScr::UpdateLevelIndex(const ObjectArray& data) {
    engine::Text* caption = _level_text.Get();
    if (!caption)
        return;
    engine::GameObject* container = caption->gameObject().parent();
    // The command alone, without an index, means no level to show: the caption is emptied and its
    // container hidden.
    if (data.size() < 2) {
        caption->SetText("");
        if (container)
            container->SetActive(false);
        return;
    }
    const auto index = engine::As<std::int32_t>(data[1]);
    if (container)
        container->SetActive(true);
    // An index of 7 gives "Level 7" and 0 gives "Level 0", while -1 gives the caption without a
    // number.
    caption->SetText(index < 0 ? kLevelWithoutNumberCaption.Text()
                               : kLevelCaptionPrefix.Text() + std::to_string(index));
}

void UIGameScr::ShowInfo(const ObjectArray& data) {
    std::optional<std::string> text;
    // A missing operand and an empty one both leave the text absent, which the info line receives
    // as a null text.
    if (data.size() > 1 && data[1].has_value())
        text = engine::As<std::string>(data[1]);
    engine::Component* line = _infoLine.Get();
    if (!line)
        return;
    // The object is activated even if the widget does not offer IInfoLine; only the text is
    // skipped then.
    line->gameObject().SetActive(true);
    if (IInfoLine* info = PartAs<IInfoLine>(_infoLine))
        info->SetInfoText(text);
}

engine::Boxed UIGameScr::GetData(const ObjectArray& data) {
    // The type test comes before the cast, so a foreign request gets an empty answer instead of a
    // cast error.
    if (data.empty() || !engine::Is<UIDataRequest>(data[0]) ||
        engine::As<UIDataRequest>(data[0]) != UIDataRequest::GetUIPosOfStat)
        return {};
    IUserStats* stats = PartAs<IUserStats>(_userStats);
    if (!stats)
        return {};
    return Selvane::Pack(stats->GetUIStatTargetInfo(engine::As<run::StatKind>(data.at(1))));
}

} // namespace ui
