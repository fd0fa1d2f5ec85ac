/*
 * Runs the season leaderboard from one coroutine loop that waits for its services in turn, starts
 * an activation, keeps the hot list loaded and goes back to waiting when sign-in or configuration
 * is lost. Queries go through FetchTop, which fills one of two caches: m_hot from the loop, m_full
 * from ListEntries. Place lookups search those caches and send nothing themselves. Construct has
 * to supply the services before the loop can get past its first wait. Coroutines that touch
 * members after a wait check the m_alive token first, because the component may have been
 * destroyed meanwhile.
 */
#include "meta/LeaderboardService.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/profile/IProfile.h"
#include "data/profile/Profile.h"
#include "data/spots/SpotNames.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/task/Tasks.h"
#include "engine/text/Invariant.h"
#include "engine/text/TextUtils.h"
#include "net/FirebaseDataBaseService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/HostedServiceTypes.h"
#include "net/LeaderboardRowKey.h"
#include "net/ServerTime.h"
#include "net/WebRequestHandler.h"
#include "platform/database/RealtimeDatabase.h"

namespace meta {

using Services::Spots::SpotNames;
using Services::Spots::SpotService;

namespace {

// Goes out as the sender, the first argument of the spots raised here.
constexpr const char* kLogHeader = "LeaderboardService";
// How often a failed hot-list read is tried again while the leaderboard stays active.
constexpr float kFirstRetrySeconds = 1.0f;
constexpr float kMaxRetrySeconds = 30.0f;
// Developer repeats of a gain are bounded whatever the setting says.
constexpr std::int32_t kMaxTicketRepeats = 100;

// The child's value boxed as the database holds it.
engine::Boxed BoxDatabaseValue(const nlohmann::json& value) {
    // is_number_integer is true for signed and unsigned numbers alike, so the unsigned case is
    // split off inside. An unsigned value above INT64_MAX is clamped to it; a plain conversion
    // would turn it negative.
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto unsignedValue = value.get<std::uint64_t>();
            return unsignedValue > static_cast<std::uint64_t>(INT64_MAX)
                       ? INT64_MAX
                       : static_cast<std::int64_t>(unsignedValue);
        }
        return value.get<std::int64_t>();
    }
    if (value.is_number_float())
        return value.get<double>();
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_null())
        return engine::Boxed();
    // Only arrays and objects get this far; they are kept as their JSON text.
    return value.dump();
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // Overflow needs both operands to have the same sign, so the sign of b alone tells which end
    // was passed: INT64_MAX + 5 gives INT64_MAX, and INT64_MIN + -5 gives INT64_MIN.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

// The wait for a request's end, bound to a token. Built outside the coroutine body: a lambda
// that copies a coroutine local inside a co_await expression lost the request's value on g++ 12.
template <class T>
engine::TaskWaitAwaiter UntilRequestEnds(const platform::PendingPtr<T>& pending,
                                         engine::CancellationToken token) {
    return engine::Tasks::WaitUntil([pending] { return pending->IsDone(); }, std::move(token));
}

// Text that is not an int32 counts as 0: a cache time of 0 seconds, or a list size of 0 rows.
std::int32_t ParseSetting(const std::string& text) {
    return engine::Invariant::TryParseInt32(text).value_or(0);
}

} // namespace

// Passes only the base on. The copy's own members take their defaults: no services, no settings,
// empty caches, not listening, and a fresh m_alive token, so that destroying one component does
// not stop the other's coroutines. The copy needs its own Construct call.
LeaderboardService::LeaderboardService(const LeaderboardService& other)
    : engine::ComponentOf<LeaderboardService, Services::MonoSingleton<LeaderboardService>>(other) {}

template <class T> LeaderboardService::ServiceRef<T> LeaderboardService::Hold(T* service) {
    ServiceRef<T> held;
    held.pointer = service;
    // The cast finds out at run time whether the service is an engine object. If so, Get returns
    // null once that object is destroyed; if not, the raw pointer is returned unchecked. A null
    // service fails the cast and stays a null, untracked pointer.
    if (auto* object = dynamic_cast<engine::Object*>(service)) {
        held.life = engine::Handle<engine::Object>(object);
        held.tracked = true;
    }
    return held;
}

void LeaderboardService::Construct(net::IRemoteConfigService* remoteConfig, net::IAuthenticate* auth,
                                   Project::Internal::PlayerData::IProfile* profile,
                                   net::IDataBaseService* database, net::ServerTime* serverTime) {
    m_remoteConfig = Hold(remoteConfig);
    m_auth = Hold(auth);
    m_profile = Hold(profile);
    m_database = Hold(database);
    m_serverTime = Hold(serverTime);
}

net::IRemoteConfigService* LeaderboardService::RemoteConfig() const {
    return m_remoteConfig.Get();
}
net::IAuthenticate* LeaderboardService::Auth() const {
    return m_auth.Get();
}
Project::Internal::PlayerData::IProfile* LeaderboardService::Profile() const {
    return m_profile.Get();
}
net::ServerTime* LeaderboardService::Time() const {
    return m_serverTime.Get();
}

platform::RealtimeDatabase* LeaderboardService::Database() const {
    net::IDataBaseService* service = m_database.Get();
    return service ? service->Provider() : nullptr;
}

std::int32_t LeaderboardService::Size() const {
    return m_settings ? m_settings->TopAmount : 0;
}

std::int32_t LeaderboardService::HotSize() const {
    if (!m_settings)
        return kMinHotSize;
    // Integer division: a TopAmount of 25000 gives 250 rows, while 5000 gives 50 and is raised to
    // 100. The result can therefore be larger than Size() when TopAmount is below 100.
    const std::int32_t share = m_settings->TopAmount / 100;
    return share > kMinHotSize ? share : kMinHotSize;
}

std::string LeaderboardService::SeasonID() const {
    return m_settings ? m_settings->SeasonId : std::string();
}

bool LeaderboardService::IsValidSeasonId(std::string_view seasonId) {
    return net::LeaderboardRowKey::IsValidSeasonId(seasonId);
}

// --- Activation -------------------------------------------------------------------------------

void LeaderboardService::Start() {
    ActivationLoop(DestroyCancellationToken()).Forget();
}

void LeaderboardService::OnDestroy() {
    StopListening();
    // Drops the only strong reference, so the weak copies held by suspended coroutines expire and
    // those coroutines return without touching members.
    m_alive.reset();
}

// Not the opposite of IsActive, which looks at the settings alone. This one also turns true when
// the user signs out, or when the configuration is gone or not ready, and that is what ends an
// activation.
bool LeaderboardService::Deactivated() const {
    net::IAuthenticate* auth = Auth();
    net::IRemoteConfigService* remote = RemoteConfig();
    return !m_settings || !auth || !auth->IsAuthenticated() || !remote || !remote->IsReady();
}

engine::Task<void> LeaderboardService::ActivationLoop(engine::CancellationToken token) {
    using engine::Tasks;
    // Each pass is one activation. Settings are read again at its start, so a new season id or
    // size is picked up after a sign-out and sign-in, not in the middle of an activation.
    while (!token.IsCancellationRequested()) {
        co_await Tasks::WaitUntil(
            [this] {
                net::IRemoteConfigService* remote = RemoteConfig();
                return remote && remote->IsReady();
            },
            token);
        ReadSettings();
        co_await Tasks::WaitUntil(
            [this] {
                net::IAuthenticate* auth = Auth();
                return auth && auth->IsAuthenticated();
            },
            token);
        co_await Tasks::WaitUntil(
            [this] {
                auto* profile = Profile();
                return profile && profile->IsReady();
            },
            token);
        co_await Tasks::WaitUntil([this] { return IsActive(); }, token);

        PostIsActive();
        // Has to come before StartListening: a gain added first would be wiped by the reset for a
        // new season.
        CheckSeason();
        StartListening();

        // A failed hot-list read is logged and tried again later (1, 2, 4 ... 30 s) while the
        // leaderboard stays active; it never ends the loop.
        bool hotLoaded = false;
        float retryDelay = kFirstRetrySeconds;
        double retryAt = 0.0;
        while (true) {
            if (!hotLoaded && !Deactivated()) {
                try {
                    std::optional<Read> read = co_await FetchTop(HotSize(), token);
                    // An empty result (invalid season id or no rows in the node) leaves m_hot as
                    // it was and still counts as loaded, so it is not retried in this activation.
                    // Only an exception leads to a retry.
                    if (read)
                        m_hot = std::move(*read);
                    hotLoaded = true;
                } catch (const engine::OperationCanceledException&) {
                    // Caught ahead of the general handler so that a cancelled wait ends the loop
                    // and is not logged and retried as a failed read.
                    throw;
                } catch (const std::exception& error) {
                    engine::Log::Exception(error, "LeaderboardService: the hot list could not be read");
                    // Only the time of the next try is noted here, since C++ allows no co_await
                    // inside a handler; the wait follows below.
                    retryAt = engine().time().time + static_cast<double>(retryDelay);
                    retryDelay = std::min(retryDelay * 2.0f, kMaxRetrySeconds);
                }
            }
            co_await Tasks::WaitUntil(
                [this, &hotLoaded, &retryAt] {
                    // Once the hot list is loaded, only deactivation ends this wait. Until then
                    // the retry time ends it too, and the loop goes round for another read.
                    return Deactivated() || (!hotLoaded && engine().time().time >= retryAt);
                },
                token);
            if (Deactivated())
                break;
        }

        PostIsActive();
        StopListening();
    }
}

void LeaderboardService::ReadSettings() {
    net::IRemoteConfigService* remote = RemoteConfig();
    if (!remote)
        return;
    const std::string seasonId = remote->GetStringValues(SeasonIdKey);
    const std::int32_t cacheTime = ParseSetting(remote->GetStringValues(CacheTimeKey));
    const std::int32_t topAmount = ParseSetting(remote->GetStringValues(SizeKey));
    // The settings object is replaced, not edited, so a pointer obtained from Settings() must not
    // be kept past the next read. It is stored before the event is raised, so listeners already
    // see the new values.
    m_settings = std::make_shared<const LeaderboardSettings>(seasonId, cacheTime, topAmount);
    UpdatedLeaderboardSettingsEvent.Invoke();
    engine().System<engine::Application>().Preferences().SetInt(SpotNames::Leaderboard::IsActive, 1);
}

void LeaderboardService::PostIsActive() {
    SpotService::Invoke(SpotNames::Leaderboard::IsActive, {std::string(kLogHeader), IsActive()});
    engine().System<engine::Application>().Preferences().SetInt(SpotNames::Leaderboard::IsActive,
                                                                IsActive() ? 1 : 0);
}

void LeaderboardService::CheckSeason() {
    auto* profile = Profile();
    if (!profile || !m_settings)
        return;
    const engine::Boxed stored = profile->GetPropertyValue(SpotNames::Profile::Leaderboard::SeasonIdVal);
    // A missing id, or one that is not text, falls through to the reset just as a different id
    // does. Letter case does not matter: "S1" and "s1" are the same season.
    if (const std::string* storedId = engine::TryAs<std::string>(stored))
        if (engine::TextUtils::EqualsIgnoreCase(*storedId, m_settings->SeasonId))
            return;
    const bool debug = engine().IsDebugBuild();
    if (debug)
        engine::Log::Info("LeaderboardService: a new season begins; the season score is reset");
    // The zero is typed as int64 on purpose: OnChangeMyResult and FullListBehindOwnScore read the
    // score as exactly that type. Score and season id are set together before the one Save, and
    // the reset spot follows it, so its listeners find the new state.
    profile->UpdatePropertyValue(SpotNames::Profile::Leaderboard::SeasonVal, std::int64_t{0});
    profile->UpdatePropertyValue(SpotNames::Profile::Leaderboard::SeasonIdVal, m_settings->SeasonId);
    profile->Save();
    if (debug)
        engine::Log::Info("LeaderboardService: the season score was reset and saved");
    SpotService::Invoke(SpotNames::Leaderboard::ResetMyProgress, {std::string(kLogHeader)});
}

// --- Gains ------------------------------------------------------------------------------------

void LeaderboardService::StartListening() {
    // Activation can happen many times in the component's life; the flag keeps a second listener
    // from being added, which would count each gain twice.
    if (m_listening)
        return;
    SpotService::AddListener(SpotNames::Leaderboard::ChangeMyResult,
                             engine::MakeListener(this, &LeaderboardService::OnChangeMyResult), 0.0f);
    m_listening = true;
}

void LeaderboardService::StopListening() {
    if (!m_listening)
        return;
    SpotService::RemoveListener(SpotNames::Leaderboard::ChangeMyResult,
                                engine::MakeListener(this, &LeaderboardService::OnChangeMyResult));
    m_listening = false;
}

void LeaderboardService::OnChangeMyResult(const Services::Spots::SpotArgs& args) {
    if (args.size() < 2)
        return;
    // The gain is converted before the profile is touched, so an argument of the wrong type leaves
    // the score as it was.
    const std::int64_t gain = engine::As<std::int64_t>(args[1]);
    auto* profile = Profile();
    if (!profile)
        return;
    const char* key = SpotNames::Profile::Leaderboard::SeasonVal;
    // Read first: a stored value of another type raises before anything is added or sent.
    std::int64_t value = engine::As<std::int64_t>(profile->GetPropertyValue(key));
    std::int32_t times = 1;
    if (engine().IsDebugBuild())
        if (auto* full = dynamic_cast<Project::Internal::PlayerData::Profile*>(profile))
            times = std::clamp(full->CountTicketsRequests, 1, kMaxTicketRepeats);
    // Each repeat adds the full gain and sends its own log: a gain of 10 with 3 repeats raises the
    // score by 30 and sends three logs of 10. Outside debug builds there is one pass.
    for (std::int32_t i = 0; i < times; ++i) {
        value = SaturatingAdd(value, gain);
        profile->UpdatePropertyValue(key, value);
        net::WebRequestHandler::Instance().SendCollectTicketsLog(gain);
    }
}

// --- Rows -------------------------------------------------------------------------------------

engine::Task<std::optional<LeaderboardService::Read>>
LeaderboardService::FetchTop(std::int32_t rows, engine::CancellationToken token) {
    const std::string seasonId = SeasonID();
    // Empty optional, empty Read and exception mean different things to callers: nothing to take
    // over, so the old cache stays; a valid list of no rows, which replaces it; and a failure,
    // which can be tried again.
    if (!IsValidSeasonId(seasonId)) {
        engine::Log::Warning(
            "LeaderboardService: the season id is empty or not a valid node path; nothing is read");
        co_return std::nullopt;
    }
    if (rows <= 0)
        co_return Read{};
    platform::RealtimeDatabase* database = Database();
    if (!database)
        throw std::runtime_error("LeaderboardService: no realtime database to read the leaderboard from");
    platform::DatabaseQuery query;
    // Values are ordered ascending, so limiting to the last rows keeps the highest ones.
    query.orderBy = platform::DatabaseQuery::OrderBy::Value;
    query.limitToLast = static_cast<std::uint32_t>(rows);
    auto pending = database->GetReference(seasonId).QueryAsync(query);
    std::weak_ptr<int> alive = m_alive;
    co_await UntilRequestEnds(pending, token);
    // Tested before the request's result, so that a destroyed component neither logs nor raises an
    // error.
    if (alive.expired())
        co_return std::nullopt;
    if (!pending->IsCompleted())
        throw std::runtime_error("LeaderboardService: the leaderboard read failed: " + pending->Error());
    const std::optional<platform::DataSnapshot>& snapshot = pending->Value();
    if (!snapshot || !snapshot->Exists()) {
        engine::Log::Info("LeaderboardService: the season has no leaderboard node yet");
        co_return std::nullopt;
    }
    const auto& children = snapshot->Children();
    if (children.empty())
        co_return std::nullopt;
    Read read;
    read.rows.reserve(children.size());
    const auto count = static_cast<std::int64_t>(children.size());
    std::int64_t index = 0;
    for (const auto& [key, value] : children) {
        // Children arrive lowest value first, so ranks count down: three children get ranks 3, 2
        // and 1. Rows with equal values still get different ranks.
        read.rows.emplace_back(count - index, key, BoxDatabaseValue(value), false);
        ++index;
    }
    co_return read;
}

std::vector<LeaderboardEntry> LeaderboardService::Best(const Read& read, std::int32_t size) {
    // A size of zero or less gives no rows, and one larger than the list gives the whole list. The
    // rows are cut from the end, where the best are: size 2 of five rows returns ranks 2 and 1, in
    // that order.
    const std::size_t wanted = size <= 0 ? 0 : static_cast<std::size_t>(size);
    const std::size_t taken = std::min(wanted, read.rows.size());
    return std::vector<LeaderboardEntry>(read.rows.end() - static_cast<std::ptrdiff_t>(taken),
                                         read.rows.end());
}

engine::Task<std::vector<LeaderboardEntry>> LeaderboardService::ListEntries(std::int32_t size) {
    if (size == HotSize())
        co_return Best(m_hot, size);
    net::ServerTime* time = Time();
    // The refresh second itself still counts as fresh. With a read at 1000 and a CacheTime of 60,
    // calls up to 1060 use m_full and 1061 reads again. Without settings or a server time there is
    // no read, only what is cached.
    if (!m_settings || !time || m_nextRefreshSeconds >= time->CurrentUtcTimeStamp())
        co_return Best(m_full, size);
    std::weak_ptr<int> alive = m_alive;
    std::optional<Read> read = co_await FetchTop(size, DestroyCancellationToken());
    if (alive.expired())
        co_return std::vector<LeaderboardEntry>{};
    // When nothing was found the old rows stay, yet the refresh time below still moves on, so an
    // absent node is not queried again on every call. A failed read raises before this point and
    // leaves both unchanged.
    if (read)
        m_full = std::move(*read);
    // The service is fetched again because it may have been destroyed during the wait, and the
    // cache period runs from the end of the read.
    if (net::ServerTime* now = Time()) {
        const std::int64_t seconds = now->CurrentUtcTimeStamp();
        m_nextRefreshSeconds = m_settings ? SaturatingAdd(seconds, m_settings->CacheTime) : seconds;
    }
    co_return Best(m_full, size);
}

std::optional<std::int64_t> LeaderboardService::OwnPlace(std::string_view userId) const {
    for (const Read* read : {&m_full, &m_hot})
        for (auto row = read->rows.rbegin(); row != read->rows.rend(); ++row)
            if (net::LeaderboardRowKey::IsOwnRow(row->Uid, userId))
                return row->Rank;
    return std::nullopt;
}

bool LeaderboardService::FullListBehindOwnScore(std::string_view userId) const {
    auto* profile = Profile();
    if (!profile)
        return false;
    const engine::Boxed stored = profile->GetPropertyValue(SpotNames::Profile::Leaderboard::SeasonVal);
    const std::int64_t* score = engine::TryAs<std::int64_t>(stored);
    // Without a whole-number score there is nothing to compare, so the cached list is not called
    // outdated.
    if (!score)
        return false;
    // A listed 120 against a score of 150 means the list is behind, as does a listed value that is
    // not a whole number. A player with no row and a score of 0 is not behind.
    for (const LeaderboardEntry& row : m_full.rows)
        if (net::LeaderboardRowKey::IsOwnRow(row.Uid, userId)) {
            const std::int64_t* listed = engine::TryAs<std::int64_t>(row.Value);
            return !listed || *listed != *score;
        }
    // Not on the list read: behind when the player has a score to show.
    return *score > 0;
}

engine::Task<std::optional<std::int64_t>> LeaderboardService::ReadOwnPlace() {
    const std::string userId =
        engine().System<engine::Application>().Preferences().GetString(SpotNames::Auth::UserId, "");
    // The cached list says nothing of a score the player has gained since it was read: a place
    // shown after a win comes from a fresh read.
    if (FullListBehindOwnScore(userId))
        m_nextRefreshSeconds = INT64_MIN;
    std::weak_ptr<int> alive = m_alive;
    // The returned rows are dropped; the call is made to bring m_full up to date, which OwnPlace
    // then searches. An error from the read passes on to the caller.
    co_await ListEntries(Size());
    if (alive.expired())
        co_return std::nullopt;
    co_return OwnPlace(userId);
}

} // namespace meta
