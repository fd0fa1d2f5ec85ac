#pragma once
// UserData: the player's locally kept data record: four plain fields, six sections of typed
// values (each a positional list grown to its schema with defaults on access, so records written
// by older versions gain later values), run temporaries kept in memory only, and the typed
// properties that read and write them. While season mode is on, many properties go to the
// server-synced profile instead (under the SpotNames profile keys). Owned by UserDataStore, which
// creates, loads and saves it; the record never saves itself. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Listener.h"

namespace DudirIvazidazi::PlayerData {

// The section keys, in the order EnsureSections adds them.
enum class UserDataSaved : std::int32_t {
    GameContent = 0,
    Finance = 1,
    Stats = 2,
    CatFight = 3,
    Season = 4,
    Settings = 5,
};
inline constexpr std::int32_t kUserDataSavedCount = 6;

enum class SeasonState : std::int32_t {
    ExitByUser = 0,
    NormalOver = 1,
    OutOfDate = 2,
};

// One element of a section: exactly one of the six stored types; the type survives save and load.
using DataValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
using ValueList = std::vector<DataValue>;
using SectionMap = std::map<UserDataSaved, ValueList>;

// Where a value lives in each mode (defined with the table of such values in UserData.cpp).
struct SeasonOrLocal;

// A section, a stored element or a profile value is missing or of another type than expected.
class UserDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UserData {
public:
    UserData() = default;

    // --- Stored fields (written to the file) ------------------------------------------------
    bool TutorialPassed = false;
    std::int32_t MechanicPassCount = 1;
    bool ScenarioRandomizer = false;
    std::int32_t IndexOfCurrectMechanicPlayed = 0;
    // The six sections; absent only in a record that was stored without them.
    std::optional<SectionMap> SavedData = SectionMap{};

    // --- In memory only -----------------------------------------------------------------
    // Called after every write of Season_isSwitchedOn, in the order added.
    std::vector<engine::Listener<void()>> OnSeasonSwitched;
    SeasonState _temp_sst = SeasonState::ExitByUser;
    std::int64_t _temp_gold = 0;
    std::int32_t _temp_powerPoints = 0;
    std::int32_t _temp_healthPoints = 0;

    void AddOnSeasonSwitched(engine::Listener<void()> callback);
    // Removes one registration equal to the callback; false when there was none.
    bool RemoveOnSeasonSwitched(const engine::Listener<void()>& callback);

    // Gives the record an empty sections map, then the six sections (used for a fresh record).
    void ResetSections();
    // Adds an empty list for every section key the record lacks, in key order.
    void EnsureSections();

    // Brings stored sections to their schemas once, after a load: a list shorter than its
    // schema is grown with the defaults; an element of another type than the schema's (for
    // Finance[0]: int32, int64 or a float that fits int64) is replaced by the default, with a
    // warning naming the place. Entries beyond a schema are kept. Returns the number replaced.
    std::int32_t RepairSections();

    // --- Properties: in season mode many of them use the profile (see the .cpp table) ------
    bool Settings_soundOn();
    void SetSettings_soundOn(bool value);
    bool Settings_vibroOn();
    void SetSettings_vibroOn(bool value);
    // A write also sets the preferences entry "game.seasonMode" to 1 or 0, then calls
    // OnSeasonSwitched, whether or not the value changed.
    bool Season_isSwitchedOn();
    void SetSeason_isSwitchedOn(bool value);
    // Read from the profile in both modes; never below 1 (a lower value is replaced by 1).
    std::int32_t Season_MechanicPassCount();
    void SetSeason_MechanicPassCount(std::int32_t value);
    bool Season_ScenarioRandomizer();
    void SetSeason_ScenarioRandomizer(bool value);
    std::int32_t Season_IndexOfCurrectMechanicPlayed();
    void SetSeason_IndexOfCurrectMechanicPlayed(std::int32_t value);
    std::string Season_ID();
    void SetSeason_ID(std::string value);
    std::int32_t Game_LaunchCount();
    void SetGame_LaunchCount(std::int32_t value);

    std::int64_t Gold();
    void SetGold(std::int64_t value);
    // In season mode the profile's 64-bit "seasonVal", saturated to the 32-bit range.
    std::int32_t TrovikGold();
    void SetTrovikGold(std::int32_t value);
    // The whole value: in season mode "seasonVal" unnarrowed, so a balance above the 32-bit
    // range survives a read-modify-write; in normal mode the local 32-bit slot (a write beyond
    // its range stops at the nearest bound).
    std::int64_t TrovikGold64();
    void SetTrovikGold64(std::int64_t value);
    std::int32_t Veradivaze();
    void SetVeradivaze(std::int32_t value);
    double PendingTRVK();
    void SetPendingTRVK(double value);
    double TrovikGems();
    void SetTrovikGems(double value);

    std::int32_t CF_BossLifePoints();
    void SetCF_BossLifePoints(std::int32_t value);
    std::int32_t CF_BossDeathCount();
    void SetCF_BossDeathCount(std::int32_t value);
    // 0 outside season mode, where a write does nothing.
    std::int32_t CF_UltimateBossDeathCount();
    void SetCF_UltimateBossDeathCount(std::int32_t value);
    std::int32_t WinStreakCount();
    void SetWinStreakCount(std::int32_t value);

    // Writes post Global_PostData [StatPowerChanged] or [StatHealthChanged] after storing.
    std::int32_t PowerPointsPurchased();
    void SetPowerPointsPurchased(std::int32_t value);
    std::int32_t PowerPointsByAd();
    void SetPowerPointsByAd(std::int32_t value);
    std::int32_t HealthPointsPurchased();
    void SetHealthPointsPurchased(std::int32_t value);
    std::int32_t HealthPointsByAd();
    void SetHealthPointsByAd(std::int32_t value);
    std::int32_t TempAdsWatched();
    void SetTempAdsWatched(std::int32_t value);

    SeasonState TempSeasonState() const { return _temp_sst; }
    void SetTempSeasonState(SeasonState value) { _temp_sst = value; }
    std::int64_t TempGold() const { return _temp_gold; }
    void SetTempGold(std::int64_t value) { _temp_gold = value; }
    // A negative value is stored as 0; writes post the stat event.
    std::int32_t TempPowerPoints() const { return _temp_powerPoints; }
    void SetTempPowerPoints(std::int32_t value);
    std::int32_t TempHealthPoints() const { return _temp_healthPoints; }
    void SetTempHealthPoints(std::int32_t value);

    // The player's VIP status as the record holds it: nothing grants one, so always false.
    bool IsVip() const { return false; }

    // The list of a section, grown to its schema; UserDataError when the section is missing.
    ValueList& Section(UserDataSaved key);

private:
    template <class T> T ReadLocal(UserDataSaved key, std::size_t index);
    template <class T> void WriteLocal(UserDataSaved key, std::size_t index, T value);
    std::int64_t ReadGoldLocal();
    std::int32_t ReadSeasonOrLocal(const SeasonOrLocal& field);
    void WriteSeasonOrLocal(const SeasonOrLocal& field, std::int32_t value);
};

// The schema default of one element, or nothing beyond the schema.
std::optional<DataValue> SchemaDefault(UserDataSaved key, std::size_t index);
// The number of elements in a section's schema.
std::size_t SchemaLength(UserDataSaved key);

} // namespace DudirIvazidazi::PlayerData
