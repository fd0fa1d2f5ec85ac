/*
 * Turns journal records into one season total by two ways in: a database listener hands over the
 * changed journals, or a direct call reads the journal afresh. Both ask Writer for the user and
 * season, then go on to Handle, which picks out uncounted ticket records, passes them to the store
 * and rewrites the row when its total differs. m_seen carries what was learned from one change to
 * the next. It belongs to one user and is dropped after an exception, so the next call rebuilds it
 * from the store and a full pass.
 */
#include "backend/SeasonBoardWriter.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <utility>
#include <vector>

#include "backend/BackendStore.h"
#include "engine/loop/Engine.h"
#include "net/BackendModels.h"
#include "net/FirebaseDataBaseService.h"
#include "net/LeaderboardRowKey.h"
#include "net/Log.h"
#include "platform/Platform.h"
#include "platform/database/DatabasePath.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace backend {

// m_journals is set before the listener is added because Collect turns away a snapshot while it is
// empty. The lambda holds this, so the object must stay in place until the destructor removes the
// listener.
SeasonBoardWriter::SeasonBoardWriter(SeasonBoardOptions options, BackendStore& store,
                                     net::BackendProtocol protocol, std::function<std::int64_t()> nowSeconds,
                                     std::function<void(const std::string&)> log)
    : m_options(std::move(options)), m_store(store), m_protocol(std::move(protocol)),
      m_nowSeconds(std::move(nowSeconds)), m_log(std::move(log)) {
    if (!m_options.logDatabase || !m_options.boardDatabase)
        return;
    m_journals = m_options.logDatabase->GetReference(m_protocol.logRoot);
    // The listener hears every change under the journals' root, with the root as it stands then,
    // with the service's own rights.
    m_listener = m_options.logDatabase->AddServiceListener(
        m_journals->Segments(), [this](const platform::DataSnapshot& journals) { Collect(journals); });
}

SeasonBoardWriter::~SeasonBoardWriter() {
    if (!m_journals || m_listener == 0)
        return;
    // An exception leaving a destructor would end the program, so a failed removal stops here.
    try {
        m_journals->RemoveValueListener(m_listener);
    } catch (const std::exception&) {
        // The database went first; its listeners went with it.
    }
}

void SeasonBoardWriter::Say(const std::string& line) const {
    if (m_log)
        m_log(line);
}

// With ":" as the separator, "add_ticket:25" has a 10-character type and a 1-character separator,
// which leaves "25" and gives 25. "add_ticket:-5" fails the first-digit test, needed because
// from_chars accepts a minus sign.
std::optional<std::int64_t> SeasonBoardWriter::TicketAmount(std::string_view body,
                                                            std::string_view separator) {
    if (body.size() > kMaxBodyBytes || separator.empty())
        return std::nullopt;
    const std::string_view type = net::PlayerLogTypeName(net::PlayerLogType::add_ticket);
    if (body.size() <= type.size() + separator.size() || body.substr(0, type.size()) != type ||
        body.substr(type.size(), separator.size()) != separator)
        return std::nullopt;
    const std::string_view digits = body.substr(type.size() + separator.size());
    // Decimal digits only: no sign, no blank, nothing after the number.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return std::nullopt;
    std::int64_t amount = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
    // from_chars stops at the first non-digit, so "25x" leaves end short of the last character; a
    // number beyond 64 bits sets error instead.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return amount;
}

// seasonId is an output, to be relied on only when a user is returned. The season is checked last,
// so a bad id is logged only while somebody with a live session is signed in.
std::optional<platform::AuthUser> SeasonBoardWriter::Writer(std::string& seasonId) const {
    if (!m_options.logDatabase || !m_options.boardDatabase)
        return std::nullopt;
    std::optional<platform::AuthUser> user = m_options.signedIn ? m_options.signedIn() : std::nullopt;
    if (!user || user->userId.empty())
        return std::nullopt;
    const std::int64_t now = m_nowSeconds ? m_nowSeconds() : 0;
    if (!m_store.HasLiveSession(user->userId, now))
        return std::nullopt;
    seasonId = m_options.seasonId ? m_options.seasonId() : std::string();
    if (!net::LeaderboardRowKey::IsValidSeasonId(seasonId)) {
        Say("backend: no valid season id; the ticket records wait");
        return std::nullopt;
    }
    return user;
}

bool SeasonBoardWriter::Collect() {
    std::string seasonId;
    const std::optional<platform::AuthUser> user = Writer(seasonId);
    if (!user)
        return false;
    try {
        // An absent journal becomes a null pointer, which Handle takes as holding no records; the
        // row can still be restored from the ledger's total.
        const auto journal =
            m_options.logDatabase->Read(platform::DatabasePath::Split(m_protocol.LogPath(user->userId)));
        return Handle(*user, seasonId, journal ? &*journal : nullptr, true);
    } catch (const std::exception&) {
        // Handle may have marked keys as looked at before the failure. Keeping them would let a
        // later short pass skip records that never reached the ledger.
        m_seen = Seen();
        Say("backend: the season row could not be written");
        return false;
    }
}

bool SeasonBoardWriter::Collect(const platform::DataSnapshot& journals) {
    if (!m_journals)
        return false;
    std::string seasonId;
    const std::optional<platform::AuthUser> user = Writer(seasonId);
    if (!user)
        return false;
    try {
        // The player's journal inside the root the listener was given.
        const std::vector<std::string> path = platform::DatabasePath::Split(m_protocol.LogPath(user->userId));
        const std::vector<std::string>& root = m_journals->Segments();
        // The walk below starts after the root's segments, so the journal must lie strictly under
        // the root: with root "a/b" and path "a/b/u", only "u" is looked up.
        if (path.size() <= root.size() || !std::equal(root.begin(), root.end(), path.begin()))
            return Collect();
        const nlohmann::json* journal = journals.Value() ? &*journals.Value() : nullptr;
        for (std::size_t i = root.size(); i < path.size() && journal != nullptr; ++i) {
            if (!journal->is_object())
                return Collect(); // a node read as a list: the journal is read whole
            const auto found = journal->find(path[i]);
            journal = found == journal->end() ? nullptr : &*found;
        }
        return Handle(*user, seasonId, journal, false);
    } catch (const std::exception&) {
        m_seen = Seen();
        Say("backend: the season row could not be written");
        return false;
    }
}

bool SeasonBoardWriter::Handle(const platform::AuthUser& user, const std::string& seasonId,
                               const nlohmann::json* journal, bool wholeJournal) {
    const std::string& userId = user.userId;
    // Writer never returns an empty user id, so a fresh Seen always differs here and gets its
    // counted keys from the ledger.
    if (m_seen.userId != userId) {
        m_seen = Seen();
        m_seen.userId = userId;
        for (std::string& key : m_store.CountedTicketKeys(userId))
            m_seen.counted.insert(std::move(key));
    }
    std::vector<TicketRecord> records;
    std::size_t refused = 0;
    // A record not looked at before is counted when it is a ticket record the ledger lacks, and
    // refused (once) when it is a ticket record without a whole amount.
    const auto look = [&](const std::string& key, const nlohmann::json& value, bool fresh) {
        if (!value.is_string())
            return;
        const std::string& body = value.get_ref<const std::string&>();
        if (body.rfind(net::PlayerLogTypeName(net::PlayerLogType::add_ticket), 0) != 0)
            return; // another kind of record
        const auto amount = TicketAmount(body, m_protocol.logSeparator);
        if (!amount)
            refused += fresh ? 1u : 0u;
        else if (!m_seen.counted.contains(key))
            records.push_back({key, *amount});
    };

    // The tests short-circuit, so changes advances only when no earlier test has already asked for
    // a full pass.
    bool whole = wholeJournal || !m_seen.synced || ++m_seen.changes % kFullPassEvery == 0 || !journal ||
                 !journal->is_object();
    if (!whole) {
        // The records after the last one looked at, newest first.
        std::vector<nlohmann::json::const_reverse_iterator> added;
        // Object keys iterate in sorted order, so going backwards meets the newest first and can
        // stop at the first known key.
        for (auto at = journal->crbegin(); at != journal->crend() && added.size() < kMaxRecords; ++at) {
            if (m_seen.journalKeys.contains(at.key()))
                break;
            added.push_back(at);
        }
        // Anything but records added at the end (one removed, one put in between, the journal
        // written whole) is looked at whole.
        whole = journal->size() != m_seen.journalSize + added.size();
        // With 10 records known and 3 new keys found, a size of 13 allows the short pass; a size
        // of 12 means an older record went away, and the full pass runs.
        if (!whole) {
            for (auto at = added.rbegin(); at != added.rend(); ++at) {
                m_seen.journalKeys.insert((*at).key());
                look((*at).key(), (*at).value(), true);
            }
            m_seen.journalSize = journal->size();
        }
    }
    if (whole) {
        std::unordered_set<std::string> keys;
        std::size_t seen = 0;
        const auto take = [&](const std::string& key, const nlohmann::json& value) {
            // A key already looked at is not fresh, so repeated full passes do not report the same
            // refused record again.
            look(key, value, !m_seen.journalKeys.contains(key));
            keys.insert(key);
        };
        if (journal && journal->is_object()) {
            for (const auto& [key, value] : journal->items())
                if (++seen <= kMaxRecords)
                    take(key, value);
        } else if (journal && journal->is_array()) {
            // A node whose keys are small whole numbers reads as a list, as the hosted database
            // gives it: the index is the key.
            for (std::size_t index = 0; index < journal->size() && ++seen <= kMaxRecords; ++index)
                take(std::to_string(index), (*journal)[index]);
        }
        // Replaced, not merged, so keys of removed records drop out. Their entries in counted
        // stay, so a counted record that returns is not counted twice.
        m_seen.journalKeys = std::move(keys);
        m_seen.journalSize = journal && journal->is_object() ? journal->size() : 0;
        // A list leaves synced false, so the next change is looked at whole too. An absent journal
        // is synced with zero records, so its first records can take the short pass.
        m_seen.synced = journal == nullptr || journal->is_object();
    }
    if (refused > 0)
        Say("backend: " + std::to_string(refused) + " ticket record(s) refused (not a whole amount)");
    // Called even without new records, because the season's total comes from its result.
    const TicketTally tally = m_store.CountTickets(userId, seasonId, records);
    // Marked only once the store has returned, so a throw cannot leave an uncounted record marked
    // as counted.
    for (const TicketRecord& record : records)
        m_seen.counted.insert(record.key);
    if (tally.added == 0 && tally.seasonTotal == 0)
        return true; // nothing of this season yet: no row
    std::vector<std::string> row = platform::DatabasePath::Split(seasonId);
    const std::string name = user.displayName.empty() ? std::string(kDefaultName) : user.displayName;
    row.push_back(net::LeaderboardRowKey::Make(name, userId));
    platform::DatabasePath::CheckSegment(row.back());
    // Rewritten when it differs, so a row lost or replaced since comes back.
    const nlohmann::json total(tally.seasonTotal);
    // A missing row reads as an empty optional, which differs from any total and so is written.
    if (m_options.boardDatabase->Read(row) != std::optional<nlohmann::json>(total))
        m_options.boardDatabase->ServiceWrite(row, total);
    return true;
}

// Both providers must exist before options are given, so a caller that gets none can ask again
// later.
std::optional<SeasonBoardOptions> GameSeasonBoard(engine::Engine& engine) {
    auto* databases = engine.FindFirstObjectByType<net::FirebaseDataBaseService>();
    if (!databases || !databases->Provider() || !databases->LogProvider())
        return std::nullopt;
    SeasonBoardOptions options;
    options.logDatabase = databases->LogProvider();
    options.boardDatabase = databases->Provider();
    platform::Platform& platform = engine.System<platform::Platform>();
    // Both lambdas look up the current value on each call, so a new season or sign-in is noticed
    // without new options. They hold the platform by reference, so the engine must outlive them.
    options.seasonId = [&platform] {
        return platform.Config().GetValue(net::LeaderboardRowKey::kSeasonIdSetting).text;
    };
    options.signedIn = [&platform] { return platform.Auth().CurrentUser(); };
    return options;
}

} // namespace backend
