/*
 * Connects a button to the leaderboard screen and hands the season's end to the countdown panel.
 * Enabling attaches the click listener, a click shows the screen with a callback that hides it
 * again, and disabling takes both back. The handles are resolved at each use, so an absent object
 * skips only its own step.
 */
#include "meta/leaderboard/LeaderboardLauncher.h"

#include "engine/text/Invariant.h"
#include "engine/ui/Button.h"
#include "meta/leaderboard/LeaderBoardCtrl.h"
#include "meta/leaderboard/LeaderboardScreen.h"
#include "net/FirebaseRemoteConfigService.h"
#include "presentation/SoundManager.h"

namespace meta {

void LeaderboardLauncher::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(button);
    visitor.Visit(screen);
    visitor.Visit(panel);
}

std::optional<std::int32_t> LeaderboardLauncher::SeasonEnd() {
    auto& remote = net::FirebaseRemoteConfigService::Instance();
    if (!remote.IsReady())
        return std::nullopt;
    return engine::Invariant::TryParseInt32(remote.GetStringValues(kSeasonEndKey));
}

void LeaderboardLauncher::OnEnable() {
    if (engine::Button* open = button.Get()) {
        // Removing first keeps a single listener when OnEnable runs again; two would show the
        // screen twice per click.
        open->onClick().RemoveListener(this, &LeaderboardLauncher::OnOpenClick);
        open->onClick().AddListener(this, &LeaderboardLauncher::OnOpenClick);
    }
    // Remote configuration is read only here, so a value that becomes ready later counts from the
    // next enable.
    if (LeaderBoardCtrl* season = panel.Get())
        if (const std::optional<std::int32_t> end = SeasonEnd())
            season->InitTimer(*end);
}

void LeaderboardLauncher::OnDisable() {
    if (engine::Button* open = button.Get())
        open->onClick().RemoveListener(this, &LeaderboardLauncher::OnOpenClick);
    // A leaderboard opened from the panel closes with it.
    if (LeaderboardScreen* board = screen.Get(); board && board->IsSubscribed())
        board->Hide();
}

void LeaderboardLauncher::OnOpenClick() {
    LeaderboardScreen* board = screen.Get();
    if (!board)
        return;
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    // The screen stores this callback, so it holds a handle and checks it instead of keeping a raw
    // pointer.
    board->Show([handle = engine::Handle<LeaderboardScreen>(board)] {
        if (LeaderboardScreen* shown = handle.Get())
            shown->Hide();
    });
}

} // namespace meta
