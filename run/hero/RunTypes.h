#pragma once
// The small enumerations of the runner group's requests and events: which run camera, what the
// group asks its listener for (GetData), and the confetti of a win. Values are fixed (listeners
// compare them by number).

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace run {

enum class RunCameraType : std::int32_t { BeforeGameStart = 0, DefaultGamePlay = 1, DefaultEndGame = 2 };
ENGINE_ENUM_NAMES(RunCameraType, BeforeGameStart, DefaultGamePlay, DefaultEndGame)

// The Data of a GetData request of RunnerHero. Answers: NextSpline a SplineData; EndGame the
// installed AEndGame (as Handle<AEndGame> or AEndGame*); GetLevelMaxStatsToCollect an int32.
enum class LevelDataRequest : std::int32_t { NextSpline = 0, EndGame = 1, GetLevelMaxStatsToCollect = 2 };
ENGINE_ENUM_NAMES(LevelDataRequest, NextSpline, EndGame, GetLevelMaxStatsToCollect)

enum class ConfettiType : std::int32_t { Default = 0, Happy = 1, Sad = 2 };
ENGINE_ENUM_NAMES(ConfettiType, Default, Happy, Sad)

} // namespace run
