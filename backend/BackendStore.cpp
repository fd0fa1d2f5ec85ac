#include "backend/BackendStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <memory>

#include "engine/json/JsonUtility.h"
#include "engine/storage/File.h"
#include "net/Crypto.h"

namespace backend {

namespace {

// Stored records are our own, but still bounded before they are parsed.
constexpr int MaxRecordBytes = 1 << 20;

struct StatementFree {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFree>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw StoreError(std::string("backend store: cannot prepare a statement: ") + sqlite3_errmsg(db));
    return Statement(statement);
}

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
constexpr std::string_view SealLabel = "backend session seal\n";
constexpr std::size_t IvBytes = 16;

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

std::string SealSigningToken(const std::string& sessionKey, const Session& session) {
    const std::string iv = net::Crypto::RandomBytes(IvBytes);
    return net::Crypto::Base64Encode(
        iv + net::Crypto::AesCbcEncrypt(SealKey(sessionKey, session.apiToken), iv, session.jwtToken));
}

std::string OpenSigningToken(const std::string& sessionKey, const std::string& apiToken,
                             const std::string& sealed) {
    try {
        const std::string bytes = net::Crypto::Base64Decode(sealed);
        if (bytes.size() <= IvBytes)
            throw StoreError("backend store: a stored session is damaged");
        return net::Crypto::AesCbcDecrypt(SealKey(sessionKey, apiToken), bytes.substr(0, IvBytes),
                                          bytes.substr(IvBytes));
    } catch (const net::Crypto::CryptoError&) {
        throw StoreError("backend store: a stored session is damaged");
    }
}

void Done(sqlite3* db, sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE)
        throw StoreError(std::string("backend store: write failed: ") + sqlite3_errmsg(db));
}

class Transaction {
public:
    explicit Transaction(sqlite3* db) : m_db(db) {
        if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw StoreError(std::string("backend store: cannot begin: ") + sqlite3_errmsg(m_db));
    }
    ~Transaction() {
        if (!m_done)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw StoreError(std::string("backend store: cannot commit: ") + sqlite3_errmsg(m_db));
        m_done = true;
    }

private:
    sqlite3* m_db;
    bool m_done = false;
};

} // namespace

BackendStore::BackendStore(const std::filesystem::path& file, std::string sessionKey)
    : m_sessionKey(std::move(sessionKey)) {
    if (m_sessionKey.empty())
        throw StoreError("backend store: no session key");
    // The file and its journals are the owner's only: SQLite gives its journal files the
    // database file's mode, and it would create the database file as the umask allows.
    try {
        if (file.has_parent_path())
            engine::File::CreateDirectories(file.parent_path());
        engine::File::CreatePrivateDatabaseFile(file);
    } catch (const engine::FileError& error) {
        throw StoreError(std::string("backend store: ") + error.what());
    }
    if (sqlite3_open_v2(file.string().c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreError("backend store: cannot open " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(m_db, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    Execute("CREATE TABLE IF NOT EXISTS players (user_id TEXT PRIMARY KEY, state TEXT NOT NULL)");
    // Freed pages are overwritten, so that dropped sessions leave nothing behind in the file.
    Execute("PRAGMA secure_delete=ON");
    DropClearSessions();
    Execute("CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, sealed_signing_token TEXT "
            "NOT NULL, user_id TEXT NOT NULL, expires INTEGER NOT NULL)");
    Execute("CREATE TABLE IF NOT EXISTS ticket_ledger (user_id TEXT NOT NULL, log_key TEXT NOT NULL, "
            "season_id TEXT NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY (user_id, log_key))");
}

BackendStore::~BackendStore() {
    sqlite3_close(m_db);
}

void BackendStore::DropClearSessions() {
    // Files of earlier versions kept the sessions' tokens themselves. Those rows are dropped (their
    // players sign in again), and the journal is emptied into the file and cut back, so that the
    // tokens are gone from the disk too.
    sqlite3_stmt* probe = nullptr;
    const bool clear =
        sqlite3_prepare_v2(m_db, "SELECT api_token FROM sessions LIMIT 0", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (!clear)
        return;
    Execute("DROP TABLE sessions");
    Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

void BackendStore::Execute(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw StoreError(std::string("backend store: ") + sqlite3_errmsg(m_db));
}

std::optional<PlayerState> BackendStore::Find(const std::string& userId) {
    std::lock_guard lock(m_mutex);
    Statement select = Prepare(m_db, "SELECT state FROM players WHERE user_id = ?1");
    Bind(m_db, select.get(), 1, userId);
    if (sqlite3_step(select.get()) != SQLITE_ROW)
        return std::nullopt;
    return engine::JsonUtility::FromJson<PlayerState>(ColumnText(select.get(), 0));
}

PlayerState BackendStore::Update(const std::string& userId, const std::function<bool(PlayerState&)>& change,
                                 const std::function<PlayerState()>& create) {
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db);
    PlayerState state;
    bool exists = false;
    {
        Statement select = Prepare(m_db, "SELECT state FROM players WHERE user_id = ?1");
        Bind(m_db, select.get(), 1, userId);
        if (sqlite3_step(select.get()) == SQLITE_ROW) {
            state = engine::JsonUtility::FromJson<PlayerState>(ColumnText(select.get(), 0));
            exists = true;
        }
    }
    if (!exists) {
        if (!create)
            throw StoreError("backend store: no such player");
        state = create();
    }
    if (change(state) || !exists) {
        Statement write = Prepare(m_db, "INSERT INTO players (user_id, state) VALUES (?1, ?2) "
                                        "ON CONFLICT(user_id) DO UPDATE SET state = excluded.state");
        Bind(m_db, write.get(), 1, userId);
        Bind(m_db, write.get(), 2, engine::JsonUtility::ToJson(state));
        Done(m_db, write.get());
        transaction.Commit();
    }
    return state;
}

void BackendStore::SaveSession(const Session& session) {
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db);
    Statement write =
        Prepare(m_db, "INSERT OR REPLACE INTO sessions (token_hash, sealed_signing_token, user_id, expires) "
                      "VALUES (?1, ?2, ?3, ?4)");
    Bind(m_db, write.get(), 1, TokenHash(m_sessionKey, session.apiToken));
    Bind(m_db, write.get(), 2, SealSigningToken(m_sessionKey, session));
    Bind(m_db, write.get(), 3, session.userId);
    Bind(m_db, write.get(), 4, session.expiresSeconds);
    Done(m_db, write.get());
    transaction.Commit();
}

std::optional<Session> BackendStore::FindSession(const std::string& apiToken) {
    std::lock_guard lock(m_mutex);
    Statement select =
        Prepare(m_db, "SELECT sealed_signing_token, user_id, expires FROM sessions WHERE token_hash = ?1");
    Bind(m_db, select.get(), 1, TokenHash(m_sessionKey, apiToken));
    if (sqlite3_step(select.get()) != SQLITE_ROW)
        return std::nullopt;
    return Session{apiToken, OpenSigningToken(m_sessionKey, apiToken, ColumnText(select.get(), 0)),
                   ColumnText(select.get(), 1), sqlite3_column_int64(select.get(), 2)};
}

void BackendStore::DropExpiredSessions(std::int64_t nowSeconds) {
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db);
    Statement remove = Prepare(m_db, "DELETE FROM sessions WHERE expires < ?1");
    Bind(m_db, remove.get(), 1, nowSeconds);
    Done(m_db, remove.get());
    transaction.Commit();
}

bool BackendStore::HasLiveSession(const std::string& userId, std::int64_t nowSeconds) {
    std::lock_guard lock(m_mutex);
    Statement select = Prepare(m_db, "SELECT 1 FROM sessions WHERE user_id = ?1 AND expires >= ?2 LIMIT 1");
    Bind(m_db, select.get(), 1, userId);
    Bind(m_db, select.get(), 2, nowSeconds);
    return sqlite3_step(select.get()) == SQLITE_ROW;
}

TicketTally BackendStore::CountTickets(const std::string& userId, const std::string& seasonId,
                                       const std::vector<TicketRecord>& records) {
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db);
    TicketTally tally;
    {
        Statement insert = Prepare(m_db, "INSERT OR IGNORE INTO ticket_ledger (user_id, log_key, season_id, amount) "
                                         "VALUES (?1, ?2, ?3, ?4)");
        for (const TicketRecord& record : records) {
            sqlite3_reset(insert.get());
            Bind(m_db, insert.get(), 1, userId);
            Bind(m_db, insert.get(), 2, record.key);
            Bind(m_db, insert.get(), 3, seasonId);
            Bind(m_db, insert.get(), 4, record.amount);
            Done(m_db, insert.get());
            tally.added += static_cast<std::size_t>(sqlite3_changes(m_db));
        }
    }
    {
        // Summed here, saturating, since SQL's SUM fails on an overflow.
        Statement select = Prepare(m_db, "SELECT amount FROM ticket_ledger WHERE user_id = ?1 AND season_id = ?2");
        Bind(m_db, select.get(), 1, userId);
        Bind(m_db, select.get(), 2, seasonId);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            const std::int64_t amount = sqlite3_column_int64(select.get(), 0);
            if (__builtin_add_overflow(tally.seasonTotal, amount, &tally.seasonTotal))
                tally.seasonTotal = amount < 0 ? INT64_MIN : INT64_MAX;
        }
        if (step != SQLITE_DONE)
            throw StoreError(std::string("backend store: read failed: ") + sqlite3_errmsg(m_db));
    }
    transaction.Commit();
    return tally;
}

} // namespace backend
