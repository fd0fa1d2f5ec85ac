// The account screens as the runner's autopilot visits them once a run, through the real loop and
// the real content: in season mode the settings (the sound off and on again), the profile, the
// recovery phrase (whose words reach neither the report nor the log), the wallet pop-up and the
// hints, then a log-out and a sign-in again, after which the same player plays on with the money
// and the level kept; in normal mode the screens that mode has, with no log-out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "data/account/Passphrase.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "flow/PhaserObj.h"
#include "platform/Platform.h"
#include "presentation/SoundManager.h"
#include "tests/scenarios/SeasonRun.h"
#include "ui/account/ProfileScreen.h"
#include "ui/account/SettingsScreen.h"

namespace {

// The lowercase words of a text, in order.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// True when the text holds two words of the phrase one after the other, as they follow each other
// in the phrase: any printing of the phrase, whatever its separators.
bool CarriesThePhrase(const std::string& text, const std::vector<std::string>& phrase) {
    const std::vector<std::string> words = Words(text);
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        for (std::size_t j = 0; j + 1 < phrase.size(); ++j)
            if (words[i] == phrase[j] && words[i + 1] == phrase[j + 1])
                return true;
    return false;
}

class AccountScreensScenario : public ::testing::Test {
protected:
    void SetUp() override { engine.SetDebugBuild(false); }

    // The lines that begin with each text, printed in this order.
    static void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& starts,
                              const std::string& printed) {
        auto from = lines.begin();
        for (const std::string& start : starts) {
            const auto found = std::find_if(
                from, lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
            ASSERT_NE(found, lines.end()) << start << " after line " << (from - lines.begin()) << "\n"
                                          << printed;
            from = found + 1;
        }
    }
    static std::size_t CountStarting(const std::vector<std::string>& lines, const std::string& start) {
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
    }
    void ExpectTheSoundOn() {
        EXPECT_TRUE(DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Settings_soundOn());
        EXPECT_TRUE(presentation::SoundManager::Instance().SoundOn());
        EXPECT_FALSE(engine::AudioListener::pause()) << "the game is heard";
    }
    void ExpectNoErrors() {
        EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u)
            << log.AllText();
    }

    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(AccountScreensScenario, ASeasonPlayerVisitsTheAccountScreensLogsOutSignsInAgainAndPlaysOn) {
    season_run::SeasonRun run(engine);
    // The walk comes after the second level; two more levels follow the sign-in again.
    ASSERT_TRUE(run.Play([&] { return run.pilot->Account().Finished() && run.pilot->LevelsPlayed() >= 4; },
                         season_run::SeasonRun::kFramesPerLevel * 6))
        << run.Printed();
    ASSERT_TRUE(run.pilot->Account().Completed()) << run.Printed();
    ExpectInOrder(run.lines,
                  {"  reward ",
                   "  reward ",
                   "  settings: shown",
                   "  settings: sound off, the game is silent",
                   "  settings: sound on, the game is heard again",
                   "  profile: shown, signed in with Google",
                   "  profile: back",
                   "  recovery phrase: the warning",
                   "  recovery phrase: both confirmations on",
                   "  recovery phrase shown",
                   "  recovery phrase: back",
                   "  settings: closed",
                   "  wallet pop-up: shown",
                   "  wallet pop-up: closed",
                   "  hint: the top bar's shown",
                   "  hint: the top bar's closed",
                   "  hint: the wallet's shown",
                   "  hint: the wallet's closed",
                   "  hint: the chests' shown",
                   "  hint: the chests' closed",
                   "  profile: the log-out dialog",
                   "  logged out: normal mode",
                   "  sign-in: with Google",
                   "  signed in again ",
                   "  profile: shown, signed in with Google, the same player and wallet as before",
                   "  tap to play",
                   "  reward ",
                   "  reward "},
                  run.Printed());
    ExpectTheSoundOn();

    // The log-out forgot the stored user, so the sign-in again goes through the sign-in screen,
    // and reaches the same player with the wallet made at the first sign-in: no second wallet, the
    // money and the level as they were.
    const std::string signedIn = run.LineStartingWith("  signed in again ");
    EXPECT_TRUE(std::regex_match(
        signedIn,
        std::regex(
            "  signed in again through the sign-in screen: money [0-9]+ as before, level [0-9]+ as before")))
        << run.Printed();
    EXPECT_EQ(run.pilot->Account().SamePlayer(), std::optional<bool>(true));
    EXPECT_EQ(CountStarting(run.lines, "  sign-in: a new wallet"), 1u) << run.Printed();
    EXPECT_TRUE(DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Season_isSwitchedOn());
    EXPECT_NE(
        run.pilot->Summary().find("; account screens visited, signed in again through the sign-in screen"),
        std::string::npos)
        << run.pilot->Summary();

    // The phrase shown on the recovery page is the stored one, and none of the report and the
    // log carries it.
    const auto phrase = Project::Account::LoadPassphrase(engine.System<platform::Platform>().Secure(),
                                                         ui::account::ProfileScreen::UserId());
    ASSERT_TRUE(phrase.has_value());
    ASSERT_EQ(phrase->Words.size(), 12u);
    std::string spoken;
    for (const std::string& word : phrase->Words)
        spoken += word + ", ";
    ASSERT_TRUE(CarriesThePhrase("phrase: " + spoken, phrase->Words)) << "the check finds a printed phrase";
    for (const std::string& line : run.lines)
        EXPECT_FALSE(CarriesThePhrase(line, phrase->Words)) << line;
    EXPECT_FALSE(CarriesThePhrase(log.AllText(), phrase->Words));
    EXPECT_EQ(CountStarting(run.lines, "  recovery phrase shown"), 1u);
    ExpectNoErrors();
}

// When the device still holds the stored user as the sign-in again starts, the sign-in takes the
// quick way with the stored session, and the autopilot tells so.
TEST_F(AccountScreensScenario, ASignInAgainWithTheUserStillStoredTakesTheStoredSession) {
    season_run::SeasonRun run(engine);
    auto& preferences = engine.System<engine::Application>().Preferences();
    std::string storedUser;
    ASSERT_TRUE(run.Play(
        [&] {
            if (storedUser.empty() && preferences.HasKey(flow::PhaserObj::kUserIdKey))
                storedUser = preferences.GetString(flow::PhaserObj::kUserIdKey);
            return !run.LineStartingWith("  logged out").empty();
        },
        season_run::SeasonRun::kFramesPerLevel * 4))
        << run.Printed();
    ASSERT_FALSE(storedUser.empty());
    ASSERT_FALSE(preferences.HasKey(flow::PhaserObj::kUserIdKey)) << "the log-out forgot the stored user";
    preferences.SetString(flow::PhaserObj::kUserIdKey, storedUser);
    const std::size_t loggedOutAt = run.lines.size();
    ASSERT_TRUE(run.Play([&] { return run.pilot->Account().SignedInAgain(); },
                         season_run::SeasonRun::kFramesPerLevel))
        << run.Printed();
    EXPECT_TRUE(std::regex_match(
        run.LineStartingWith("  signed in again "),
        std::regex(
            "  signed in again with the stored session: money [0-9]+ as before, level [0-9]+ as before")))
        << run.Printed();
    for (std::size_t i = loggedOutAt; i < run.lines.size(); ++i)
        EXPECT_NE(run.lines[i].rfind("  sign-in:", 0), 0u) << "no sign-in screen: " << run.lines[i];
    ExpectNoErrors();
}

// The sign-in again keeps the session as any sign-in does: the next launch signs the player in
// quickly with it, with no sign-in screen, and goes on from the same money.
TEST_F(AccountScreensScenario, TheNextLaunchTakesTheQuickSignInOfTheSessionTheSignInAgainStored) {
    std::int64_t money = 0;
    {
        season_run::SeasonRun run(engine);
        ASSERT_TRUE(run.Play([&] { return run.pilot->Account().SignedInAgain() && run.pilot->AtRest(); },
                             season_run::SeasonRun::kFramesPerLevel * 5))
            << run.Printed();
        money = run.pilot->Money();
        engine.Quit();
        run.Frame();
    }
    engine::Engine relaunched;
    relaunched.SetDebugBuild(false);
    season_run::SeasonRun again(relaunched);
    ASSERT_TRUE(again.Play([&] { return !again.LineStartingWith("Level ").empty(); },
                           season_run::SeasonRun::kFramesPerLevel))
        << again.Printed();
    EXPECT_EQ(again.LineStartingWith("  sign-in:"), "") << "no sign-in screen\n" << again.Printed();
    EXPECT_TRUE(DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Season_isSwitchedOn());
    EXPECT_EQ(again.pilot->Money(), money) << again.Printed();
    ExpectNoErrors();
}

TEST_F(AccountScreensScenario, ANormalModePlayerVisitsTheScreensOfThatModeWithoutALogOut) {
    startup::GameSession::Options options;
    options.writeDevelopmentKeys = true;
    startup::GameSession session(engine, std::move(options));
    std::vector<std::string> lines;
    startup::Autopilot pilot(session, [&](const std::string& line) { lines.push_back(line); });
    std::string printed;
    for (std::uint32_t frame = 0; frame < season_run::SeasonRun::kFramesPerLevel * 4; ++frame) {
        if (pilot.Account().Finished() && pilot.LevelsPlayed() >= 3)
            break;
        pilot.Tick();
        session.Step();
    }
    for (const std::string& line : lines)
        printed += line + "\n";
    ASSERT_TRUE(pilot.Account().Completed()) << printed;
    ASSERT_GE(pilot.LevelsPlayed(), 3u) << printed;
    ExpectInOrder(lines,
                  {"  reward ", "  reward ", "  settings: shown", "  settings: sound off, the game is silent",
                   "  settings: sound on, the game is heard again", "  profile: shown, not signed in",
                   "  profile: back", "  settings: closed", "  wallet pop-up: shown, logged out",
                   "  wallet pop-up: closed", "  hint: the top bar's shown", "  hint: the top bar's closed",
                   "  hint: the wallet's shown", "  hint: the wallet's closed", "  tap to play", "  reward "},
                  printed);
    ExpectTheSoundOn();
    for (const char* seasonOnly :
         {"  recovery phrase", "  hint: the chests'", "  logged out", "  signed in again"})
        EXPECT_EQ(CountStarting(lines, seasonOnly), 0u) << seasonOnly << "\n" << printed;
    EXPECT_NE(pilot.Summary().find("; account screens visited"), std::string::npos) << pilot.Summary();
    ExpectNoErrors();
}

// A settings screen that cannot be closed ends the walk, said as such, and the player plays on.
TEST_F(AccountScreensScenario, AScreenThatCannotBeClosedEndsTheWalkAndThePlayerPlaysOn) {
    startup::GameSession::Options options;
    options.writeDevelopmentKeys = true;
    startup::GameSession session(engine, std::move(options));
    std::vector<std::string> lines;
    startup::Autopilot pilot(session, [&](const std::string& line) { lines.push_back(line); });
    const auto play = [&](const std::function<bool()>& until) {
        for (std::uint32_t frame = 0; frame < season_run::SeasonRun::kFramesPerLevel * 3 && !until();
             ++frame) {
            pilot.Tick();
            session.Step();
        }
        return until();
    };
    std::string printed;
    const auto print = [&] {
        printed.clear();
        for (const std::string& line : lines)
            printed += line + "\n";
        return printed;
    };
    // The third level's scene is up; its settings screen's close does not react.
    ASSERT_TRUE(play([&] { return pilot.LevelsPlayed() >= 2 && pilot.AtRest(); })) << print();
    // The screen is closed (inactive) until the launcher opens it.
    ui::account::SettingsScreen* settings = nullptr;
    engine.ForEachLiveObject([&](engine::GameObject& object) {
        settings = object.GetComponent<ui::account::SettingsScreen>();
        return settings == nullptr;
    });
    ASSERT_NE(settings, nullptr);
    settings->close->SetInteractable(false);
    ASSERT_TRUE(play([&] { return pilot.LevelsPlayed() >= 3; })) << print();
    ExpectInOrder(lines,
                  {"  settings: shown", "  profile: back",
                   "  account screens: nothing to press for \"settings: closed\"; the walk ends here",
                   "  tap to play", "  reward "},
                  print());
    EXPECT_TRUE(pilot.Account().Finished());
    EXPECT_FALSE(pilot.Account().Completed());
    EXPECT_NE(pilot.Summary().find("; account screens: the walk was given up"), std::string::npos)
        << pilot.Summary();
    ExpectNoErrors();
}

} // namespace
