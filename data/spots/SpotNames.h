/*
 * Gives each shared key one spelling, so that code on both sides of a lookup can refer to the same
 * constant. The nested structs act only as scopes and are never filled with data. What counts at
 * run time is the text and not the constant's name: SpotService finds listeners by the text, and a
 * key nobody listens to is skipped without an error. Renaming a constant is therefore checked by
 * the compiler, while changing its text silently parts it from stored data, remote entries or
 * listeners that still use the old one.
 */
#pragma once
// SpotNames: the fixed key texts of the game, in one tree: profile fields, spot keys, preferences
// entries, remote-configuration entries, analytics event names and two backend status codes.
// Plain compile-time constants; no state, usable from any thread.

#include <cstdint>

namespace Services::Spots {

struct SpotNames {
    // Holds both bare names and dotted spot keys. The dotted ones have the "<prefix>.<name>" form
    // that SpotExtensionMethods builds, so a property called Sync or Reset, published with the
    // prefix "Profile", would land on the same spots as the constants below.
    struct Profile {
        static constexpr const char* MiniHash = "sessionId";
        static constexpr const char* Mnemonic = "Mnemonic";
        static constexpr const char* Name = "Profile";
        // ProfileRestView::NotifySynced publishes this with one argument, the tag at index 0.
        // Property spots carry two, with the value at index 1, so a listener cannot treat both
        // alike.
        static constexpr const char* Sync = "Profile.Sync";
        static constexpr const char* Reset = "Profile.Reset";

        // Inside Profile the plain name Leaderboard means this struct and hides the outer one,
        // whose texts are dotted spot keys.
        struct Leaderboard {
            static constexpr const char* SeasonIdVal = "seasonIdVal";
            static constexpr const char* SeasonVal = "seasonVal";
            static constexpr const char* WinStreakVal = "winStreakVal";
        };

        // Apart from Reward, these texts equal the field names in RoundDTO::Members(), so a change
        // must be made there and in the JSON field list too. The fields behind Coins, TempCoins,
        // TrovikReward, AdsReward and Time are 64-bit, TypeEvent is a text, and the other fields
        // are 32-bit.
        struct Round {
            static constexpr const char* TypeEvent = "t";
            static constexpr const char* LevelNumber = "l";
            static constexpr const char* Coins = "m";
            static constexpr const char* TempCoins = "tM";
            static constexpr const char* GateValue = "gV";
            static constexpr const char* TrovikReward = "wR";
            static constexpr const char* AdsReward = "adR";
            static constexpr const char* Reward = "R";
            static constexpr const char* HealthDudirer = "hpCt";
            // The temporary keys follow no single rule: "hpCt" becomes "thpCt", but "pCt" becomes
            // "tPCt" and "m" becomes "tM". Use the constants and do not build the key from its
            // counterpart.
            static constexpr const char* TempHealthDudirer = "thpCt";
            static constexpr const char* PowerDudirer = "pCt";
            static constexpr const char* TempPowerDudirer = "tPCt";
            static constexpr const char* WallPower = "wP";
            static constexpr const char* DudirerPower = "cP";
            // Differs from LifeBoss only by the final p; both are 32-bit fields of the same
            // record, so a mix-up would not show as a type error.
            static constexpr const char* LifeBossPoints = "lfBp";
            static constexpr const char* LifeBoss = "lfB";
            static constexpr const char* LifeDudirer = "lfCt";
            static constexpr const char* DeathBossCount = "dBc";
            static constexpr const char* Time = "ch";
        };

        // The texts mix camel case, snake case and a "p_" prefix, so none can be worked out from
        // its constant's name. Copy the text exactly when matching one from outside.
        struct GameProgress {
            static constexpr const char* CollectedGems = "gems";
            static constexpr const char* PowerPurchased = "powerPurchased";
            static constexpr const char* PowerByAd = "powerByAd";
            static constexpr const char* HealthPurchased = "healthPurchased";
            static constexpr const char* HealthByAd = "healthByAd";
            static constexpr const char* BossLF = "bossLife";
            static constexpr const char* BossDC = "bossDeathCount";
            static constexpr const char* UltimateBossDC = "ultBossDeathCount";
            static constexpr const char* MechanicPassCount = "p_mechPassCnt";
            static constexpr const char* IndexOfCurrectMechanicPlayed = "p_indexCurrMech";
            static constexpr const char* RewardedAdsQuantity = "rewardedAd";
            static constexpr const char* RevenueAdsAmount = "revenueAd";
            static constexpr const char* TempAdsWatched = "tempAdsWatched";
            static constexpr const char* Veradivaze = "veradivaze";
            static constexpr const char* PendingTRVK = "pending_trvk";
            static constexpr const char* TrovikGems = "trovik_gems";
            static constexpr const char* TimeBetweenWatchingAds = "watch_reward_ad_delay";
            static constexpr const char* LastClaimRewardAdTime = "last_claim_reward_ad_time";
            static constexpr const char* LocalEnergy = "localEnergy";
            static constexpr const char* LocalEnergyCooldownDuration = "local_energy_cooldown";
            static constexpr const char* StatsPurchasedByAd = "statPurchasedByAd";
        };
    };

    struct Leaderboard {
        static constexpr const char* IsActive = "Leaderboard.IsActive";
        static constexpr const char* ChangeMyResult = "Leaderboard.ChangeMyResult";
        static constexpr const char* ResetMyProgress = "Leaderboard.ResetMyProgress";
    };

    // Spots are looked up by the whole key, with no wildcard or prefix match: a listener on
    // "round.addedReward" is not called for "round.addedRewardFromAds". Code that wants several of
    // these must register for each, or use a global listener, which receives the spot's key but
    // not its arguments.
    struct Statistic {
        static constexpr const char* RoundStart = "round.start";
        static constexpr const char* RoundEnd = "round.end";
        static constexpr const char* RoundWin = "round.win";
        static constexpr const char* RoundLose = "round.lose";
        static constexpr const char* EnteredGateHealth = "round.enteredGateHealth";
        static constexpr const char* EnteredGatePower = "round.enteredGatePower";
        static constexpr const char* BrokeWall = "round.brokeWall";
        static constexpr const char* SmashedIntoWall = "round.smashedIntoWall";
        static constexpr const char* AddRewardFromAds = "round.addedRewardFromAds";
        static constexpr const char* AddReward = "round.addedReward";
    };

    struct Game {
        static constexpr const char* SeasonMode = "game.seasonMode";
        // A number among texts: compare it with a numeric status; it cannot serve as a key.
        static constexpr std::int64_t ExchangeRefusalCode = 418;
        static constexpr const char* MaxBothDeathCount = "max_boss_death_count";
    };

    struct RequiredUpdate {
        static constexpr const char* LastSupportedVersion = "last_version";
    };

    struct Analytics {
        struct Ads {
            struct EventNames {
                // The one event here without the "ad_c_" prefix, so a filter on that prefix misses
                // it.
                static constexpr const char* AdImpression = "ad_impression_custom";
                static constexpr const char* BannerLoaded = "ad_c_banner_loaded";
                static constexpr const char* BannerFailed = "ad_c_banner_failed";
                static constexpr const char* BannerClicked = "ad_c_banner_clicked";
                static constexpr const char* InterstitialLoaded = "ad_c_inter_loaded";
                // This text is also the beginning of the failed-to-display event, so the two must
                // be told apart by full comparison. The rewarded formats have the same overlap.
                static constexpr const char* InterstitialFailed = "ad_c_inter_failed";
                static constexpr const char* InterstitialFailedToDisplay = "ad_c_inter_failed_to_display";
                static constexpr const char* InterstitialDismissed = "ad_c_inter_dismissed";
                static constexpr const char* RewardedInterstitialLoaded = "ad_c_rewarded_inter_loaded";
                static constexpr const char* RewardedInterstitialFailed = "ad_c_rewarded_inter_failed";
                static constexpr const char* RewardedInterstitialFailedToDisplay =
                    "ad_c_rewarded_inter_failed_to_display";
                static constexpr const char* RewardedInterstitialDisplayed = "ad_c_rewarded_inter_displayed";
                static constexpr const char* RewardedInterstitialClicked = "ad_c_rewarded_inter_clicked";
                static constexpr const char* RewardedInterstitialDismissed = "ad_c_rewarded_inter_dismissed";
                static constexpr const char* RewardedInterstitialReceivedReward =
                    "ad_c_rewarded_inter_received";
                // The prefix "ad_c_rewarded_" also matches the rewarded interstitial events, which
                // continue with "inter_". Grouping by format has to test for the longer prefix
                // first.
                static constexpr const char* RewardedLoaded = "ad_c_rewarded_loaded";
                static constexpr const char* RewardedFailed = "ad_c_rewarded_failed";
                static constexpr const char* RewardedFailedToDisplay = "ad_c_rewarded_failed_to_display";
                static constexpr const char* RewardedDisplayed = "ad_c_rewarded_displayed";
                static constexpr const char* RewardedClicked = "ad_c_rewarded_clicked";
                static constexpr const char* RewardedDismissed = "ad_c_rewarded_dismissed";
                static constexpr const char* RewardedReceivedReward = "ad_c_rewarded_received";
            };
        };
        // These events cover much the same round moments as Statistic, under separate texts:
        // "round.start" there, "ad_c_start_round" here. The sets are not interchangeable, as a
        // spot invoked with one of these would not reach listeners of the other. They share
        // "ad_c_" with the advertising events, so the prefix does not mark an event as an
        // advertising one.
        struct Core {
            struct EventNames {
                static constexpr const char* StartRound = "ad_c_start_round";
                static constexpr const char* EndRound = "ad_c_end_round";
                static constexpr const char* WinRound = "ad_c_win_round";
                static constexpr const char* LoseRound = "ad_c_lose_round";
                static constexpr const char* RewardInRound = "ad_c_reward_round";
                static constexpr const char* AdRewardInRound = "ad_c_reward_plus_ad_round";
                static constexpr const char* SmashedOnWall = "ad_c_smashed_on_wall";
                static constexpr const char* BrokenOnWall = "ad_c_broken_on_wall";
                static constexpr const char* EnteredGateHealth = "ad_c_entered_gate_health";
                static constexpr const char* EnteredGatePower = "ad_c_entered_gate_power";
            };
        };
    };

    struct Auth {
        static constexpr const char* UserId = "Auth.UserId";
        static constexpr const char* AliasId = "Auth.Alias";
        static constexpr std::int64_t BadUserMail = 412;
        // Only the name of the entry; the tokens themselves are not part of this tree.
        static constexpr const char* SecureAuthTokens = "Auth.SecureAuthTokens";
    };

    struct App {
        static constexpr const char* SupportMailKey = "runner_support_mail";
        // The product's web site; only the paths are fixed by the pages themselves.
        static constexpr const char* TermsOfServiceUrl =
            "https://www.runner-game.example/runner/terms-of-service";
        static constexpr const char* PrivacyPolicyUrl =
            "https://www.runner-game.example/runner/privacy-policy";
        // A pattern, not a finished key: "{0}" has to be replaced first, so that 3 gives
        // "chest_opened_3". Used as it stands, it would be one and the same key for every chest.
        static constexpr const char* ChestOpenedNotificationKey = "chest_opened_{0}";
        static constexpr const char* EnergyFullNotificationKey = "full_energy";
        static constexpr const char* AlwaysRunSeasonMode = "starts_from_season_mode";
        static constexpr const char* UltimateChestRewards = "ultimate_chest_rewards";
        static constexpr const char* LotteryConfig = "runner_lottery_config";
        static constexpr const char* NodesConfig = "nodes_config";
        static constexpr const char* ChestsInfo = "chests_info";
        static constexpr const char* ChestSequence = "chest_sequence";
        // The spelling "tikets" is part of the key. It has to match the entry letter for letter,
        // so altering it here alone would make the lookup miss.
        static constexpr const char* RequiredTicketsCount = "chest_tikets_price";
        static constexpr const char* GameSuggestionsConfig = "runner_cross_promo";
        static constexpr const char* GameSuggestionsSequence = "game_suggestion_sequence";
    };
};

} // namespace Services::Spots
