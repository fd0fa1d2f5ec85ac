/*
 * Backs the typed properties of the player record with two stores: positional lists inside the
 * record, and the season profile reached through SeasonProfile(). Local reads and writes go
 * through Section, which grows a list to its schema before an index is used. Properties that live
 * in both stores ask Season_isSwitchedOn first; that flag is itself local, so choosing a store
 * does not depend on the profile. The 32-bit values of this sort share one table and the pair
 * ReadSeasonOrLocal and WriteSeasonOrLocal, while gold and token gold have their own code. Stat
 * writes store first and post their event last.
 */
#include "data/user/UserData.h"

#include <algorithm>
#include <cmath>

#include "core/events/GameStream.h"
#include "core/observer/Pack.h"
#include "data/profile/Profile.h"
#include "data/spots/SpotNames.h"
#include "data/user/GlobalDataKind.h"
#include "data/user/StatPost.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace DudirIvazidazi::PlayerData {
namespace {

using Project::Internal::PlayerData::Profile;
using Services::Spots::SpotNames;
using GameProgress = SpotNames::Profile::GameProgress;
using LeaderboardKeys = SpotNames::Profile::Leaderboard;

// Schemas: the defaults by index, in section key order.
const std::vector<ValueList>& Schemas() {
    // A default gives both a value and a type: RepairSections compares variant alternatives, and
    // ReadLocal asks for the exact one. Rows must follow the numbering of UserDataSaved, because
    // SchemaOf indexes by it. A new value belongs at the end of its row, where older lists are
    // grown to reach it; inserting one in the middle would shift the meaning of values already
    // stored.
    static const std::vector<ValueList> schemas = {
        /* GameContent */ {std::int32_t{0}},
        /* Finance */ {std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, 0.0, 0.0},
        /* Stats */ {std::int32_t{1}, std::int32_t{0}, std::int32_t{1}, std::int32_t{0}, std::int32_t{0}},
        /* CatFight */ {std::int32_t{1}, std::int32_t{0}, std::int32_t{0}},
        /* Season */ {false, std::int32_t{1}, false, std::int32_t{0}, std::string()},
        /* Settings */ {true, true},
    };
    return schemas;
}

// Needs a known key: at() throws std::out_of_range for another one, so callers test IsKnownSection
// first.
const ValueList& SchemaOf(UserDataSaved key) {
    return Schemas().at(static_cast<std::size_t>(key));
}

const char* SectionName(UserDataSaved key) {
    static constexpr const char* names[] = {"GameContent", "Finance", "Stats",
                                            "CatFight",    "Season",  "Settings"};
    // A negative key turns into a huge unsigned number, so the single comparison below rejects
    // both ends; key -1 yields "unknown".
    const auto index = static_cast<std::size_t>(key);
    return index < std::size(names) ? names[index] : "unknown";
}

// A UserDataSaved can hold a number outside the enumerators, since the file reader casts any
// stored int32 to it.
bool IsKnownSection(UserDataSaved key) {
    const auto value = static_cast<std::int32_t>(key);
    return value >= 0 && value < kUserDataSavedCount;
}

// Finance[0] holds an int32 in fresh lists, an int64 once used, and a float in old records.
constexpr std::size_t kGoldIndex = 0;
// 2^63 as a float and a double: the first value past the int64 range.
constexpr double kInt64Limit = 9223372036854775808.0;

bool FloatFitsInt64(float value) {
    const double widened = static_cast<double>(value);
    // The bounds differ on purpose: -2^63 is a valid int64 and is let in, while 2^63 is one past
    // the largest and is not. Converting a float outside this range, or a NaN, to int64 is
    // undefined behaviour, so this test has to come before such a cast.
    return std::isfinite(widened) && widened >= -kInt64Limit && widened < kInt64Limit;
}

bool IsAcceptedGold(const DataValue& value) {
    if (std::holds_alternative<std::int32_t>(value) || std::holds_alternative<std::int64_t>(value))
        return true;
    if (const float* f = std::get_if<float>(&value))
        return FloatFitsInt64(*f);
    return false;
}

Profile& SeasonProfile() {
    return Profile::Instance();
}

// The profile value under the key, of exactly type T.
template <class T> T ReadProfile(const char* key) {
    // There is no fallback to a default: an absent key or a value boxed as another type throws
    // UserDataError. Season-mode reads therefore need the profile to hold its keys already.
    const engine::Boxed value = SeasonProfile().GetPropertyValue(key);
    if (!value.has_value())
        throw UserDataError(std::string("The profile has no value for \"") + key + "\"");
    if (const T* typed = engine::TryAs<T>(value))
        return *typed;
    throw UserDataError(std::string("The profile value \"") + key + "\" is of another type");
}

// T fixes the boxed type, so it must be the type the matching ReadProfile asks for: int64 for gold
// and token gold, int32 for the values in the table.
template <class T> void WriteProfile(const char* key, T value) {
    SeasonProfile().UpdatePropertyValue(key, engine::Boxed(value));
}

} // namespace

// Hands out a copy, and answers nullopt for an unknown section as well as for an index past the
// schema, so neither case throws.
std::optional<DataValue> SchemaDefault(UserDataSaved key, std::size_t index) {
    if (!IsKnownSection(key))
        return std::nullopt;
    const ValueList& schema = SchemaOf(key);
    if (index >= schema.size())
        return std::nullopt;
    return schema[index];
}

std::size_t SchemaLength(UserDataSaved key) {
    return IsKnownSection(key) ? SchemaOf(key).size() : 0;
}

void UserData::AddOnSeasonSwitched(engine::Listener<void()> callback) {
    OnSeasonSwitched.push_back(std::move(callback));
}

bool UserData::RemoveOnSeasonSwitched(const engine::Listener<void()>& callback) {
    const auto found = std::find(OnSeasonSwitched.begin(), OnSeasonSwitched.end(), callback);
    if (found == OnSeasonSwitched.end())
        return false;
    // Only the first match goes; a callback added twice stays registered once.
    OnSeasonSwitched.erase(found);
    return true;
}

void UserData::ResetSections() {
    // Replaces any existing map, so references obtained earlier from Section are no longer valid.
    // The new lists start empty and receive their defaults when Section or RepairSections first
    // touches them.
    SavedData.emplace();
    EnsureSections();
}

void UserData::EnsureSections() {
    if (!SavedData)
        SavedData.emplace();
    // Relies on the known keys being the unbroken run 0 to 5. try_emplace leaves a list that is
    // already there untouched, so calling this on a loaded record loses nothing.
    for (std::int32_t key = 0; key < kUserDataSavedCount; ++key)
        SavedData->try_emplace(static_cast<UserDataSaved>(key));
}

// Counts replacements only, not appended defaults. For example, Stats stored as int32 1, int32 0,
// bool true has its third element reset to int32 1 and two zeros appended, and the result is 1.
std::int32_t UserData::RepairSections() {
    if (!SavedData)
        return 0;
    std::int32_t replaced = 0;
    for (auto& [key, list] : *SavedData) {
        // A section with an unknown key has no schema to compare with; it is left as it is and
        // stays in the record for the next save.
        if (!IsKnownSection(key))
            continue;
        const ValueList& schema = SchemaOf(key);
        for (std::size_t i = 0; i < schema.size(); ++i) {
            // Elements before i exist by now, so here the list is exactly i long and a single
            // push_back fills position i.
            if (i >= list.size()) {
                list.push_back(schema[i]);
                continue;
            }
            // Gold is the exception to matching the schema's type: its default is an int32, but
            // SetGold and ReadGoldLocal leave an int64 there. A plain comparison of alternatives
            // would reset a real balance to 0.
            const bool fits = key == UserDataSaved::Finance && i == kGoldIndex
                                  ? IsAcceptedGold(list[i])
                                  : list[i].index() == schema[i].index();
            if (!fits) {
                engine::Log::Warning(std::string("Player data: ") + SectionName(key) + "[" +
                                     std::to_string(i) +
                                     "] held a value of another type; it is reset to its default");
                list[i] = schema[i];
                ++replaced;
            }
        }
    }
    return replaced;
}

// The common gate to local values. It returns a reference into the map, and growing the list may
// move its elements, so keep no element reference across a later call that could grow it. A
// section with an unknown key that is present is returned without growth.
ValueList& UserData::Section(UserDataSaved key) {
    if (!SavedData)
        throw UserDataError("The player data has no sections");
    const auto found = SavedData->find(key);
    if (found == SavedData->end())
        throw UserDataError(std::string("The player data has no section ") + SectionName(key));
    ValueList& list = found->second;
    if (IsKnownSection(key)) {
        const ValueList& schema = SchemaOf(key);
        // The current length is also the index of the next missing default. A Season list with two
        // elements receives schema entries 2, 3 and 4, in that order; a list longer than its
        // schema is left alone.
        while (list.size() < schema.size())
            list.push_back(schema[list.size()]);
    }
    return list;
}

template <class T> T UserData::ReadLocal(UserDataSaved key, std::size_t index) {
    // Nothing is converted here: an int64 in a slot read as int32 throws UserDataError. An index
    // past the end makes at() throw std::out_of_range instead.
    ValueList& list = Section(key);
    if (const T* typed = std::get_if<T>(&list.at(index)))
        return *typed;
    throw UserDataError(std::string("Player data ") + SectionName(key) + "[" + std::to_string(index) +
                        "] is of another type");
}

// Replaces the element whatever type it held. T is usually deduced from the argument, so the
// caller's argument type becomes the stored type and has to agree with the ReadLocal for the same
// slot.
template <class T> void UserData::WriteLocal(UserDataSaved key, std::size_t index, T value) {
    Section(key).at(index) = DataValue(std::in_place_type<T>, std::move(value));
}

std::int64_t UserData::ReadGoldLocal() {
    DataValue& slot = Section(UserDataSaved::Finance).at(kGoldIndex);
    if (const std::int32_t* small = std::get_if<std::int32_t>(&slot)) {
        // The cast makes its int64 before the assignment destroys the int32 that small points to.
        slot = static_cast<std::int64_t>(*small);
    } else if (const float* old = std::get_if<float>(&slot)) {
        if (!FloatFitsInt64(*old))
            throw UserDataError("Player data gold is outside the 64-bit range");
        // Nearest integer, ties to the even neighbour (the default rounding mode).
        slot = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(*old)));
    }
    return ReadLocal<std::int64_t>(UserDataSaved::Finance, kGoldIndex);
}

// A 32-bit value kept in the season profile while season mode is on and in a local section
// otherwise: its profile key; its local place (none: 0 outside season mode, and writes there are
// dropped); the event every write posts (none when absent); and the least value a season-mode read
// accepts (a smaller stored value is written as it, event included; 0: no least value).
struct SeasonOrLocal {
    const char* key;
    std::optional<UserDataSaved> section;
    std::size_t index;
    void (*event)();
    std::int32_t seasonMinimum;
};

namespace {
// {profile key, local section, index, event written, season minimum}; {} where there is none.
const SeasonOrLocal kBossLifePoints{GameProgress::BossLF, UserDataSaved::CatFight, 0, {}, 1};
const SeasonOrLocal kBossDeathCount{GameProgress::BossDC, UserDataSaved::CatFight, 1, {}, 0};
// With no section, the index is not used: a read outside season mode yields 0 before looking at
// it.
const SeasonOrLocal kUltimateDeathCount{GameProgress::UltimateBossDC, {}, 0, {}, 0};
const SeasonOrLocal kWinStreak{LeaderboardKeys::WinStreakVal, UserDataSaved::CatFight, 2, {}, 0};
// The season minimum of 1 equals the schema default of Stats[0], so a season-mode read does not
// fall below what a fresh local record gives.
const SeasonOrLocal kPowerPurchased{GameProgress::PowerPurchased, UserDataSaved::Stats, 0,
                                    &stats::PowerChanged::Post, 1};
const SeasonOrLocal kPowerByAd{GameProgress::PowerByAd, UserDataSaved::Stats, 1, &stats::PowerChanged::Post,
                               0};
const SeasonOrLocal kHealthPurchased{GameProgress::HealthPurchased, UserDataSaved::Stats, 2,
                                     &stats::HealthChanged::Post, 1};
const SeasonOrLocal kHealthByAd{GameProgress::HealthByAd, UserDataSaved::Stats, 3,
                                &stats::HealthChanged::Post, 0};
const SeasonOrLocal kTempAdsWatched{GameProgress::TempAdsWatched, UserDataSaved::Stats, 4, {}, 0};
} // namespace

// The minimum applies to the profile branch only; a local value comes back as stored, even below
// it. With season mode on and a profile value of 0 for kPowerPurchased, the profile is set to 1,
// the power event is posted and 1 is returned.
std::int32_t UserData::ReadSeasonOrLocal(const SeasonOrLocal& field) {
    if (!Season_isSwitchedOn())
        return field.section ? ReadLocal<std::int32_t>(*field.section, field.index) : 0;
    const std::int32_t value = ReadProfile<std::int32_t>(field.key);
    if (field.seasonMinimum > 0 && value < field.seasonMinimum) {
        // Goes through the full write, so for fields with an event, listeners can run in the
        // middle of what looks like a plain read.
        WriteSeasonOrLocal(field, field.seasonMinimum);
        return field.seasonMinimum;
    }
    return value;
}

// Stores the value as given, with no minimum applied, and does not compare it with the old one, so
// an unchanged value still posts.
void UserData::WriteSeasonOrLocal(const SeasonOrLocal& field, std::int32_t value) {
    if (Season_isSwitchedOn())
        WriteProfile(field.key, value);
    else if (field.section)
        WriteLocal(*field.section, field.index, value);
    // Posted after the store, because the pack carries only the kind and listeners read the points
    // back from the player data.
    if (field.event)
        field.event();
}

// --- Settings, season and game content ---------------------------------------------------

bool UserData::Settings_soundOn() {
    return ReadLocal<bool>(UserDataSaved::Settings, 0);
}
void UserData::SetSettings_soundOn(bool value) {
    WriteLocal(UserDataSaved::Settings, 0, value);
}
bool UserData::Settings_vibroOn() {
    return ReadLocal<bool>(UserDataSaved::Settings, 1);
}
void UserData::SetSettings_vibroOn(bool value) {
    WriteLocal(UserDataSaved::Settings, 1, value);
}

bool UserData::Season_isSwitchedOn() {
    return ReadLocal<bool>(UserDataSaved::Season, 0);
}
// The flag is stored before the callbacks run, so a callback that reads a property such as Gold()
// already gets it from the newly chosen store. No values are carried from one store to the other.
void UserData::SetSeason_isSwitchedOn(bool value) {
    WriteLocal(UserDataSaved::Season, 0, value);
    engine::PreferencesStore& preferences =
        engine::Engine::Require().System<engine::Application>().Preferences();
    preferences.SetInt(SpotNames::Game::SeasonMode, value ? 1 : 0);
    preferences.Save(); // kept with the switch, not only at a normal quit
    // A copy: callbacks may add or remove callbacks.
    const std::vector<engine::Listener<void()>> callbacks = OnSeasonSwitched;
    // Because the loop runs over the copy, a callback removed meanwhile is still called in this
    // round, and one added meanwhile waits for the next write. An empty listener is skipped.
    for (const auto& callback : callbacks)
        if (callback)
            callback();
}

// Works on the profile value, which is separate from the record's own MechanicPassCount field. A
// stored 0 is corrected in the profile as well as in the result.
std::int32_t UserData::Season_MechanicPassCount() {
    const std::int32_t value = ReadProfile<std::int32_t>(GameProgress::MechanicPassCount);
    if (value < 1) {
        SetSeason_MechanicPassCount(1);
        return 1;
    }
    return value;
}
void UserData::SetSeason_MechanicPassCount(std::int32_t value) {
    WriteProfile(GameProgress::MechanicPassCount, value);
}

// Kept in the local section in both modes, unlike the pass count above and the mechanic index
// below.
bool UserData::Season_ScenarioRandomizer() {
    return ReadLocal<bool>(UserDataSaved::Season, 2);
}
void UserData::SetSeason_ScenarioRandomizer(bool value) {
    WriteLocal(UserDataSaved::Season, 2, value);
}

// Goes to the profile even with season mode off, so a missing key throws UserDataError in either
// mode.
std::int32_t UserData::Season_IndexOfCurrectMechanicPlayed() {
    return ReadProfile<std::int32_t>(GameProgress::IndexOfCurrectMechanicPlayed);
}
void UserData::SetSeason_IndexOfCurrectMechanicPlayed(std::int32_t value) {
    WriteProfile(GameProgress::IndexOfCurrectMechanicPlayed, value);
}

std::string UserData::Season_ID() {
    return ReadLocal<std::string>(UserDataSaved::Season, 4);
}
void UserData::SetSeason_ID(std::string value) {
    WriteLocal(UserDataSaved::Season, 4, std::move(value));
}

std::int32_t UserData::Game_LaunchCount() {
    return ReadLocal<std::int32_t>(UserDataSaved::GameContent, 0);
}
void UserData::SetGame_LaunchCount(std::int32_t value) {
    WriteLocal(UserDataSaved::GameContent, 0, value);
}

// --- Finance -----------------------------------------------------------------------------

// Gold and the token gold stay outside the season-or-local table: the local gold slot has three
// stored forms, and the season's token gold is a 64-bit profile value held to 32 bits on reading.
std::int64_t UserData::Gold() {
    // The two stores keep separate balances; switching the mode changes which one is seen.
    if (Season_isSwitchedOn())
        return ReadProfile<std::int64_t>(GameProgress::CollectedGems);
    return ReadGoldLocal();
}
// The value is stored as an int64 in both stores. Locally that replaces an int32 or float form, so
// ReadGoldLocal has nothing left to convert.
void UserData::SetGold(std::int64_t value) {
    if (Season_isSwitchedOn())
        WriteProfile(GameProgress::CollectedGems, value);
    else
        WriteLocal(UserDataSaved::Finance, kGoldIndex, value);
}

std::int32_t UserData::TrovikGold() {
    // A season balance of 3000000000 reads as 2147483647 here. Code that adds to the balance and
    // writes it back should use the 64-bit pair, or the excess is lost.
    return engine::Mathf::ClampToInt32(TrovikGold64());
}
void UserData::SetTrovikGold(std::int32_t value) {
    // The argument widens to int64, so the profile value keeps the type that TrovikGold64 asks
    // for.
    SetTrovikGold64(value);
}
std::int64_t UserData::TrovikGold64() {
    if (Season_isSwitchedOn())
        return ReadProfile<std::int64_t>(LeaderboardKeys::SeasonVal);
    return ReadLocal<std::int32_t>(UserDataSaved::Finance, 1);
}
// The clamp also yields an int32, which makes WriteLocal store the type that the local read
// expects; an int64 in Finance[1] would make that read throw.
void UserData::SetTrovikGold64(std::int64_t value) {
    if (Season_isSwitchedOn())
        WriteProfile(LeaderboardKeys::SeasonVal, value);
    else
        WriteLocal(UserDataSaved::Finance, 1, engine::Mathf::ClampToInt32(value));
}

// This value and the two doubles after it stay in the local Finance section in both modes.
std::int32_t UserData::Veradivaze() {
    return ReadLocal<std::int32_t>(UserDataSaved::Finance, 2);
}
void UserData::SetVeradivaze(std::int32_t value) {
    WriteLocal(UserDataSaved::Finance, 2, value);
}
double UserData::PendingTRVK() {
    return ReadLocal<double>(UserDataSaved::Finance, 3);
}
void UserData::SetPendingTRVK(double value) {
    WriteLocal(UserDataSaved::Finance, 3, value);
}
double UserData::TrovikGems() {
    return ReadLocal<double>(UserDataSaved::Finance, 4);
}
void UserData::SetTrovikGems(double value) {
    WriteLocal(UserDataSaved::Finance, 4, value);
}

// --- Boss fight --------------------------------------------------------------------------

std::int32_t UserData::CF_BossLifePoints() {
    return ReadSeasonOrLocal(kBossLifePoints);
}
// Writing 0 in season mode reads back as 1, because of the minimum in the table; outside season
// mode it reads back as 0.
void UserData::SetCF_BossLifePoints(std::int32_t value) {
    WriteSeasonOrLocal(kBossLifePoints, value);
}

std::int32_t UserData::CF_BossDeathCount() {
    return ReadSeasonOrLocal(kBossDeathCount);
}
void UserData::SetCF_BossDeathCount(std::int32_t value) {
    WriteSeasonOrLocal(kBossDeathCount, value);
}

std::int32_t UserData::CF_UltimateBossDeathCount() {
    return ReadSeasonOrLocal(kUltimateDeathCount);
}
void UserData::SetCF_UltimateBossDeathCount(std::int32_t value) {
    WriteSeasonOrLocal(kUltimateDeathCount, value);
}

std::int32_t UserData::WinStreakCount() {
    return ReadSeasonOrLocal(kWinStreak);
}
void UserData::SetWinStreakCount(std::int32_t value) {
    WriteSeasonOrLocal(kWinStreak, value);
}

// --- Stats -------------------------------------------------------------------------------

std::int32_t UserData::PowerPointsPurchased() {
    return ReadSeasonOrLocal(kPowerPurchased);
}
void UserData::SetPowerPointsPurchased(std::int32_t value) {
    WriteSeasonOrLocal(kPowerPurchased, value);
}

std::int32_t UserData::PowerPointsByAd() {
    return ReadSeasonOrLocal(kPowerByAd);
}
void UserData::SetPowerPointsByAd(std::int32_t value) {
    WriteSeasonOrLocal(kPowerByAd, value);
}

std::int32_t UserData::HealthPointsPurchased() {
    return ReadSeasonOrLocal(kHealthPurchased);
}
void UserData::SetHealthPointsPurchased(std::int32_t value) {
    WriteSeasonOrLocal(kHealthPurchased, value);
}

std::int32_t UserData::HealthPointsByAd() {
    return ReadSeasonOrLocal(kHealthByAd);
}
void UserData::SetHealthPointsByAd(std::int32_t value) {
    WriteSeasonOrLocal(kHealthByAd, value);
}

// Unlike the _temp_ fields, this count sits in Stats[4] or in the profile, so it is saved with its
// store.
std::int32_t UserData::TempAdsWatched() {
    return ReadSeasonOrLocal(kTempAdsWatched);
}
void UserData::SetTempAdsWatched(std::int32_t value) {
    WriteSeasonOrLocal(kTempAdsWatched, value);
}

// --- Run temporaries ---------------------------------------------------------------------

void UserData::SetTempPowerPoints(std::int32_t value) {
    // Held in memory only, yet it posts the same event as the stored power points; a listener
    // can't tell from the pack which part changed. An argument of -5 is kept as 0, and the event
    // goes out even when the result is unchanged.
    _temp_powerPoints = std::max(value, 0);
    stats::PowerChanged::Post();
}
void UserData::SetTempHealthPoints(std::int32_t value) {
    // Follows the same rule as the power points, with the health event.
    _temp_healthPoints = std::max(value, 0);
    stats::HealthChanged::Post();
}

} // namespace DudirIvazidazi::PlayerData
