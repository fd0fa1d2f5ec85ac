// The books of a season run: a season played level after level as `runner --season` plays it,
// with chests collected and opened and energy bought, after which what the backend stand-in
// granted (its stored balances, the chest rewards, the level rewards and the tokens of the boss
// wins) equals what the player holds plus what the player spent, so nothing was credited twice
// or lost. Each case also names screens the player must have seen on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "backend/GameRules.h"
#include "content/ContentData.h"
#include "data/economy/CurrenciesManager.h"
#include "data/economy/EnergyManager.h"
#include "data/economy/FinanceManager.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"
#include "net/FirebaseRemoteConfigService.h"
#include "platform/Platform.h"
#include "tests/scenarios/SeasonRun.h"
#include <nlohmann/json.hpp>

namespace {

struct Case {
    const char* name;
    std::size_t levels;
    // Remote values published over the shipped ones.
    std::vector<std::pair<std::string, std::string>> remote;
    // Screens ("win", "chest reward", ...) the player must have seen, in this order.
    std::vector<std::string> screens;
    // What the player must have been shown on the way, in any order: each a pattern one printed
    // line matches.
    std::vector<std::string> seen = {};
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name << " (" << c.levels << " levels)";
}

class SeasonBooksScenario : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { engine.SetDebugBuild(false); }

    std::unique_ptr<season_run::SeasonRun>
    RunWith(const std::vector<std::pair<std::string, std::string>>& changes) {
        return season_run::RunWithRemoteValues(engine, changes);
    }

    static std::size_t Count(const season_run::SeasonRun& run, const std::string& line) {
        return static_cast<std::size_t>(std::count(run.lines.begin(), run.lines.end(), line));
    }
    // The sum of the numbers that follow the start in the printed lines that begin with it.
    static double Sum(const season_run::SeasonRun& run, const std::string& start) {
        double sum = 0.0;
        for (const std::string& line : run.lines)
            if (line.rfind(start, 0) == 0)
                sum += std::stod(line.substr(start.size()));
        return sum;
    }
    // The screens shown, in the order the player saw them.
    static std::vector<std::string> ScreensShown(const season_run::SeasonRun& run) {
        static const std::string start = "  screen: ";
        static const std::string end = " shown";
        std::vector<std::string> shown;
        for (const std::string& line : run.lines)
            if (line.rfind(start, 0) == 0 && line.size() > start.size() + end.size() &&
                line.compare(line.size() - end.size(), end.size(), end) == 0)
                shown.push_back(line.substr(start.size(), line.size() - start.size() - end.size()));
        return shown;
    }
    // True when `wanted` appears in `seen` in its order (other screens may come between).
    static bool SeenInOrder(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
        auto at = seen.begin();
        for (const std::string& screen : wanted) {
            at = std::find(at, seen.end(), screen);
            if (at == seen.end())
                return false;
            ++at;
        }
        return true;
    }

    void ExpectTheBooksBalance(const season_run::SeasonRun& run) {
        const std::string userId = engine.System<platform::Platform>().Auth().CurrentUserId();
        const auto record = run.backend->FindPlayer(userId);
        ASSERT_TRUE(record.has_value());
        const auto& currencies = DudirIvazidazi::Managers::CurrenciesManager::Instance();
        const auto& finance = DudirIvazidazi::Managers::FinanceManager::Instance();
        const auto& pilot = *run.pilot;

        // Berries: the backend's start and the chests' berries, less the refills and the chests
        // opened at once; the player and the backend hold the same.
        const double refills = static_cast<double>(pilot.EnergyBought()) / backend::Rules::MaxEnergy;
        const double openedAtOnce = Sum(run, "  chest info: open now for ");
        EXPECT_DOUBLE_EQ(backend::Rules::StartBerries + Sum(run, "  chest reward: Berries "),
                         currencies.CurrentMsb() + refills * backend::Rules::RefillPrice + openedAtOnce);
        EXPECT_EQ(currencies.CurrentMsb(), record->berries);
        // Gems and pending tokens come only from chests, and nothing spends them here.
        EXPECT_DOUBLE_EQ(Sum(run, "  chest reward: Gems "), currencies.CurrentTrovikGems());
        EXPECT_DOUBLE_EQ(currencies.CurrentTrovikGems(), record->gems);
        EXPECT_DOUBLE_EQ(Sum(run, "  chest reward: TRVK "), currencies.CurrentPtrvk());
        EXPECT_DOUBLE_EQ(currencies.CurrentPtrvk(), record->pendingTokens);

        // Energy: the full bar, the units bought and refilled, less one per run started.
        const auto runs = static_cast<std::int64_t>(Count(run, "  run started"));
        const std::int32_t energy = DudirIvazidazi::Managers::EnergyManager::Instance().CurrentEnergy();
        EXPECT_EQ(backend::Rules::MaxEnergy + pilot.EnergyBought() + pilot.EnergyRefilled() - runs, energy);
        EXPECT_EQ(energy, record->energy);

        // Money: the win screens' rewards and the chests' crystals, less the stat points bought.
        // An ultimate chest's claim starts the money again from its own crystal; the cases with
        // one check what follows it from there.
        std::int64_t rewards = 0;
        for (const auto& result : pilot.Results())
            rewards += result.reward;
        const auto crystals = static_cast<std::int64_t>(Sum(run, "  chest reward: Crystal "));
        if (pilot.UltimateChestsClaimed() == 0)
            EXPECT_EQ(rewards + crystals - pilot.SpentOnStats(), finance.CurrentMoney());
        else
            EXPECT_GE(finance.CurrentMoney(), 0);

        // Tickets: the tokens of the boss wins are held, or were paid for the chests the counter
        // collected (the drops of the counter the player saw); the backend granted those chests
        // and at most one bonus chest per claim besides.
        std::int64_t spent = 0;
        std::optional<std::int64_t> previous;
        static const std::string counter = "  chest counter ";
        for (const std::string& line : run.lines)
            if (line.rfind(counter, 0) == 0) {
                const std::int64_t held = std::stoll(line.substr(counter.size()));
                if (previous && held < *previous)
                    spent += *previous - held;
                previous = held;
            }
        // Two collections between two looks show as one drop: count the chests by their price.
        // (An ultimate chest's claim resets the counter between looks too.)
        const auto price = static_cast<std::int64_t>(
            net::FirebaseRemoteConfigService::Instance().GetDoubleValues("chest_tikets_price"));
        ASSERT_GT(price, 0);
        if (pilot.UltimateChestsClaimed() == 0) {
            EXPECT_EQ(spent % price, 0);
        }
        const std::int64_t collections = spent / price;
        // A level the ultimate chest ended showed no win screen, so its tokens were not seen.
        const auto seen = static_cast<std::int64_t>(Sum(run, "  fight: boss beaten, tokens "));
        if (pilot.UltimateChestsClaimed() == 0)
            EXPECT_EQ(seen, finance.CurrentTickets() + spent);
        else
            EXPECT_GE(finance.CurrentTickets() + spent, seen);
        EXPECT_GE(record->chestCounter, collections + pilot.UltimateChestsClaimed());
        EXPECT_LE(record->chestCounter, collections + pilot.UltimateChestsClaimed() +
                                            static_cast<std::int64_t>(Count(run, "  bonus chest: claim")));
        // Each chest the backend granted was opened once at most: the rewards shown are those of
        // the chests it no longer holds (two chests that end together may show as one).
        const std::int64_t released = record->chestCounter - static_cast<std::int64_t>(record->chests.size());
        if (pilot.UltimateChestsClaimed() == 0) {
            EXPECT_EQ(static_cast<std::int64_t>(pilot.ChestsOpened()), released) << run.Printed();
        } else {
            EXPECT_LE(static_cast<std::int64_t>(pilot.ChestsOpened()), released) << run.Printed();
        }
    }

    engine::Engine engine;
    engine::LogCapture log;
};

// Each case is a season of its own, on a fresh data folder and backend.
const Case kCases[] = {
    {"DozenLevelsChestsForOneTicket",
     12,
     {{"chest_tikets_price", "1"}, {"max_boss_death_count", "100"}},
     {"loading", "start to play", "win", "start to play", "win"}},
    // The season as shipped, but for a chest price of two tickets, long enough to show every screen
    // a season player reaches.
    {"TheWholeSeason",
     30,
     {{"chest_tikets_price", "2"}},
     {"loading", "start to play", "win", "chest reward", "ultimate chest"},
     {"^  chest counter ",
      "^  chest collected into slot ",
      "^  chest info: start opening \\(",
      "^  chest in slot [0-9]+ opening: ",
      "^  chest in slot [0-9]+ ready$",
      "^  chest info: open now for ",
      "^  chest reward: (TRVK|Gems|Berries|Crystal) ",
      "^  chest opened$",
      "^  bonus chest: claim$",
      "^  ultimate chest: go on$",
      "^  level ended by the ultimate chest: ",
      "^  energy 0: open the energy purchase$",
      "^  energy bought: ",
      "^  energy 0: waiting for the refill",
      "^  waiting for energy: ",
      "^  energy refilled: ",
      "^  (game suggestion: close|not enough berries: OK)$",
      "^  season timer: [0-9]+d ",
      "^  open the leaderboard$",
      "^  leaderboard: [0-9]+ rows; Your place: [0-9]+",
      "\\(you\\)$",
      "^  close the leaderboard$",
      "^  lottery: prize pool ",
      "^  lottery info: ",
      "^  close the lottery$",
      "^  settings: sound off",
      "^  settings: sound on",
      "^  profile: shown",
      "^  recovery phrase shown$",
      "^  wallet pop-up: shown",
      "^  hint: ",
      "^  profile: the log-out dialog$",
      "^  signed in again ",
      "^  fight: boss beaten, tokens [0-9]+$",
      "^  leaderboard: place [0-9]+$"}},
};

TEST_P(SeasonBooksScenario, WhatTheBackendGrantedIsHeldOrSpentAndNothingTwice) {
    const Case& c = GetParam();
    auto run = RunWith(c.remote);
    // Up to ten minutes of game time a level: the refills after the bought energy take their time.
    ASSERT_TRUE(run->Play([&] { return run->pilot->LevelsPlayed() >= c.levels && run->pilot->AtRest(); },
                          static_cast<std::uint32_t>(c.levels) * 60 * 60 * 10))
        << run->Printed();
    ASSERT_GE(run->pilot->ChestsOpened(), 1) << run->Printed();
    ASSERT_GE(run->pilot->EnergyBought(), 1) << run->Printed();
    ExpectTheBooksBalance(*run);
    EXPECT_TRUE(SeenInOrder(ScreensShown(*run), c.screens)) << run->Printed();
    for (const std::string& pattern : c.seen) {
        const std::regex wanted(pattern);
        EXPECT_TRUE(std::any_of(run->lines.begin(), run->lines.end(),
                                [&](const std::string& line) { return std::regex_search(line, wanted); }))
            << "nothing printed matches " << pattern;
    }
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

INSTANTIATE_TEST_SUITE_P(Seasons, SeasonBooksScenario, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
