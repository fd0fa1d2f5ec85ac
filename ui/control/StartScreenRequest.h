#pragma once
// StartScreenRequest: what the start-to-play screen asks of the scene, as the single element of
// its PostData command array. The numbers are fixed; Settings is never sent by that screen.

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace ui {

enum class StartScreenRequest : std::int32_t {
    TutorialPass = 0,
    OnStatPurchased = 1,
    Settings = 2,
    Season_activate = 3,
    Season_deactivate = 4,
};

ENGINE_ENUM_NAMES(StartScreenRequest, TutorialPass, OnStatPurchased, Settings, Season_activate,
                  Season_deactivate)

} // namespace ui
