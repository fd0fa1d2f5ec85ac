/*
 * Keeps the player's chests in step with the backend's statistics and carries out collecting,
 * opening and releasing them. The chest list is rebuilt on each statistics event, while the
 * operations are chains of callbacks in which a backend request is followed by a statistics
 * reload, a journal record or both. m_collecting admits one collection at a time, m_releasing one
 * release chain per chest id, and m_paid remembers chests whose price was accepted but whose
 * release is unfinished. Callbacks hold a handle to the manager and check it before they touch its
 * state.
 */
#include "meta/chests/ChestsManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "core/utils/HiddenStrings.h"
#include "data/economy/BalanceMath.h"
#include "data/economy/CurrenciesManager.h"
#include "data/economy/FinanceManager.h"
#include "data/profile/Profile.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/task/Tasks.h"
#include "engine/text/Format.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/ServerTime.h"
#include "net/WebRequestHandler.h"

namespace meta::chests {
namespace {

using DudirIvazidazi::Managers::CurrenciesManager;
using DudirIvazidazi::Managers::FinanceManager;
using net::PlayerLogType;
using Services::Spots::SpotNames;

// The log payloads begin with the chest's id: the release record drops the journal records
// whose second word is that id.
inline constexpr auto kCollectPayload = core::HiddenStrings::Hide("{0} {1} {2}");
// The chest's id and the end of its opening in UTC seconds, 0 when the answer carries none.
inline constexpr auto kOpenStartedPayload = core::HiddenStrings::Hide("{0} {1}");
// The chest's id and its berries price, 0 when the chest has no table row.
inline constexpr auto kOpenedPayload = core::HiddenStrings::Hide("{0} {1}");
constexpr const char* kManagerLog = "ChestsManager: ";
// Past this many refusals the pause has long reached its cap; the count stops growing there.
constexpr std::int32_t kLogAttemptsCounted = 31;

std::int64_t Now() {
    return net::ServerTime::Instance().CurrentUtcTimeStamp();
}

bool IsDebug() {
    return engine::Engine::Require().IsDebugBuild();
}

// Calling an empty std::function throws std::bad_function_call, so optional callbacks go through
// here.
void Call(const std::function<void()>& callback) {
    if (callback)
        callback();
}

// The count word of a record's body (its second word), 0 when it is no whole number.
std::int64_t CountWord(const std::string& body) {
    // In "a 12 b" the word runs from position 2 up to 4 and gives 12. When the body ends with the
    // word, find answers npos and min turns that into the body's length.
    const std::size_t first = body.find(' ');
    if (first == std::string::npos)
        return 0;
    const std::size_t begin = first + 1;
    const std::size_t end = std::min(body.find(' ', begin), body.size());
    std::int64_t value = 0;
    const char* from = body.data() + begin;
    const char* to = body.data() + end;
    const auto [stop, error] = std::from_chars(from, to, value);
    // The whole word must be a number, with a minus sign allowed: "12x" stops at the x and counts
    // as 0, and so does a number too large for 64 bits.
    return error == std::errc() && stop == to && begin < end ? value : 0;
}

// The pointer leads to the answer stored in the connection service. Use it at once and do not keep
// it across a request, as a newer answer may take its place.
const net::SecureGetStatsResponse* LastStats() {
    const auto& stats = net::ConnectionService::Instance().recentStatResponse;
    return stats ? &*stats : nullptr;
}

} // namespace

void ChestsManager::Init() {
    // A second call would add both listeners again and start another settings load.
    if (m_initialised)
        return;
    m_initialised = true;
    // Both statistics events lead to the same full rebuild, so it does no harm if one answer
    // raises the two of them.
    net::ConnectionService::SecureGetStatsUpdate().Add(
        engine::Listener<void()>::Bind(this, &ChestsManager::OnStatsUpdated));
    net::ConnectionService::SecureGetStatsReceive().Add(
        engine::Listener<void()>::Bind(this, &ChestsManager::OnStatsUpdated));
    Chests.clear();
    // Init does not wait for the settings. Until they arrive, chests are listed without a table
    // row and GetNextChestRank answers 0.
    LoadChestSettings().Forget();
}

void ChestsManager::OnDestroy() {
    net::ConnectionService::SecureGetStatsUpdate().Remove(
        engine::Listener<void()>::Bind(this, &ChestsManager::OnStatsUpdated));
    net::ConnectionService::SecureGetStatsReceive().Remove(
        engine::Listener<void()>::Bind(this, &ChestsManager::OnStatsUpdated));
}

engine::Task<void> ChestsManager::LoadChestSettings() {
    // The token is handed to the wait so that it can end with the component, instead of going on
    // to ApplySettings on a destroyed one.
    const engine::CancellationToken token = DestroyCancellationToken();
    co_await engine::Tasks::WaitUntil([] { return net::FirebaseRemoteConfigService::Instance().IsReady(); },
                                      token);
    ApplySettings();
}

void ChestsManager::ApplySettings() {
    auto& remote = net::FirebaseRemoteConfigService::Instance();
    // A value that cannot be read ends the loading there; what was set stays.
    auto info = ChestsInfo::Parse(remote.GetStringValues(SpotNames::App::ChestsInfo), SpotNames::App::ChestsInfo);
    if (!info)
        return;
    // Assigned only after a successful parse, so a refused text leaves an earlier table in place.
    // Chests already listed do not get their rows here; the next RefreshChests looks them up.
    chestsInfo = std::move(info);
    auto order =
        ChestSequences::Parse(remote.GetStringValues(SpotNames::App::ChestSequence), SpotNames::App::ChestSequence);
    if (!order)
        return;
    chestSequences = std::move(order);
    const double price = remote.GetDoubleValues(SpotNames::App::RequiredTicketsCount);
    // A price of 2.6 becomes 3 tickets, while 0.3 becomes 0 and is refused below. The finite check
    // looks at the unrounded price, because NaN and infinity have no integer counterpart that
    // would reveal them.
    const std::int32_t rounded = engine::Mathf::RoundToInt(price);
    // A price below one ticket would collect on every tickets change: the default stays.
    if (!std::isfinite(price) || rounded < 1) {
        engine::Log::Error(std::string(kManagerLog) + "the remote ticket price is not a count of 1 or more; " +
                           std::to_string(kDefaultTicketsCount) + " stays");
        return;
    }
    RequiredTicketsCount = rounded;
}

void ChestsManager::OnStatsUpdated() {
    RefreshChests();
}

void ChestsManager::RefreshChests() {
    // The list is replaced and never patched, so pointers and references into it do not survive a
    // refresh. Without any statistics it stays empty and ChestsUpdated is not raised.
    Chests = {};
    const net::SecureGetStatsResponse* stats = LastStats();
    if (!stats)
        return;
    // A paid chest the backend no longer holds has been released.
    std::erase_if(m_paid, [stats](const std::string& id) {
        // An answer without a result says nothing about what the backend holds, so no id is
        // forgotten. Dropping one here would make the next attempt to open that chest go through
        // the price exchange again.
        if (!stats->result)
            return false;
        const auto& held = stats->result->runner_chests;
        return std::none_of(held.begin(), held.end(),
                            [&id](const net::ChestResponse& record) { return record.id == id; });
    });
    if (stats->result) {
        const std::int64_t now = Now();
        for (const net::ChestResponse& record : stats->result->runner_chests) {
            net::JarType type{};
            // The catch sits inside the loop, so one unreadable kind costs one chest and not the
            // rest of the list.
            try {
                type = record.GetJarType();
            } catch (const std::invalid_argument&) {
                engine::Log::Warning(std::string(kManagerLog) + "a chest of an unknown kind is left out");
                continue;
            }
            const auto rank = static_cast<std::int32_t>(type);
            if (rank == kUltimateRank)
                continue;
            const bool opening = record.HasOpenTime();
            const std::int64_t openTime = opening ? static_cast<std::int64_t>(record.open_time->_seconds) : 0;
            // The clock decides here, unlike in ChestResponseConverter: with an opening end of
            // 1000 the chest is in progress at 999 and opened at 1000.
            const ChestStatus status = !opening       ? ChestStatus::Closed
                                       : now < openTime ? ChestStatus::InProgress
                                                        : ChestStatus::Opened;
            const std::int64_t minOpenTime =
                record.min_open_time ? static_cast<std::int64_t>(record.min_open_time->_seconds) : 0;
            Chests.emplace_back(record.id, rank, status, chestsInfo ? chestsInfo->FindByRank(rank) : std::nullopt,
                                minOpenTime, openTime);
            if (opening && status == ChestStatus::InProgress) {
                // The key depends on the rank alone, so of two chests of one rank in progress the
                // later record's end is the one kept. The preference is a 32-bit number: an end
                // beyond 2147483647 is pinned to that limit instead of wrapping to a negative
                // time.
                engine::Engine::Require().System<engine::Application>().Preferences().SetInt(
                    engine::Format(SpotNames::App::ChestOpenedNotificationKey, rank),
                    engine::Mathf::ClampToInt32(openTime));
            }
        }
    }
    // One view's error must not keep the others from redrawing.
    ChestsUpdated.InvokeEach([](std::exception_ptr error) {
        engine::Log::Exception(error, std::string(kManagerLog) + "ChestsUpdated listener");
    });
}

std::int32_t ChestsManager::GetTicketsCount() const {
    return FinanceManager::Instance().CurrentTickets();
}

// Without `counted`, each matching record adds 1. With it, ticket, released and missed records add
// their count word instead: released records with the words 3 and 2 give 5, and one whose word is
// unreadable gives 0. The additions saturate, so a huge count word cannot overflow the total.
std::int64_t ChestsManager::CountLogs(const Project::Internal::PlayerData::PlayerLogList& logs,
                                      std::initializer_list<PlayerLogType> types, bool counted) {
    std::int64_t total = 0;
    for (const net::Log& log : logs) {
        if (std::find(types.begin(), types.end(), log.Type) == types.end())
            continue;
        const bool countingType = log.Type == PlayerLogType::add_ticket || log.Type == PlayerLogType::chest_released ||
                                  log.Type == PlayerLogType::chest_missed;
        const std::int64_t amount = counted && countingType ? CountWord(log.Body) : 1;
        total = DudirIvazidazi::Managers::SaturatingAdd(total, amount).value;
    }
    return total;
}

std::int32_t ChestsManager::GetNextChestRank() const {
    if (!chestSequences)
        return 0;
    const auto logs = Project::Internal::PlayerData::Profile::Instance().GetPlayerLogs();
    const Project::Internal::PlayerData::PlayerLogList empty;
    const auto& list = logs ? *logs : empty;
    // The index is the chests already gone plus those still held: 4 released, 1 missed and 2
    // collected give 7, the eighth place of a 0-based order. Collected records count one each,
    // because their second word is a chest id and not a count. The release record drops the
    // collected record of its chest, which keeps that chest from being counted on both sides.
    const std::int64_t spent = CountLogs(list, {PlayerLogType::chest_released, PlayerLogType::chest_missed}, true);
    const std::int64_t held = CountLogs(list, {PlayerLogType::chest_collected}, false);
    return chestSequences->GetRankAt(DudirIvazidazi::Managers::SaturatingAdd(spent, held).value);
}

// --- Collecting a chest for tickets ---

void ChestsManager::TryToCollectNewChest(Callback onSuccess, Callback onFail) {
    // m_collecting stays set over the whole chain and only FinishCollection clears it, so a new
    // way out of the chain must call it too, or later collections would just be queued. A newer
    // waiting request replaces the older one, whose callbacks are then never called.
    if (m_collecting) {
        // One collection at a time; the latest request is looked at again when it ends.
        m_pendingCollection = std::make_pair(std::move(onSuccess), std::move(onFail));
        return;
    }
    m_collecting = true;
    engine::Handle<ChestsManager> self(this);
    // The journal is reloaded first because the rank to ask for is computed from its records.
    net::WebRequestHandler::Instance().GetLogs(
        [self, onSuccess, onFail] {
            if (ChestsManager* manager = self.Get())
                manager->RequestNewChest(onSuccess, onFail);
        },
        // A failed reload ends the collection without an answer to the caller.
        [self] {
            if (ChestsManager* manager = self.Get()) {
                engine::Log::Warning(std::string(kManagerLog) + "the journal could not be reloaded before a collection");
                manager->FinishCollection();
            }
        });
}

void ChestsManager::FinishCollection() {
    // The flag is cleared before the waiting request is started, or that request would only queue
    // itself again. The pair is taken out first as well, so it is started once. When too few
    // tickets are left it is dropped and neither of its callbacks runs.
    m_collecting = false;
    if (!m_pendingCollection)
        return;
    auto [onSuccess, onFail] = std::move(*m_pendingCollection);
    m_pendingCollection.reset();
    if (GetTicketsCount() >= RequiredTicketsCount)
        TryToCollectNewChest(std::move(onSuccess), std::move(onFail));
}

void ChestsManager::RequestNewChest(Callback onSuccess, Callback onFail) {
    // The balance may have changed while the journal was loading, so it is checked at this point.
    // Too few tickets end the collection without calling either callback.
    if (GetTicketsCount() < RequiredTicketsCount) {
        FinishCollection();
        return;
    }
    // The rank comes from remote configuration and can be any number, so it is clamped to the
    // range of jar kinds: -1 is asked for as 0, and a rank above kUltimateRank as the ultimate
    // kind.
    const std::int32_t rank = GetNextChestRank();
    const net::SecureGetPremiumJarRequest request(
        static_cast<net::JarType>(std::clamp(rank, 0, kUltimateRank)));
    engine::Handle<ChestsManager> self(this);
    // Ends the collection, then calls the callback.
    auto finish = [self](const Callback& callback) {
        if (ChestsManager* manager = self.Get()) {
            // This may start the waiting request straight away, so a new collection can already be
            // running when the caller's callback is called.
            manager->FinishCollection();
            Call(callback);
        }
    };
    net::WebRequestHandler::Instance().SecureGetPremiumJar(
        request,
        [self, rank, onSuccess, onFail, finish](const net::SecureGetJarResponse& answer,
                                                const net::SecureResponseInfo&) {
            if (!self.Get())
                return;
            const net::ChestResponse chest = answer.chest;
            net::WebRequestHandler::Instance().SecureGetStats(
                {},
                [self, rank, chest, onSuccess, onFail, finish](const net::SecureGetStatsResponse&) {
                    ChestsManager* manager = self.Get();
                    if (!manager)
                        return;
                    // Runs once the journal record is written. The balance is looked at again
                    // because it may have dropped while the record was being retried; a shortfall
                    // takes nothing and still ends in onSuccess. finish comes last, so that the
                    // waiting request is judged by the reduced balance.
                    auto takeTickets = [self, onSuccess, finish] {
                        ChestsManager* owner = self.Get();
                        if (!owner)
                            return;
                        if (owner->GetTicketsCount() >= owner->RequiredTicketsCount)
                            FinanceManager::Instance().AddTickets(-owner->RequiredTicketsCount);
                        finish(onSuccess);
                    };
                    if (chest.IsSuccess()) {
                        // The answer's own rank; the one asked for when its kind is unknown.
                        std::int32_t grantedRank = rank;
                        try {
                            grantedRank = static_cast<std::int32_t>(chest.GetJarType());
                        } catch (const std::invalid_argument&) {
                            engine::Log::Warning(std::string(kManagerLog) + "a granted chest of an unknown kind");
                        }
                        // The same text is sent and compared with the journal, so it is built once
                        // and captured by value. Chest "c1" at 5 tickets with rank 2 gives "c1 5
                        // 2".
                        const std::string payload = engine::Format(
                            kCollectPayload.Text(), chest.id, manager->RequiredTicketsCount, grantedRank);
                        manager->SendLogUntilWritten(
                            [payload](std::function<void(bool)> result) {
                                net::WebRequestHandler::Instance().SendCollectChestLog(payload, std::move(result));
                            },
                            PlayerLogType::chest_collected, payload, takeTickets);
                    } else {
                        // No chest was granted, yet the tickets are taken all the same. The missed
                        // record moves the order on, since GetNextChestRank counts it, and no type
                        // is passed because this record has no payload to look for in the journal.
                        manager->SendLogUntilWritten(
                            [](std::function<void(bool)> result) {
                                net::WebRequestHandler::Instance().SendMissedChestLog(std::move(result));
                            },
                            std::nullopt, {}, takeTickets);
                    }
                },
                [finish, onFail](const std::string&, std::int64_t) { finish(onFail); });
        },
        [self, onFail, finish](const net::SecureResponseInfo& info) {
            // Any correction of the ticket balance happens before finish, so the waiting request
            // is checked against the corrected number.
            if (ChestsManager* manager = self.Get())
                manager->HandleChestRequestError(info.Code);
            finish(onFail);
        });
}

void ChestsManager::HandleChestRequestError(std::int64_t code) {
    if (code == kTicketMismatchCode) {
        const auto logs = Project::Internal::PlayerData::Profile::Instance().GetPlayerLogs();
        const std::int64_t total = logs ? CountLogs(*logs, {PlayerLogType::add_ticket}, true) : 0;
        const std::int64_t held = GetTicketsCount();
        // Adding the difference brings the balance to the journal's total: 7 recorded against 10
        // held adds -3.
        if (total != held)
            FinanceManager::Instance().AddTickets(engine::Mathf::ClampToInt32(total - held));
    }
    // The request body stays out of the log.
    engine::Log::Warning(std::string(kManagerLog) + "a chest request failed with code " + std::to_string(code));
}

// --- Bonus chest ---

void ChestsManager::TryToCollectBonusChest(IdCallback onSuccess, CodeCallback onFail) {
    engine::Handle<ChestsManager> self(this);
    net::WebRequestHandler::Instance().SecureGetBonusJar(
        {},
        [self, onSuccess, onFail](const net::SecureGetBonusJarResponse& answer) {
            if (!self.Get())
                return;
            const net::ChestResponse chest = answer.chest;
            // The caller hears of the chest only after this reload has succeeded. A bonus chest
            // takes no tickets, writes no journal record here and does not touch m_collecting, so
            // it can run beside a collection.
            net::WebRequestHandler::Instance().SecureGetStats(
                {},
                [self, chest, onSuccess, onFail](const net::SecureGetStatsResponse&) {
                    if (!self.Get())
                        return;
                    // A refused bonus arrives as an ordinary answer and not as a request error, so
                    // it is reported with a code of its own; the other onFail calls pass on the
                    // code of the failed request.
                    if (chest.IsSuccess()) {
                        if (onSuccess)
                            onSuccess(chest.id);
                    } else if (onFail) {
                        onFail(kNoBonusChestCode);
                    }
                },
                [self, onFail](const std::string&, std::int64_t code) {
                    if (self.Get() && onFail)
                        onFail(code);
                });
        },
        [self, onFail](const std::string&, std::int64_t code) {
            if (self.Get() && onFail)
                onFail(code);
        });
}

// --- Opening ---

bool ChestsManager::HasInProgressChest() const {
    // Reads the backend's records and not the Chests list, so an ultimate chest or one of an
    // unknown kind counts here although the list leaves it out. The time is compared on each call:
    // an opening whose end has passed no longer blocks the next, even before the list is
    // refreshed.
    const net::SecureGetStatsResponse* stats = LastStats();
    if (!stats || !stats->result)
        return false;
    const std::int64_t now = Now();
    for (const net::ChestResponse& record : stats->result->runner_chests)
        if (record.HasOpenTime() && now < static_cast<std::int64_t>(record.open_time->_seconds))
            return true;
    return false;
}

void ChestsManager::StartOpenChest(const Chest& chest, Callback onSuccess, Callback onFail) {
    if (HasInProgressChest()) {
        Call(onFail);
        return;
    }
    net::SecureStartOpenJarRequest request;
    // Chest::JarType throws for a rank outside the jar kinds, so the request is built before
    // anything is sent.
    try {
        request = net::SecureStartOpenJarRequest(chest.Id, chest.JarType());
    } catch (const std::invalid_argument&) {
        engine::Log::Warning(std::string(kManagerLog) + "a chest of an unknown rank cannot be started");
        Call(onFail);
        return;
    }
    engine::Handle<ChestsManager> self(this);
    net::WebRequestHandler::Instance().SecureStartOpenJar(
        request,
        [self, onSuccess, onFail](const net::SecureStartOpenJarResponse& answer, const net::SecureResponseInfo&) {
            if (!self.Get())
                return;
            const net::ChestResponse jar = answer.jar;
            net::WebRequestHandler::Instance().SecureGetStats(
                {},
                [self, jar, onSuccess](const net::SecureGetStatsResponse&) {
                    if (!self.Get())
                        return;
                    const std::int64_t end = jar.open_time ? jar.open_time->_seconds : 0;
                    // Sent once, with no result awaited: onSuccess follows whether or not the
                    // record is written. No currency depends on it, unlike the records that go
                    // through SendLogUntilWritten.
                    net::WebRequestHandler::Instance().SendOpenStartedChestLog(
                        engine::Format(kOpenStartedPayload.Text(), jar.id, end));
                    Call(onSuccess);
                },
                [self, onFail](const std::string&, std::int64_t) {
                    if (self.Get())
                        Call(onFail);
                });
        },
        [self, onFail](const net::SecureResponseInfo& info) {
            if (!self.Get())
                return;
            if (IsDebug())
                engine::Log::Warning(std::string(kManagerLog) + "starting to open a chest failed with code " +
                                     std::to_string(info.Code));
            Call(onFail);
        });
}

void ChestsManager::TryOpenChestNow(const Chest& chest, ChestCallback onSuccess, Callback onFail) {
    const std::int32_t price = chest.Info ? chest.Info->Myssberies : 0;
    // This is only a check in advance; the price is taken in OpenChestNow after the backend has
    // agreed. A chest in m_paid skips it, because its price was accepted earlier and the remaining
    // balance may well be lower than the price.
    if (!m_paid.contains(chest.Id) &&
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Veradivaze() < price) {
        Call(onFail);
        return;
    }
    OpenChestNow(chest, std::move(onSuccess), std::move(onFail));
}

void ChestsManager::OpenChestNow(const Chest& chest, ChestCallback onSuccess, Callback onFail) {
    // TryReleaseChest and RecordUltimateChestRelease use the same set, so a chest can be in only
    // one of these chains at a time, whichever way it was started.
    if (m_releasing.contains(chest.Id)) {
        Call(onFail);
        return;
    }
    net::SecureExchangeBerriesToOpenJarRequest request;
    try {
        request = net::SecureExchangeBerriesToOpenJarRequest(chest.Id, chest.JarType());
    } catch (const std::invalid_argument&) {
        engine::Log::Warning(std::string(kManagerLog) + "a chest of an unknown rank cannot be opened");
        Call(onFail);
        return;
    }
    if (!chest.Info)
        engine::Log::Warning(std::string(kManagerLog) + "opening at once a chest whose rank has no table row");
    // From here on a failure has to go through `fail`, which takes the id out again; calling
    // onFail directly would leave the chest blocked. The refusals above come before the insertion
    // and may therefore call onFail themselves.
    m_releasing.insert(chest.Id);
    engine::Handle<ChestsManager> self(this);
    const std::string id = chest.Id;
    auto fail = [self, id, onFail] {
        if (ChestsManager* manager = self.Get()) {
            manager->m_releasing.erase(id);
            Call(onFail);
        }
    };
    // Paid for already, and its release failed after that: it is released without a second price.
    if (m_paid.contains(chest.Id)) {
        ReleaseChest(chest, std::move(onSuccess), fail, false);
        return;
    }
    net::WebRequestHandler::Instance().SecureExchangeBerriesToOpenJar(
        request,
        [self, chest, onSuccess, fail](const net::SecureExchangeBerriesToOpenJarResponse& answer) {
            ChestsManager* manager = self.Get();
            if (!manager)
                return;
            if (!answer.allowed_to_open) {
                engine::Log::Warning(std::string(kManagerLog) + "the backend refused to open a chest for berries");
                fail();
                return;
            }
            const std::int32_t price = chest.Info ? chest.Info->Myssberies : 0;
            // Marked before the berries are taken and the release begins, so that a release
            // failing later can be repeated without a second charge. The id leaves the set when
            // the rewards are credited, or when a refresh shows that the backend no longer holds
            // the chest.
            manager->m_paid.insert(chest.Id);
            auto& currencies = CurrenciesManager::Instance();
            // The balance may have fallen since the check in advance. If it no longer covers the
            // price, nothing is taken and the opening goes on, since the backend has already
            // allowed it.
            if (currencies.CurrentMsb() >= price)
                currencies.AddMsb(-price);
            // Chest "c1" at a price of 40 gives "c1 40"; the release waits until the journal has
            // this record.
            const std::string payload = engine::Format(kOpenedPayload.Text(), chest.Id, price);
            manager->SendLogUntilWritten(
                [payload](std::function<void(bool)> result) {
                    net::WebRequestHandler::Instance().SendChestOpenedLog(payload, std::move(result));
                },
                PlayerLogType::chest_opened, payload,
                [self, chest, onSuccess, fail] {
                    // ReleaseChest is called directly because the id is already in m_releasing,
                    // and TryReleaseChest would refuse it for that reason.
                    if (ChestsManager* owner = self.Get())
                        owner->ReleaseChest(chest, onSuccess, fail, false);
                });
        },
        [fail](const std::string&, std::int64_t) { fail(); });
}

// --- Releasing ---

void ChestsManager::TryReleaseChest(const Chest& chest, ChestCallback onSuccess, Callback onFail, bool ignoreTime,
                                    bool ignoreSendingLogs) {
    if (m_releasing.contains(chest.Id)) {
        Call(onFail);
        return;
    }
    // The release second itself is allowed: with a MinOpenTime of 1000, 999 is refused and 1000
    // passes. A record without such a time gave 0 and is not held back. OpenTime plays no part in
    // this check.
    if (!ignoreTime && Now() < chest.MinOpenTime) {
        Call(onFail);
        return;
    }
    m_releasing.insert(chest.Id);
    engine::Handle<ChestsManager> self(this);
    const std::string id = chest.Id;
    ReleaseChest(
        chest, std::move(onSuccess),
        [self, id, onFail] {
            if (ChestsManager* manager = self.Get()) {
                // The id is taken out before onFail is called, so the callback may try the same
                // chest again at once.
                manager->m_releasing.erase(id);
                Call(onFail);
            }
        },
        ignoreSendingLogs);
}

// The release proper; its chest id is in m_releasing, and onFail takes it out again.
void ChestsManager::ReleaseChest(Chest chest, ChestCallback onSuccess, Callback onFail, bool ignoreSendingLogs) {
    net::SecureOpenJarRequest request;
    try {
        request = net::SecureOpenJarRequest(chest.Id, chest.JarType());
    } catch (const std::invalid_argument&) {
        engine::Log::Warning(std::string(kManagerLog) + "a chest of an unknown rank cannot be released");
        Call(onFail);
        return;
    }
    engine::Handle<ChestsManager> self(this);
    net::WebRequestHandler::Instance().SecureOpenJar(
        request,
        [self, chest, onSuccess, onFail, ignoreSendingLogs](const net::SecureOpenJarResponse& answer,
                                                             const net::SecureResponseInfo&) {
            if (!self.Get())
                return;
            net::WebRequestHandler::Instance().SecureGetStats(
                {},
                [self, chest, answer, onSuccess, onFail, ignoreSendingLogs](const net::SecureGetStatsResponse&) {
                    ChestsManager* manager = self.Get();
                    if (!manager)
                        return;
                    // Captured values are const inside this lambda, and FillRewards changes the
                    // chest, so it works on a copy.
                    Chest released = chest;
                    try {
                        released.FillRewards(answer);
                    } catch (const std::invalid_argument&) {
                        engine::Log::Warning(std::string(kManagerLog) + "the rewards of a released chest are unreadable");
                        Call(onFail);
                        return;
                    }
                    // From here the id stays in m_releasing until the credit runs, which keeps the
                    // same chest from being started again while its release record is still being
                    // retried.
                    manager->GrantChestRewards(std::move(released), onSuccess, ignoreSendingLogs);
                },
                [self, onFail](const std::string&, std::int64_t code) {
                    if (!self.Get())
                        return;
                    engine::Log::Warning(std::string(kManagerLog) +
                                         "the statistics after a release failed with code " + std::to_string(code));
                    Call(onFail);
                });
        },
        [self, onFail](const net::SecureResponseInfo& info) {
            if (!self.Get())
                return;
            engine::Log::Warning(std::string(kManagerLog) + "releasing a chest failed with code " + std::to_string(info.Code));
            Call(onFail);
        });
}

void ChestsManager::GrantChestRewards(Chest chest, ChestCallback onSuccess, bool ignoreSendingLogs) {
    engine::Handle<ChestsManager> self(this);
    auto credit = [self, chest, onSuccess] {
        ChestsManager* manager = self.Get();
        if (!manager)
            return;
        // Both ids go first, then the rewards are credited, and the callback comes last, so that
        // it sees the new balances and finds the chest no longer marked as busy.
        manager->m_releasing.erase(chest.Id);
        manager->m_paid.erase(chest.Id);
        manager->CreditRewards(chest);
        if (onSuccess)
            onSuccess(chest);
    };
    // Without journal records the credit and onSuccess run inside this call. Otherwise the rewards
    // wait until the release record is written, however many attempts that takes.
    if (ignoreSendingLogs) {
        credit();
        return;
    }
    const std::string id = chest.Id;
    SendLogUntilWritten(
        [id](std::function<void(bool)> result) {
            net::WebRequestHandler::Instance().SendReleaseChestLog(id, std::move(result));
        },
        std::nullopt, {}, credit);
}

bool ChestsManager::RecordUltimateChestRelease(const Chest& chest, ChestCallback onCredited) {
    // False means the chest is already in a chain: nothing is sent and onCredited will not be
    // called. True only says that the record has been handed over; the credit may come much later.
    if (m_releasing.contains(chest.Id))
        return false;
    m_releasing.insert(chest.Id);
    engine::Handle<ChestsManager> self(this);
    SendLogUntilWritten(
        [](std::function<void(bool)> result) {
            net::WebRequestHandler::Instance().SendUltimateChestReleasedLog(std::move(result));
        },
        std::nullopt, {},
        [self, chest, onCredited] {
            ChestsManager* manager = self.Get();
            if (!manager)
                return;
            manager->m_releasing.erase(chest.Id);
            manager->CreditCurrencies(chest);
            // The claim's screen resets the profile inside onCredited, and in season mode the money
            // lives in the profile: the chest's crystal is credited after that reset, or the reset
            // would wipe it. It is credited whatever onCredited does, and once.
            try {
                if (onCredited)
                    onCredited(chest);
            } catch (...) {
                CreditMoney(chest);
                // The error is passed on, and leaving the lambda here also skips the credit below,
                // so the money is added once on either path.
                throw;
            }
            CreditMoney(chest);
        });
    return true;
}

void ChestsManager::CreditRewards(const Chest& chest) {
    // The two halves are separate functions because RecordUltimateChestRelease has to run its
    // callback between them.
    CreditCurrencies(chest);
    CreditMoney(chest);
}

void ChestsManager::CreditCurrencies(const Chest& chest) {
    // Rewards is filled only by a release, so a chest that has not been released credits nothing.
    if (!chest.Rewards)
        return;
    const Rewards& rewards = *chest.Rewards;
    auto& currencies = CurrenciesManager::Instance();
    currencies.AddPtrvk(static_cast<double>(rewards.PendingTrvk));
    currencies.AddTGems(static_cast<double>(rewards.Gems));
    currencies.AddMsb(rewards.Mystberries);
}

void ChestsManager::CreditMoney(const Chest& chest) {
    if (chest.Rewards)
        FinanceManager::Instance().AddMoney(static_cast<std::int64_t>(chest.Rewards->RunnerCrystal));
}

// --- Journal records ---

bool ChestsManager::JournalHolds(PlayerLogType type, const std::string& payload) {
    const auto logs = Project::Internal::PlayerData::Profile::Instance().GetPlayerLogs();
    // Without a journal the record counts as not held, and SendLogUntilWritten goes on to send it.
    if (!logs)
        return false;
    for (const net::Log& log : *logs) {
        if (log.Type != type)
            continue;
        // A body is one leading word, a space and the payload, and everything after that first
        // space must match in full: "x c1 5 2" holds "c1 5 2" but not "c1 5". A body without a
        // space never matches.
        const std::size_t space = log.Body.find(' ');
        if (space != std::string::npos && log.Body.compare(space + 1, std::string::npos, payload) == 0)
            return true;
    }
    return false;
}

void ChestsManager::SendLogUntilWritten(LogSend send, std::optional<PlayerLogType> declinable,
                                        std::string payload, Callback onWritten, std::int32_t attempt) {
    // The REST client drops a record whose twin the journal holds without answering: that twin is
    // the record this chain wants written.
    if (declinable && JournalHolds(*declinable, payload)) {
        // Retries pass through this check too, so a record that was reported as refused but has
        // since turned up in the journal ends the chain as written, not as a duplicate.
        Call(onWritten);
        return;
    }
    engine::Handle<ChestsManager> self(this);
    // Everything is captured by value, because the answer and later retries can come long after
    // the arguments of this call are gone.
    send([self, send, declinable, payload, onWritten, attempt](bool written) {
        ChestsManager* manager = self.Get();
        if (!manager)
            return;
        if (written) {
            Call(onWritten);
            return;
        }
        // The backend has acted already: the record is never given up, only spaced out.
        const float pause = engine::Mathf::DoublingDelay(kFirstLogPauseSeconds, attempt, kMaxLogPauseSeconds);
        // Logged for the first refusal only, so a long outage does not fill the log with the same
        // line.
        if (attempt == 0)
            engine::Log::Warning(std::string(kManagerLog) +
                                 "a journal record was refused; it is sent again until written");
        // 30 becomes 31 and 31 stays 31, so the count cannot overflow however long the refusals go
        // on.
        const std::int32_t next = attempt < kLogAttemptsCounted ? attempt + 1 : attempt;
        manager
            ->RetryAfter(pause,
                         [self, send, declinable, payload, onWritten, next] {
                             if (ChestsManager* owner = self.Get())
                                 owner->SendLogUntilWritten(send, declinable, payload, onWritten, next);
                         })
            .Forget();
    });
}

engine::Task<void> ChestsManager::RetryAfter(float seconds, std::function<void()> retry) {
    // Nothing after the wait touches the manager's own members; the retry passed in looks the
    // manager up through its handle and does nothing if it is gone.
    co_await engine::Tasks::Delay(seconds, DestroyCancellationToken(), true);
    retry();
}

} // namespace meta::chests
