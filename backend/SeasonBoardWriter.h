#pragma once
// SeasonBoardWriter: the backend's side of the season leaderboard. The game journals each gain
// of the season as an "add_ticket" record in the player's journal (the log database) and only
// reads the season node; this writer, run by the backend stand-in beside the realtime-database
// stand-in, counts each new record once in the backend's ticket ledger and writes the player's
// row "<season id>/<row key>" with the season's total, with the database service's own rights.
// Only the signed-in writer's own journal is read and only their own row is written: the user
// id is the one the database's rules checked (the hosted sign-in) and must hold a live backend
// session, whose sign-in verified an ID token for it; nothing in a record names a user. Records
// are bounded and checked before they count; no log line quotes one. A change is handled from
// the journals the listener hands over: the journal's records arrive with increasing keys, so the
// new ones are those after the last record looked at, and only they reach the ledger; a change
// that does not add at the end (a removal, a whole journal written) and every kFullPassEvery
// changes look at the whole journal again, with the keys already counted kept in memory. Main
// thread only (the databases' thread); the ledger is the store's, which any thread may use.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "net/BackendProtocol.h"
#include "platform/auth/HostedAuth.h"
#include "platform/database/RealtimeDatabase.h"

namespace engine {
class Engine;
}

namespace backend {

class BackendStore;

struct SeasonBoardOptions {
    // The players' journals (the game's log database) and the database holding the season nodes.
    // Without either, nothing is written.
    platform::RealtimeDatabase* logDatabase = nullptr;
    platform::RealtimeDatabase* boardDatabase = nullptr;
    // The running season's id (the node's path); an empty or invalid id writes nothing.
    std::function<std::string()> seasonId;
    // The user signed in to the hosted authentication, whose writes the databases' rules check.
    std::function<std::optional<platform::AuthUser>()> signedIn;
};

class SeasonBoardWriter {
public:
    // Bodies longer than this are not ticket records.
    static constexpr std::size_t kMaxBodyBytes = 64;
    // At most this many records of one journal are looked at per change.
    static constexpr std::size_t kMaxRecords = 100000;
    // Every this many changes the whole journal is looked at again.
    static constexpr std::size_t kFullPassEvery = 256;
    // The name shown for a player whose sign-in gives none.
    static constexpr const char* kDefaultName = "Player";

    // Listens to the journals' root when both databases are given.
    SeasonBoardWriter(SeasonBoardOptions options, BackendStore& store, net::BackendProtocol protocol,
                      std::function<std::int64_t()> nowSeconds, std::function<void(const std::string&)> log);
    ~SeasonBoardWriter();
    SeasonBoardWriter(const SeasonBoardWriter&) = delete;
    SeasonBoardWriter& operator=(const SeasonBoardWriter&) = delete;

    // Counts the signed-in player's new ticket records and brings their row up to date, reading
    // their whole journal. False when nothing could be written (no databases, nobody signed in,
    // no live session, no valid season).
    bool Collect();
    // The same after a change, from the journals' root as the listener hands it over.
    bool Collect(const platform::DataSnapshot& journals);

    // The tickets of a journal body "add_ticket<separator><decimal amount>"; none for any other
    // body, a negative amount, or one that is not a whole 64-bit number.
    static std::optional<std::int64_t> TicketAmount(std::string_view body, std::string_view separator);

private:
    // What the writer knows of one player's journal between changes.
    struct Seen {
        std::string userId;
        // The keys of the journal's records looked at, and how many records it held then.
        std::unordered_set<std::string> journalKeys;
        std::size_t journalSize = 0;
        // The keys of the player's records in the ledger (of any season).
        std::unordered_set<std::string> counted;
        std::size_t changes = 0;
        bool synced = false;
    };

    // The signed-in user when a row may be written, else none.
    std::optional<platform::AuthUser> Writer(std::string& seasonId) const;
    bool Handle(const platform::AuthUser& user, const std::string& seasonId, const nlohmann::json* journal,
                bool wholeJournal);
    void Say(const std::string& line) const;

    SeasonBoardOptions m_options;
    BackendStore& m_store;
    net::BackendProtocol m_protocol;
    std::function<std::int64_t()> m_nowSeconds;
    std::function<void(const std::string&)> m_log;
    std::optional<platform::DatabaseReference> m_journals;
    platform::ListenerId m_listener = 0;
    Seen m_seen;
};

// The options for the game running in `engine` beside the stand-in (the runner's season mode):
// its realtime databases once its database service has opened them, the running season from the
// remote-configuration stand-in, the user signed in to the hosted-auth stand-in. None while the
// databases are not open yet. Main thread.
std::optional<SeasonBoardOptions> GameSeasonBoard(engine::Engine& engine);

} // namespace backend
