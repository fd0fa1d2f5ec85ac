#pragma once
// The game scene's season and social screens: the leaderboard window, the season pop-ups, the
// season panel, the lottery panel and info screen and the cross-promotion screen, each built by
// a function of its own (also used by tests), and AddSeasonScreens, which builds them under the
// game scene's UI root and routes the routed ones through the root's UI controller. Main thread.

namespace engine {
class GameObject;
}

namespace meta {
class UIGameSuggestionScreen;
class LeaderboardScreen;
class SeasonStartPopup;
class SeasonEndPopUp;
class BlockPopUp;
class LeaderBoardCtrl;
class UILotteryPanelComponent;
class UILotteryInfoScreen;
} // namespace meta

namespace content {

// Each builds its screen on `root` (a stretched UI object) and returns it.
meta::UIGameSuggestionScreen& BuildGameSuggestionScreen(engine::GameObject& root);
meta::LeaderboardScreen& BuildLeaderboardScreen(engine::GameObject& root);
meta::SeasonStartPopup& BuildSeasonStartPopup(engine::GameObject& root);
meta::SeasonEndPopUp& BuildSeasonEndPopUp(engine::GameObject& root);
meta::BlockPopUp& BuildBlockPopUp(engine::GameObject& root);
meta::LeaderBoardCtrl& BuildLeaderBoardCtrl(engine::GameObject& root);
meta::UILotteryPanelComponent& BuildLotteryPanel(engine::GameObject& root);
meta::UILotteryInfoScreen& BuildLotteryInfoScreen(engine::GameObject& root);

// Builds the screens above under `uiRoot` (the game scene's UI template, which carries the
// UICtrl); the cross-promotion and lottery info screens are routed. The lottery panel and the
// season start pop-up are the start-to-play screen's widgets: its own content builds them in it.
void AddSeasonScreens(engine::GameObject& uiRoot);

} // namespace content
