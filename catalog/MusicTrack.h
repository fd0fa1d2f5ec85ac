#pragma once
// MusicTrack: the id of a music track. The numbers are stored in the sounds database and must stay
// as they are; None is never requested. MusicType is the same enumeration under the name the
// music entries' field carries.

#include <cstdint>

namespace presentation {

enum class MusicTrack : std::int32_t {
    None = 0,
    StartScreen = 1,
    GamePlay = 2,
    EndGame_bossFight = 3,
    EndGame_win = 4,
    EndGame_lose = 5,
};

using MusicType = MusicTrack;

} // namespace presentation
