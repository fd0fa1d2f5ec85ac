#pragma once
// RemoteSettingKeys: the fixed tables from the run-tuning setting ids to their remote
// configuration keys (whole numbers, decimal numbers, texts) and from scene ids to scene names.
// Built once on first use and never changed; the tables iterate in id order. Any thread may read.

#include <cstdint>
#include <map>
#include <string>

namespace net {

enum class RemoteIntSetting : std::int32_t {
    DelayTime = 0,
    DensityLevels = 1,
    DelayTimeAfterReward = 2,
    BossMinLife = 3,
    BossMaxLife = 4,
    SeasonStartTime = 5,
    SeasonEndTime = 6,
    DensityPopupSeason = 7,
};

enum class RemoteFloatSetting : std::int32_t {
    RunSpeed = 0,
    StatCostIncreaser = 1,
    AmplLevelGold = 2,
    WallPowerReduce = 3,
    Sensitivity = 4,
};

enum class RemoteTextSetting : std::int32_t {
    SeasonId = 0,
    WebLink = 1,
};

enum class SceneId : std::int32_t {
    MainGame = 0,
    Auth = 1,
    GC_AUX = 2,
};

class RemoteSettingKeys {
public:
    RemoteSettingKeys() = delete;

    static const std::map<RemoteIntSetting, std::string>& IntSettingKeys();
    static const std::map<RemoteFloatSetting, std::string>& FloatSettingKeys();
    static const std::map<RemoteTextSetting, std::string>& TextSettingKeys();
    static const std::map<SceneId, std::string>& SceneNames();

    // The key of one setting (std::out_of_range for a number outside its enumeration).
    static const std::string& Key(RemoteIntSetting setting) { return IntSettingKeys().at(setting); }
    static const std::string& Key(RemoteFloatSetting setting) { return FloatSettingKeys().at(setting); }
    static const std::string& Key(RemoteTextSetting setting) { return TextSettingKeys().at(setting); }
    static const std::string& SceneName(SceneId scene) { return SceneNames().at(scene); }
};

} // namespace net
