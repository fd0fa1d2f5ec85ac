#pragma once
// StartScreenCommand: the commands every screen of the game scene shares, carried as the first
// screen argument of a UI data event (after the screen id), followed by the command's operands.
// The numbers are fixed; 5, 6 and 15 are reserved (nothing sends or handles them).

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace ui {

enum class StartScreenCommand : std::int32_t {
    UpdateLevelIndex = 0,
    SetStatCostAmpl = 1,
    HideStatsPurchaser = 2,
    ShowInfo = 3,
    HideInfo = 4,
    PulsationHide = 5,
    PulsationShow = 6,
    ShowStatsFinalPoints = 7,
    HideStatsViwer = 8,
    SwitchToTempStats = 9,
    DeactivateMoneyTracker = 10,
    InitSeasonSwitcherData = 11,
    IsSeasonMode = 12,
    ShowUltimateChestTooltip = 13,
    ShowLotteryTooltip = 14,
    ShowChestTooltip = 16,
    ShowChestInfo = 17,
    ShowChestReward = 18,
    ShowGetChestErrorPopup = 19,
    ShowOpenChestErrorPopup = 20,
    ShowNotHaveVeradivazePopup = 21,
    ShowBuyEnergyPopup = 22,
};

ENGINE_ENUM_NAMES(StartScreenCommand, UpdateLevelIndex, SetStatCostAmpl, HideStatsPurchaser, ShowInfo,
                  HideInfo, PulsationHide, PulsationShow, ShowStatsFinalPoints, HideStatsViwer,
                  SwitchToTempStats, DeactivateMoneyTracker, InitSeasonSwitcherData, IsSeasonMode,
                  ShowUltimateChestTooltip, ShowLotteryTooltip, ShowChestTooltip, ShowChestInfo,
                  ShowChestReward, ShowGetChestErrorPopup, ShowOpenChestErrorPopup,
                  ShowNotHaveVeradivazePopup, ShowBuyEnergyPopup)

} // namespace ui
