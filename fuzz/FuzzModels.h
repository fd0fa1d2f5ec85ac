#pragma once
// Every record the game reads from JSON (stored records, backend replies, remote settings, the
// content databases and layouts), each with a round trip for the fuzz target and a sample for the
// seed writer. An input's first byte picks the record (modulo the count), the rest is its text.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "catalog/CamParamsDatabase.h"
#include "catalog/FxDatabase.h"
#include "catalog/GameParamsDatabase.h"
#include "catalog/LevelsDatabase.h"
#include "content/run/LevelLayout.h"
#include "data/account/Passphrase.h"
#include "data/economy/LocalEnergy.h"
#include "data/profile/ProfileDTO.h"
#include "data/profile/RoundDTO.h"
#include "engine/app/ApplicationSettings.h"
#include "engine/json/JsonUtility.h"
#include "fuzz/FuzzSupport.h"
#include "meta/chests/ChestIconsConfig.h"
#include "meta/chests/ChestSequences.h"
#include "meta/chests/ChestsInfo.h"
#include "meta/promo/SuggestionConfig.h"
#include "net/BackendModels.h"
#include "net/ChestResponse.h"
#include "net/Cooldown.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/Log.h"
#include "net/LotteryConfig.h"
#include "net/SecureExchangeBerriesToEnergy.h"
#include "net/SecureGetStatsResponse.h"
#include "net/SecureRunAttemptResponse.h"
#include "net/TimeStamp.h"
#include "run/fight/BossesDatabase.h"
#include "services/notifications/NotificationInstaller.h"
#include "ui/kit/IconsConfig.h"

namespace fuzz {

struct JsonModel {
    const char* name;
    // Reads the text as the record (JsonError on bad text); a record read is written, read again
    // and written again to the same text.
    void (*roundTrip)(std::string_view text);
    // The text of a default record, a seed.
    std::string (*sample)();
    // The content data file holding the game's own record of this type, if any.
    const char* contentFile;
};

template <class T> void RoundTrip(std::string_view text) {
    const T value = engine::JsonUtility::FromJson<T>(text);
    const std::string written = engine::JsonUtility::ToJson(value);
    try {
        Check(engine::JsonUtility::ToJson(engine::JsonUtility::FromJson<T>(written)) == written,
              "a record written reads back the same");
    } catch (const engine::JsonError&) {
        Fail("a record written reads back");
    }
}

template <class T> std::string Sample() {
    return engine::JsonUtility::ToJson(T{});
}

template <class T> constexpr JsonModel Model(const char* name, const char* contentFile = nullptr) {
    return {name, &RoundTrip<T>, &Sample<T>, contentFile};
}

inline std::span<const JsonModel> JsonModels() {
    namespace profile = Project::Runner::ProfileModel;
    static const JsonModel models[] = {
        Model<profile::ProfileDTO>("ProfileDTO"),
        Model<profile::RoundDTO>("RoundDTO"),
        Model<DudirIvazidazi::Managers::LocalEnergy>("LocalEnergy"),
        Model<net::ChestResponse>("ChestResponse"),
        Model<net::SecureAuthUserResponse>("SecureAuthUserResponse"),
        Model<net::SecureGetJarResponse>("SecureGetJarResponse"),
        Model<net::SecureStartOpenJarResponse>("SecureStartOpenJarResponse"),
        Model<net::SecureOpenJarResponse>("SecureOpenJarResponse"),
        Model<net::SecureExchangeBerriesToOpenJarResponse>("SecureExchangeBerriesToOpenJarResponse"),
        Model<net::Cooldown>("Cooldown"),
        Model<net::TimeStamp>("TimeStamp"),
        Model<net::SecureGetStatsResponse>("SecureGetStatsResponse"),
        Model<net::SecureRunAttemptResponse>("SecureRunAttemptResponse"),
        Model<net::SecureExchangeBerriesToEnergyResponse>("SecureExchangeBerriesToEnergyResponse"),
        Model<net::RemoteConfigSettings>("RemoteConfigSettings"),
        Model<net::Log>("Log"),
        Model<Project::Account::Passphrase>("Passphrase"),
        Model<engine::ApplicationSettings>("ApplicationSettings", "Settings/Application.json"),
        Model<run::GameParamsDatabase>("GameParamsDatabase", "Databases/GameParams.json"),
        Model<run::FxDatabase>("FxDatabase", "Databases/Fx.json"),
        Model<run::CamParamsDatabase>("CamParamsDatabase", "Databases/CamParams.json"),
        Model<run::LevelsDatabase>("LevelsDatabase", "Databases/Levels.json"),
        Model<run::BossesDatabase>("BossesDatabase", "Databases/Bosses.json"),
        Model<content::LevelLayout>("LevelLayout", "Levels/l3.json"),
        Model<ui::IconsConfig<>>("IconsConfig"),
        Model<meta::chests::ChestsInfo>("ChestsInfo"),
        Model<meta::chests::ChestSequences>("ChestSequences"),
        Model<meta::chests::ChestIconsConfig>("ChestIconsConfig", "Settings/ChestIcons.json"),
        Model<meta::chests::RewardIconsConfig>("RewardIconsConfig", "Settings/RewardIcons.json"),
        Model<net::LotteryConfig>("LotteryConfig"),
        Model<meta::SuggestionConfig>("SuggestionConfig"),
        Model<net::NotificationInstaller>("NotificationInstaller", "Settings/Notifications.json"),
    };
    return models;
}

} // namespace fuzz
