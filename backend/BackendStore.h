#pragma once
// BackendStore: the stand-in backend's state in one SQLite file, readable by its owner only: each
// player's record (as JSON of PlayerState), the sessions minted at sign-in and the ticket ledger
// (each journalled ticket record counted once, with the season it was counted for). A session is
// kept as what checking a request needs, never its tokens: the API token's keyed hash (HMAC-SHA-256
// under the store's session key) to find it by, and its signing token sealed under a key that
// only the API token and the session key give. Statements are prepared once per connection and
// take bound parameters, never text; every change runs in one transaction, so a crash loses
// nothing that was answered, and a call that changes nothing writes nothing. Safe from any
// thread: calls are serialised by one mutex (the connection itself does no locking of its own).
// The file is opened when the store is created and closed with it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/PlayerState.h"

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Session {
    std::string apiToken;
    std::string jwtToken;
    std::string userId;
    std::int64_t expiresSeconds = 0;
};

// One ticket record of a player's journal: its key there and the tickets it reports.
struct TicketRecord {
    std::string key;
    std::int64_t amount = 0;
};

struct TicketTally {
    // Records counted by this call (those already in the ledger count once only).
    std::size_t added = 0;
    // The player's tickets in the season after this call, saturated at the 64-bit limit.
    std::int64_t seasonTotal = 0;
};

class BackendStore {
public:
    // Opens (creating when missing, mode 0600 in folders made 0700) the database file and its
    // tables; StoreError on failure. sessionKey (not empty) keys the sessions' hashes and seals:
    // a store opened with another key finds none of them. Sessions a file of an earlier version
    // kept in the clear are dropped.
    BackendStore(const std::filesystem::path& file, std::string sessionKey);
    ~BackendStore();
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    // Runs change on the player's record inside one transaction: the record is read (or made by
    // create when there is none; without create a missing player raises StoreError), changed,
    // and written back only when change returns true. Returns the record as it stands after.
    PlayerState Update(const std::string& userId, const std::function<bool(PlayerState&)>& change,
                       const std::function<PlayerState()>& create = nullptr);
    std::optional<PlayerState> Find(const std::string& userId);

    void SaveSession(const Session& session);
    // The session the API token opens, with its signing token; StoreError for a damaged row.
    std::optional<Session> FindSession(const std::string& apiToken);
    // Removes the user's sessions that expired before nowSeconds (other users' stay until they
    // sign in again: a sign-in's cost does not grow with the players who never come back).
    void DropExpiredSessions(const std::string& userId, std::int64_t nowSeconds);
    // Whether the user holds a session that has not expired at nowSeconds.
    bool HasLiveSession(const std::string& userId, std::int64_t nowSeconds);

    // Counts the records not yet in the ledger for seasonId, in one transaction, and returns the
    // player's season total. A record key already counted (for any season) is not counted again.
    // The total is kept beside the ledger, so the cost follows the records given, not the ledger.
    TicketTally CountTickets(const std::string& userId, const std::string& seasonId,
                             const std::vector<TicketRecord>& records);
    // The keys of the user's records in the ledger, of every season.
    std::vector<std::string> CountedTicketKeys(const std::string& userId);

private:
    void Execute(const char* sql);
    void DropClearSessions();
    void AddSeasonTotals();
    // The connection's statement for sql (a literal), prepared on first use; reset and unbound
    // when the returned handle goes.
    struct StatementDone {
        void operator()(sqlite3_stmt* statement) const;
    };
    std::unique_ptr<sqlite3_stmt, StatementDone> Statement(const char* sql);

    std::string m_sessionKey;
    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    std::vector<std::pair<std::string_view, sqlite3_stmt*>> m_statements;
};

} // namespace backend
