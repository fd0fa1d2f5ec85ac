#pragma once
// ChestsManager: the single owner of the player's chests on the client. It mirrors the chest list
// of the last statistics answer (rebuilt on every answer, ultimate chests left out), derives each
// chest's status from the server clock, and carries out every chest action against the backend:
// collecting a chest for tickets, the bonus chest, starting to open, opening at once for berries
// and releasing, after which it credits the rewards. Every action ends with a statistics refresh
// before its success callback. A journal record that completes what the backend has already done
// (a granted chest, berries taken, a chest opened) is sent again on later frames, with a pause
// that doubles up to a cap, for as long as the manager lives; a record the profile already holds
// counts as written, and rewards and prices are applied once, after the record. Pending records
// live in memory only, as the journal's send queue does: one still pending when the game quits is
// not sent after a relaunch. It also records the ultimate chest's release for the win reward
// screen, so that the credit outlives the screen. One collection runs at a time, and one release
// per chest. Nothing it started calls back once it is destroyed. The run's controller keeps it
// across scene loads; main thread only.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/singletons/SingletonComponent.h"
#include "data/profile/IProfile.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Component.h"
#include "engine/task/Task.h"
#include "meta/chests/Chest.h"
#include "meta/chests/ChestSequences.h"
#include "meta/chests/ChestsInfo.h"
#include "net/BackendModels.h"
#include "net/Log.h"

namespace meta::chests {

class ChestsManager final
    : public engine::ComponentOf<ChestsManager, Selvane::SingletonComponent<ChestsManager>> {
public:
    using Callback = std::function<void()>;
    using ChestCallback = std::function<void(const Chest&)>;
    using IdCallback = std::function<void(const std::string& chestId)>;
    using CodeCallback = std::function<void(std::int64_t code)>;

    // Tickets a chest costs until remote configuration says otherwise (or says something invalid).
    static constexpr std::int32_t kDefaultTicketsCount = 10;
    // The pause after the first refused attempt of a journal record; it doubles after each
    // further refusal, up to kMaxLogPauseSeconds. The attempts have no limit.
    static constexpr float kFirstLogPauseSeconds = 1.0f;
    static constexpr float kMaxLogPauseSeconds = 30.0f;
    // The code a bonus chest request fails with when the backend gave no usable chest.
    static constexpr std::int64_t kNoBonusChestCode = 1;
    // The chest request code after which the tickets are recounted from the journal.
    static constexpr std::int64_t kTicketMismatchCode = 401;

    ChestsManager() = default;
    ChestsManager(const ChestsManager&) : ComponentOf() {}

    // The chests of the last statistics answer in the backend's order, ultimate ones left out.
    std::vector<Chest> Chests;
    // Raised after every rebuild that had a statistics answer.
    engine::MulticastEvent<> ChestsUpdated;
    std::int32_t RequiredTicketsCount = kDefaultTicketsCount;
    // The remote table and order; none until loaded.
    std::optional<ChestsInfo> chestsInfo;
    std::optional<ChestSequences> chestSequences;

    // Once at start-up: listens for statistics answers, empties the list and starts loading the
    // remote settings once remote configuration is ready (without waiting for it).
    void Init();
    bool IsInitialised() const { return m_initialised; }

    std::int32_t GetTicketsCount() const;
    // The rank of the next chest to collect from the journal; rank 0 before the order has loaded.
    std::int32_t GetNextChestRank() const;

    void TryToCollectNewChest(Callback onSuccess, Callback onFail);
    bool IsCollecting() const { return m_collecting; }
    void TryToCollectBonusChest(IdCallback onSuccess, CodeCallback onFail);
    // Whether a chest of the last statistics answer (ultimate ones included) is opening.
    bool HasInProgressChest() const;
    void StartOpenChest(const Chest& chest, Callback onSuccess, Callback onFail);
    // Rebuilds the chest list from the last statistics answer.
    void ChestHasOpened() { RefreshChests(); }
    void TryOpenChestNow(const Chest& chest, ChestCallback onSuccess, Callback onFail);
    // A chest whose price was taken but whose release then failed is released again without a
    // second price (and without the berries check).
    void OpenChestNow(const Chest& chest, ChestCallback onSuccess, Callback onFail);
    // A second release of a chest whose release still runs fails at once and sends nothing.
    void TryReleaseChest(const Chest& chest, ChestCallback onSuccess, Callback onFail, bool ignoreTime,
                         bool ignoreSendingLogs);
    bool IsReleasing(const std::string& chestId) const { return m_releasing.contains(chestId); }

    // The end of an ultimate chest claim whose chest the backend has opened: writes the ultimate
    // release record (sent again until written), then credits the chest's rewards once: the
    // currencies, then onCredited, then the crystal as money, so that a profile reset made by
    // onCredited keeps it. The screen that asked may be gone by then; the credit is not. A chest whose
    // release is already being recorded is not recorded again (false, nothing sent).
    bool RecordUltimateChestRelease(const Chest& chest, ChestCallback onCredited);

    // The sum over the records whose type is in `types` of 1, or, with `counted` and a counting
    // type (add_ticket, chest_released, chest_missed), of the record's count word (a word that is
    // no whole number counts 0). Saturates instead of overflowing.
    static std::int64_t CountLogs(const Project::Internal::PlayerData::PlayerLogList& logs,
                                  std::initializer_list<net::PlayerLogType> types, bool counted);

    void OnDestroy() override;

private:
    void OnStatsUpdated();
    void RefreshChests();
    engine::Task<void> LoadChestSettings();
    void ApplySettings();

    void RequestNewChest(Callback onSuccess, Callback onFail);
    void FinishCollection();
    void HandleChestRequestError(std::int64_t code);
    void ReleaseChest(Chest chest, ChestCallback onSuccess, Callback onFail, bool ignoreSendingLogs);
    void GrantChestRewards(Chest chest, ChestCallback onSuccess, bool ignoreSendingLogs);
    void CreditRewards(const Chest& chest);
    // The chest's currencies (berries, gems, pending tokens), then its crystal as money.
    static void CreditCurrencies(const Chest& chest);
    static void CreditMoney(const Chest& chest);

    // Sends a journal record through `send` until it is written, then runs onWritten. A refused
    // attempt is followed by another on a later frame, after a pause that doubles from
    // kFirstLogPauseSeconds up to kMaxLogPauseSeconds; there is no limit. With a `declinable` type
    // the profile's copy of the journal is looked at before each attempt: a twin already held
    // counts as written.
    using LogSend = std::function<void(std::function<void(bool)>)>;
    void SendLogUntilWritten(LogSend send, std::optional<net::PlayerLogType> declinable, std::string payload,
                             Callback onWritten, std::int32_t attempt = 0);
    engine::Task<void> RetryAfter(float seconds, std::function<void()> retry);
    static bool JournalHolds(net::PlayerLogType type, const std::string& payload);

    bool m_initialised = false;
    bool m_collecting = false;
    std::optional<std::pair<Callback, Callback>> m_pendingCollection;
    std::set<std::string> m_releasing;
    // Chests whose berries price the backend has taken and that are not released yet.
    std::set<std::string> m_paid;
};

} // namespace meta::chests
