/*
 * Holds four lookup tables as function-local statics, so each map is built on the first call to
 * its function, under the language's thread-safe initialization, and later calls return a
 * reference to that same map.
 */
#include "net/RemoteSettingKeys.h"

namespace net {

const std::map<RemoteIntSetting, std::string>& RemoteSettingKeys::IntSettingKeys() {
    // A setting added to the enumeration needs a row here as well: Key reads the map with at(), so
    // BossMinLife gives "boss_min_life", while an id with no row throws std::out_of_range.
    static const std::map<RemoteIntSetting, std::string> keys{
        {RemoteIntSetting::DelayTime, "delay_time"},
        {RemoteIntSetting::DensityLevels, "density_levels"},
        {RemoteIntSetting::DelayTimeAfterReward, "delay_time_after_reward"},
        {RemoteIntSetting::BossMinLife, "boss_min_life"},
        {RemoteIntSetting::BossMaxLife, "boss_max_life"},
        {RemoteIntSetting::SeasonStartTime, "season_start_time"},
        {RemoteIntSetting::SeasonEndTime, "season_end_time"},
        {RemoteIntSetting::DensityPopupSeason, "density_popup_season"},
    };
    return keys;
}

const std::map<RemoteFloatSetting, std::string>& RemoteSettingKeys::FloatSettingKeys() {
    static const std::map<RemoteFloatSetting, std::string> keys{
        {RemoteFloatSetting::RunSpeed, "run_speed"},
        {RemoteFloatSetting::StatCostIncreaser, "stat_cost_increaser"},
        {RemoteFloatSetting::AmplLevelGold, "ampl_level_gold"},
        {RemoteFloatSetting::WallPowerReduce, "wall_power_reduce"},
        {RemoteFloatSetting::Sensitivity, "sensitivity"},
    };
    return keys;
}

const std::map<RemoteTextSetting, std::string>& RemoteSettingKeys::TextSettingKeys() {
    static const std::map<RemoteTextSetting, std::string> keys{
        {RemoteTextSetting::SeasonId, "season_id"},
        {RemoteTextSetting::WebLink, "web_link"},
    };
    return keys;
}

const std::map<SceneId, std::string>& RemoteSettingKeys::SceneNames() {
    // The names are returned letter for letter, capitals and underscore included: SceneId::GC_AUX
    // gives "GC_AUX".
    static const std::map<SceneId, std::string> names{
        {SceneId::MainGame, "MainGame"},
        {SceneId::Auth, "Auth"},
        {SceneId::GC_AUX, "GC_AUX"},
    };
    return names;
}

} // namespace net
