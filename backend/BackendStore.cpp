/*
 * Keeps player records, sealed sessions and counted ticket records in one SQLite database behind
 * one connection and one mutex. An operation locks the mutex, begins a transaction if it may
 * write, then borrows prepared statements from a cache. Leaving the function undoes this in
 * reverse: statements are reset, an uncommitted transaction is rolled back, and the mutex is
 * released last. The constructor creates the tables and converts older files before any of this
 * runs. Failures of SQLite that are detected here are reported as StoreError.
 */
#include "backend/BackendStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "engine/json/JsonUtility.h"
#include "engine/storage/File.h"
#include "net/Crypto.h"

namespace backend {

namespace {

// Stored records are our own, but still bounded before they are parsed.
constexpr int MaxRecordBytes = 1 << 20;

// SQLITE_TRANSIENT makes SQLite copy the text during the call, so callers may pass temporaries
// such as a freshly computed hash. The length is passed explicitly, so the text needs no
// terminator.
void Bind(sqlite3* db, sqlite3_stmt* statement, int index, const std::string& text) {
    if (sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        throw StoreError(std::string("backend store: bind failed: ") + sqlite3_errmsg(db));
}

void Bind(sqlite3* db, sqlite3_stmt* statement, int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement, index, value) != SQLITE_OK)
        throw StoreError(std::string("backend store: bind failed: ") + sqlite3_errmsg(db));
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text must be asked for before its length: sqlite3_column_text may convert the value to
    // UTF-8, and sqlite3_column_bytes then gives the length of that result. A NULL column gives a
    // null pointer and ends up as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int length = sqlite3_column_bytes(statement, column);
    if (length > MaxRecordBytes)
        throw StoreError("backend store: a stored record is too large");
    return text ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

// A session's row holds what checking a request needs and nothing that makes one: the API
// token's keyed hash to find it by, and the session's signing token sealed under a key that
// only the API token (which the request carries) and the store's key give.
constexpr std::string_view LookupLabel = "backend session lookup\n";
// The two labels keep the two HMACs apart. Both use the same key and the same API token, so with
// one shared label the stored token_hash would simply be the seal key in Base64.
constexpr std::string_view SealLabel = "backend session seal\n";
constexpr std::size_t IvBytes = 16;

// Deterministic on purpose: the same API token gives the same hash, so a session can be found by
// primary key without the token being stored. Changing the label or the session key makes existing
// rows impossible to find.
std::string TokenHash(const std::string& sessionKey, const std::string& apiToken) {
    std::string input(LookupLabel);
    input += apiToken;
    return net::Crypto::Base64Encode(net::Crypto::HmacSha256(sessionKey, input));
}

std::string SealKey(const std::string& sessionKey, const std::string& apiToken) {
    std::string input(SealLabel);
    input += apiToken;
    return net::Crypto::HmacSha256(sessionKey, input); // 32 bytes: an AES-256 key
}

// The stored value is Base64 of the 16 IV bytes followed by the ciphertext. The IV is drawn anew
// for each sealing, so equal signing tokens do not give equal stored values, and it has to travel
// with the ciphertext because opening needs it.
std::string SealSigningToken(const std::string& sessionKey, const Session& session) {
    const std::string iv = net::Crypto::RandomBytes(IvBytes);
    return net::Crypto::Base64Encode(
        iv + net::Crypto::AesCbcEncrypt(SealKey(sessionKey, session.apiToken), iv, session.jwtToken));
}

std::string OpenSigningToken(const std::string& sessionKey, const std::string& apiToken,
                             const std::string& sealed) {
    try {
        const std::string bytes = net::Crypto::Base64Decode(sealed);
        // Sixteen bytes or fewer hold at most the IV and no ciphertext, so there is nothing to
        // decrypt. From 48 bytes, for example, the first 16 are the IV and the other 32 the
        // ciphertext.
        if (bytes.size() <= IvBytes)
            throw StoreError("backend store: a stored session is damaged");
        return net::Crypto::AesCbcDecrypt(SealKey(sessionKey, apiToken), bytes.substr(0, IvBytes),
                                          bytes.substr(IvBytes));
    } catch (const net::Crypto::CryptoError&) {
        // Crypto errors are turned into the store's own exception, so callers need to handle only
        // one type for a row that cannot be opened.
        throw StoreError("backend store: a stored session is damaged");
    }
}

// For statements that return no rows: anything but SQLITE_DONE, a row included, counts as failure.
// The statement is not reset here, so a caller that binds it again must reset it first.
void Done(sqlite3* db, sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE)
        throw StoreError(std::string("backend store: write failed: ") + sqlite3_errmsg(db));
}

// One transaction on the connection: rolled back unless committed. The statements are the
// connection's cached ones.
class Transaction {
public:
    Transaction(sqlite3* db, sqlite3_stmt* begin, sqlite3_stmt* commit, sqlite3_stmt* rollback)
        : m_db(db), m_commit(commit), m_rollback(rollback) {
        // If this throws, the destructor does not run, which is right because no transaction was
        // opened.
        Run(begin, "cannot begin");
    }
    ~Transaction() {
        if (!m_done) {
            // The result is ignored because a destructor must not throw, least of all while
            // another exception is unwinding.
            sqlite3_step(m_rollback);
            sqlite3_reset(m_rollback);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Run(m_commit, "cannot commit");
        // Set only after COMMIT succeeded, so a failed commit still leads to the rollback in the
        // destructor.
        m_done = true;
    }

private:
    void Run(sqlite3_stmt* statement, const char* what) {
        const int step = sqlite3_step(statement);
        // Reset before the result is judged, so that the cached statement is ready for its next
        // use even when this run failed.
        sqlite3_reset(statement);
        if (step != SQLITE_DONE)
            throw StoreError(std::string("backend store: ") + what + ": " + sqlite3_errmsg(m_db));
    }

    // The statements are borrowed from the store's cache, which finalises them only when the
    // connection closes, so they outlive the transaction.
    sqlite3* m_db;
    sqlite3_stmt* m_commit;
    sqlite3_stmt* m_rollback;
    bool m_done = false;
};

// Saturating at the 64-bit limits, since SQL's SUM fails on an overflow.
std::int64_t SaturatedAdd(std::int64_t total, std::int64_t amount) {
    std::int64_t sum = 0;
    // An addition can overflow only when both operands have the same sign, so the sign of amount
    // tells which limit was passed. INT64_MAX - 5 plus 10 gives INT64_MAX, and INT64_MIN plus -1
    // stays INT64_MIN.
    if (__builtin_add_overflow(total, amount, &sum))
        return amount < 0 ? INT64_MIN : INT64_MAX;
    return sum;
}

// IMMEDIATE takes the write lock at once. The operations here read first and write later, and a
// plain BEGIN could fail when it tries to turn its read into a write after another connection has
// written.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
constexpr const char* kSelectPlayer = "SELECT state FROM players WHERE user_id = ?1";

} // namespace

BackendStore::BackendStore(const std::filesystem::path& file, std::string sessionKey)
    : m_sessionKey(std::move(sessionKey)) {
    if (m_sessionKey.empty())
        throw StoreError("backend store: no session key");
    // The file and its journals are the owner's only: SQLite gives its journal files the
    // database file's mode, and it would create the database file as the umask allows.
    try {
        // A bare file name has no parent path, and then there is no folder to create.
        if (file.has_parent_path())
            engine::File::CreateDirectories(file.parent_path());
        engine::File::CreatePrivateDatabaseFile(file);
    } catch (const engine::FileError& error) {
        throw StoreError(std::string("backend store: ") + error.what());
    }
    // The store's mutex serialises every use of the connection, so SQLite's own locking of it
    // would only be paid twice.
    if (sqlite3_open_v2(file.string().c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It carries the error
        // text and must still be closed, so the text is copied before the close; the handle is
        // null only when memory ran out.
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreError("backend store: cannot open " + file.string() + ": " + reason);
    }
    try {
        // Waits up to 5000 ms for a lock held by another connection before giving up. It is set
        // first so that the statements below already benefit.
        sqlite3_busy_timeout(m_db, 5000);
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
        Execute("CREATE TABLE IF NOT EXISTS players (user_id TEXT PRIMARY KEY, state TEXT NOT NULL)");
        // Freed pages are overwritten, so that dropped sessions leave nothing behind in the file.
        Execute("PRAGMA secure_delete=ON");
        // Must run after secure_delete is on, so that the dropped pages are overwritten, and
        // before the CREATE TABLE below, since IF NOT EXISTS would keep an old table with the
        // wrong columns.
        DropClearSessions();
        Execute("CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, sealed_signing_token TEXT "
                "NOT NULL, user_id TEXT NOT NULL, expires INTEGER NOT NULL)");
        // A user's sessions by their end: the sign-in's clean-up and the live-session check.
        // Files of earlier versions get it when they are opened.
        Execute("CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions (user_id, expires)");
        Execute("CREATE TABLE IF NOT EXISTS ticket_ledger (user_id TEXT NOT NULL, log_key TEXT NOT NULL, "
                "season_id TEXT NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY (user_id, log_key))");
        // Needs ticket_ledger to exist, because it may sum the totals from it.
        AddSeasonTotals();
    } catch (const StoreError&) {
        // The destructor does not run when a constructor throws, so the clean-up is repeated here.
        // Statements go first, because sqlite3_close refuses to close a connection that still has
        // unfinalised ones.
        for (const auto& [sql, statement] : m_statements)
            sqlite3_finalize(statement);
        m_statements.clear();
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

BackendStore::~BackendStore() {
    for (const auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    sqlite3_close(m_db);
}

// The deleter of a borrowed statement: it ends the run and forgets the bound values, but leaves
// the statement in the cache, where it stays prepared.
void BackendStore::StatementDone::operator()(sqlite3_stmt* statement) const {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// Lends the cached statement for this SQL, preparing it on first use. There is one statement per
// text, so the same SQL must not be borrowed twice at once: the second borrower would disturb the
// first one's bindings and cursor. Apart from the constructor's set-up, callers hold the mutex.
std::unique_ptr<sqlite3_stmt, BackendStore::StatementDone> BackendStore::Statement(const char* sql) {
    for (const auto& [text, statement] : m_statements)
        if (text == sql)
            return std::unique_ptr<sqlite3_stmt, StatementDone>(statement);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw StoreError(std::string("backend store: cannot prepare a statement: ") + sqlite3_errmsg(m_db));
    }
    m_statements.emplace_back(sql, statement);
    return std::unique_ptr<sqlite3_stmt, StatementDone>(statement);
}

void BackendStore::DropClearSessions() {
    // Files of earlier versions kept the sessions' tokens themselves. Those rows are dropped (their
    // players sign in again), and the journal is emptied into the file and cut back, so that the
    // tokens are gone from the disk too.
    sqlite3_stmt* probe = nullptr;
    // Preparing is enough as a test, as it fails when the table or the column is missing. A new
    // file and one with sealed sessions therefore both return early.
    const bool clear =
        sqlite3_prepare_v2(m_db, "SELECT api_token FROM sessions LIMIT 0", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (!clear)
        return;
    Execute("DROP TABLE sessions");
    Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

void BackendStore::AddSeasonTotals() {
    // Each player's season total is kept beside the ledger. A file of an earlier version has
    // only the ledger: its totals are summed once, here.
    sqlite3_stmt* probe = nullptr;
    const bool present =
        sqlite3_prepare_v2(m_db, "SELECT total FROM ticket_totals LIMIT 0", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (present)
        return;
    // The table's existence marks the conversion as done, so creating and filling it share one
    // transaction. If the work is cut short, neither remains, and the next opening starts over.
    Transaction transaction(m_db, Statement(kBegin).get(), Statement(kCommit).get(),
                            Statement(kRollback).get());
    Execute("CREATE TABLE ticket_totals (user_id TEXT NOT NULL, season_id TEXT NOT NULL, total INTEGER NOT "
            "NULL, PRIMARY KEY (user_id, season_id))");
    {
        auto select =
            Statement("SELECT user_id, season_id, amount FROM ticket_ledger ORDER BY user_id, season_id");
        auto write = Statement("INSERT INTO ticket_totals (user_id, season_id, total) VALUES (?1, ?2, ?3)");
        // The rows come sorted by player and season, so one running total is enough. With (a, s1,
        // 3), (a, s1, 4), (b, s1, 5), the third row changes the key and writes 7 for a; the flush
        // after the loop writes 5 for b.
        std::optional<std::pair<std::string, std::string>> current;
        std::int64_t total = 0;
        const auto flush = [&] {
            if (!current)
                return;
            Bind(m_db, write.get(), 1, current->first);
            Bind(m_db, write.get(), 2, current->second);
            Bind(m_db, write.get(), 3, total);
            Done(m_db, write.get());
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // the next flush depends on this.
            sqlite3_reset(write.get());
        };
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            std::pair<std::string, std::string> key{ColumnText(select.get(), 0), ColumnText(select.get(), 1)};
            // An empty current differs from any key, so the first row starts a group, and flush
            // then has nothing to write.
            if (key != current) {
                flush();
                current = std::move(key);
                total = 0;
            }
            total = SaturatedAdd(total, sqlite3_column_int64(select.get(), 2));
        }
        if (step != SQLITE_DONE)
            throw StoreError(std::string("backend store: read failed: ") + sqlite3_errmsg(m_db));
        flush();
    }
    transaction.Commit();
}

void BackendStore::Execute(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw StoreError(std::string("backend store: ") + sqlite3_errmsg(m_db));
}

// The record is copied out and the statement given back before the JSON is parsed. An unknown
// player gives an empty result, not an error.
std::optional<PlayerState> BackendStore::Find(const std::string& userId) {
    std::lock_guard lock(m_mutex);
    std::string json;
    {
        auto select = Statement(kSelectPlayer);
        Bind(m_db, select.get(), 1, userId);
        if (sqlite3_step(select.get()) != SQLITE_ROW)
            return std::nullopt;
        json = ColumnText(select.get(), 0);
    }
    return engine::JsonUtility::FromJson<PlayerState>(json);
}

// Reads, changes and writes a record as one step. Both callbacks run with the mutex held and the
// transaction open, so they must not call the store again, and they should be quick. An exception
// from either rolls everything back. The state returned is the one change left behind, even when
// it returned false and nothing was stored.
PlayerState BackendStore::Update(const std::string& userId, const std::function<bool(PlayerState&)>& change,
                                 const std::function<PlayerState()>& create) {
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db, Statement(kBegin).get(), Statement(kCommit).get(),
                            Statement(kRollback).get());
    PlayerState state;
    bool exists = false;
    {
        std::string json;
        {
            auto select = Statement(kSelectPlayer);
            Bind(m_db, select.get(), 1, userId);
            if (sqlite3_step(select.get()) == SQLITE_ROW) {
                json = ColumnText(select.get(), 0);
                exists = true;
            }
        }
        if (exists)
            state = engine::JsonUtility::FromJson<PlayerState>(json);
    }
    if (!exists) {
        if (!create)
            throw StoreError("backend store: no such player");
        // A new record is stored even when change returns false. The condition below tests change
        // first so that it also runs for a new player; the other order would skip it.
        state = create();
    }
    // A change that changes nothing leaves the transaction to roll back: nothing is written.
    if (change(state) || !exists) {
        auto write = Statement("INSERT INTO players (user_id, state) VALUES (?1, ?2) "
                               "ON CONFLICT(user_id) DO UPDATE SET state = excluded.state");
        Bind(m_db, write.get(), 1, userId);
        Bind(m_db, write.get(), 2, engine::JsonUtility::ToJson(state));
        Done(m_db, write.get());
        transaction.Commit();
    }
    return state;
}

// Saving the same API token again replaces its row, since the hash is the primary key.
void BackendStore::SaveSession(const Session& session) {
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db, Statement(kBegin).get(), Statement(kCommit).get(),
                            Statement(kRollback).get());
    {
        auto write = Statement("INSERT OR REPLACE INTO sessions (token_hash, sealed_signing_token, user_id, "
                               "expires) VALUES (?1, ?2, ?3, ?4)");
        Bind(m_db, write.get(), 1, TokenHash(m_sessionKey, session.apiToken));
        Bind(m_db, write.get(), 2, SealSigningToken(m_sessionKey, session));
        Bind(m_db, write.get(), 3, session.userId);
        Bind(m_db, write.get(), 4, session.expiresSeconds);
        Done(m_db, write.get());
    }
    transaction.Commit();
}

// Expiry is not tested here: a row past its end is returned with its expiry time. The API token in
// the result is the caller's own argument, which is also needed to unseal the signing token.
std::optional<Session> BackendStore::FindSession(const std::string& apiToken) {
    std::lock_guard lock(m_mutex);
    auto select =
        Statement("SELECT sealed_signing_token, user_id, expires FROM sessions WHERE token_hash = ?1");
    Bind(m_db, select.get(), 1, TokenHash(m_sessionKey, apiToken));
    if (sqlite3_step(select.get()) != SQLITE_ROW)
        return std::nullopt;
    return Session{apiToken, OpenSigningToken(m_sessionKey, apiToken, ColumnText(select.get(), 0)),
                   ColumnText(select.get(), 1), sqlite3_column_int64(select.get(), 2)};
}

void BackendStore::DropExpiredSessions(const std::string& userId, std::int64_t nowSeconds) {
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db, Statement(kBegin).get(), Statement(kCommit).get(),
                            Statement(kRollback).get());
    {
        // The comparison is strict, to match HasLiveSession: a session with expires 1000 is still
        // live at 1000 and is removed from 1001 on.
        auto remove = Statement("DELETE FROM sessions WHERE user_id = ?1 AND expires < ?2");
        Bind(m_db, remove.get(), 1, userId);
        Bind(m_db, remove.get(), 2, nowSeconds);
        Done(m_db, remove.get());
        if (sqlite3_changes(m_db) == 0)
            return; // nothing to drop: nothing is written
    }
    transaction.Commit();
}

bool BackendStore::HasLiveSession(const std::string& userId, std::int64_t nowSeconds) {
    std::lock_guard lock(m_mutex);
    auto select = Statement("SELECT 1 FROM sessions WHERE user_id = ?1 AND expires >= ?2 LIMIT 1");
    Bind(m_db, select.get(), 1, userId);
    Bind(m_db, select.get(), 2, nowSeconds);
    return sqlite3_step(select.get()) == SQLITE_ROW;
}

// Counts each record once per player, however often it is sent. The ledger's key is the player and
// the record's key, without the season, so a record counted in one season is ignored in another.
// If k1 is already counted and the total is 5, sending k1 with 5 and k2 with 3 gives added 1 and a
// total of 8.
TicketTally BackendStore::CountTickets(const std::string& userId, const std::string& seasonId,
                                       const std::vector<TicketRecord>& records) {
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db, Statement(kBegin).get(), Statement(kCommit).get(),
                            Statement(kRollback).get());
    TicketTally tally;
    bool any = false;
    // The sum of the newly counted amounts, unlike tally.added, which is the number of new
    // records.
    std::int64_t added = 0;
    {
        auto insert = Statement("INSERT OR IGNORE INTO ticket_ledger (user_id, log_key, season_id, amount) "
                                "VALUES (?1, ?2, ?3, ?4)");
        for (const TicketRecord& record : records) {
            Bind(m_db, insert.get(), 1, userId);
            Bind(m_db, insert.get(), 2, record.key);
            Bind(m_db, insert.get(), 3, seasonId);
            Bind(m_db, insert.get(), 4, record.amount);
            Done(m_db, insert.get());
            sqlite3_reset(insert.get());
            // An ignored duplicate changes no row, so this is 0 for it. It must be read before
            // another write on the connection replaces the count.
            if (sqlite3_changes(m_db) > 0) {
                ++tally.added;
                any = true;
                added = SaturatedAdd(added, record.amount);
            }
        }
    }
    {
        auto select = Statement("SELECT total FROM ticket_totals WHERE user_id = ?1 AND season_id = ?2");
        Bind(m_db, select.get(), 1, userId);
        Bind(m_db, select.get(), 2, seasonId);
        // No row means that nothing has been counted for this player and season yet, and the tally
        // keeps its initial total.
        const int step = sqlite3_step(select.get());
        if (step == SQLITE_ROW)
            tally.seasonTotal = sqlite3_column_int64(select.get(), 0);
        else if (step != SQLITE_DONE)
            throw StoreError(std::string("backend store: read failed: ") + sqlite3_errmsg(m_db));
    }
    if (!any)
        return tally; // nothing new: nothing is written
    tally.seasonTotal = SaturatedAdd(tally.seasonTotal, added);
    {
        auto write = Statement("INSERT INTO ticket_totals (user_id, season_id, total) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT(user_id, season_id) DO UPDATE SET total = excluded.total");
        Bind(m_db, write.get(), 1, userId);
        Bind(m_db, write.get(), 2, seasonId);
        Bind(m_db, write.get(), 3, tally.seasonTotal);
        Done(m_db, write.get());
    }
    // The new ledger rows and the new total are committed together. Were only the rows kept, a
    // repeat of the records would be ignored and their amounts would never reach the total.
    transaction.Commit();
    return tally;
}

// Returns the player's keys from all seasons, in no promised order. A read that fails midway
// throws, so a partial list is never taken for the whole.
std::vector<std::string> BackendStore::CountedTicketKeys(const std::string& userId) {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> keys;
    auto select = Statement("SELECT log_key FROM ticket_ledger WHERE user_id = ?1");
    Bind(m_db, select.get(), 1, userId);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW)
        keys.push_back(ColumnText(select.get(), 0));
    if (step != SQLITE_DONE)
        throw StoreError(std::string("backend store: read failed: ") + sqlite3_errmsg(m_db));
    return keys;
}

} // namespace backend
