#pragma once
// UIScrType: the ids of the routed screens of the game scene. The numbers are fixed: posters of
// UI data events and the screens agree on them. 7 and 16 are reserved (nothing answers or posts
// them); UltimateChest has no screen.

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace ui {

enum class UIScrType : std::int32_t {
    Unknown = 0,
    StartToPlay = 1,
    Game = 2,
    Settings = 3,
    UltimateChestPopup = 4,
    UltimateChest = 5,
    LotteryInfo = 6,
    ChestsHint = 8,
    GetChestError = 9,
    ChestInfo = 10,
    ChestReward = 11,
    SystemDialog = 12,
    BonusChest = 13,
    GameSuggestion = 14,
    BuyEnergy = 15,
};

ENGINE_ENUM_NAMES(UIScrType, Unknown, StartToPlay, Game, Settings, UltimateChestPopup, UltimateChest,
                  LotteryInfo, ChestsHint, GetChestError, ChestInfo, ChestReward, SystemDialog, BonusChest,
                  GameSuggestion, BuyEnergy)

} // namespace ui
