#pragma once
// LeaderboardLauncher: the season panel's way into the leaderboard. While enabled, its button
// opens the leaderboard screen (whose close button closes it again), and the panel's season
// countdown runs toward the season's end as remote configuration gives it ("season_end_time",
// Unix seconds). Disabling it drops the button's listener and closes a leaderboard it opened.
// Owned by its scene object; main thread only.

#include <cstdint>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace engine {
class Button;
}

namespace meta {

class LeaderBoardCtrl;
class LeaderboardScreen;

class LeaderboardLauncher final : public engine::ComponentOf<LeaderboardLauncher> {
public:
    static constexpr const char* kSeasonEndKey = "season_end_time";

    LeaderboardLauncher() = default;
    LeaderboardLauncher(const LeaderboardLauncher& other)
        : ComponentOf(other), button(other.button), screen(other.screen), panel(other.panel) {}

    // Set in content.
    engine::Handle<engine::Button> button;
    engine::Handle<LeaderboardScreen> screen;
    engine::Handle<LeaderBoardCtrl> panel;

    void OnOpenClick();
    // The season's end from remote configuration; none when it is missing or not a whole number.
    static std::optional<std::int32_t> SeasonEnd();

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;
};

} // namespace meta
