/*
 * Keeps a JSON tree as one SQLite row per scalar leaf, keyed by the leaf's full path, and offers
 * it through references, snapshots, ordered queries and listeners. A reference turns each call
 * into a request: the rules are checked in the calling code, the disk work is queued for a single
 * worker thread, and the result is handed back on a later frame. The worker uses the connection
 * and its prepared statements from start to stop, so the methods ending in Here run only there. A
 * committed write also collects the new value for each listener it touches. The shared pointer
 * m_self is the sign of life that references and waiting deliveries test before they touch the
 * database.
 */
#include "platform/database/RealtimeDatabase.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <future>
#include <optional>

#include <openssl/evp.h>
#include <sqlite3.h>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"
#include "engine/task/Tasks.h"
#include "platform/PlatformError.h"
#include "platform/database/DatabasePath.h"
#include "platform/database/OrderedChildren.h"
#include "platform/storage/PrivateFile.h"
#include "platform/storage/StateFile.h"

namespace platform {

using Json = nlohmann::json;
using Children = std::vector<std::pair<std::string, Json>>;

namespace {

// Limit given to the JSON reader before Flatten runs. Flatten is stricter because it starts
// counting at the depth of the written node: under a node three segments deep, a value may nest
// three levels less than this.
constexpr int kMaxValueDepth = static_cast<int>(DatabasePath::kMaxDepth);

// Reads a key as an integer within [min, max], or gives none when it must be treated as text.
// Eleven characters are enough for the longest 32-bit value, "-2147483648", so longer keys are
// refused before parsing.
std::optional<std::int64_t> IntegerKey(const std::string& key, std::int64_t min, std::int64_t max) {
    if (key.empty() || key.size() > 11)
        return std::nullopt;
    // Canonical integers only: "007" and "-0" are texts, as in the hosted database.
    if ((key.size() > 1 && key[0] == '0') || (key[0] == '-' && (key.size() == 1 || key[1] == '0')))
        return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // Parsing must use up the whole key: "12a" stops at the "a" and stays a text. The range test
    // comes last because a key such as "99999999999" fits 64 bits but not the 32-bit limits the
    // callers pass.
    if (error != std::errc() || end != key.data() + key.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

std::string StorageKey(const std::vector<std::string>& segments) {
    return DatabasePath::Join(segments);
}

// The first `depth` segments, so {a, b, c} with depth 2 gives {a, b}. The depth must not exceed
// the number of segments.
std::vector<std::string> Prefix(const std::vector<std::string>& segments, std::size_t depth) {
    return std::vector<std::string>(segments.begin(), segments.begin() + static_cast<long>(depth));
}

// Ranks the types in database order: null, false, true, numbers, texts, then objects and arrays.
// The two booleans have ranks of their own, so two values of equal rank below 3 are equal and need
// no further comparison.
int TypeRank(const Json& value) {
    if (value.is_null())
        return 0;
    if (value.is_boolean())
        return value.get<bool>() ? 2 : 1;
    if (value.is_number())
        return 3;
    if (value.is_string())
        return 4;
    return 5;
}

using Nodes = std::vector<std::pair<std::vector<std::string>, const Json*>>;

// Flattens a value into leaves under `prefix`, and lists every node it stores (objects with no
// leaf, none); empty objects and nulls store nothing. True when something is stored.
bool Flatten(const Json& value, std::vector<std::string>& prefix,
             std::vector<std::pair<std::string, std::string>>& leaves, Nodes& nodes, std::size_t depth) {
    // The recursion is bounded here, before a level is entered. WriteHere starts `depth` at the
    // length of the node's path, so the limit holds for the full path and not just for the nesting
    // inside the value.
    if (depth > DatabasePath::kMaxDepth || prefix.size() > DatabasePath::kMaxDepth)
        throw PlatformError("The value nests deeper than " + std::to_string(DatabasePath::kMaxDepth) +
                            " levels");
    if (value.is_null())
        return false;
    if (value.is_object() || value.is_array()) {
        bool stored = false;
        if (value.is_object()) {
            for (const auto& [key, child] : value.items()) {
                DatabasePath::CheckSegment(key);
                prefix.push_back(key);
                // Flatten stands left of the || on purpose: with the operands swapped, the first
                // stored child would short-circuit the rest and their leaves would be lost. The
                // prefix is extended and restored around each call, so all levels share one
                // vector.
                stored = Flatten(child, prefix, leaves, nodes, depth + 1) || stored;
                prefix.pop_back();
            }
        } else {
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Array elements are stored like object children with decimal keys: [7, null, 9]
                // at "x" gives the leaves "x/0" and "x/2". Arrayify turns such keys back into an
                // array on reading.
                prefix.push_back(std::to_string(i));
                stored = Flatten(value[i], prefix, leaves, nodes, depth + 1) || stored;
                prefix.pop_back();
            }
        }
        // An object is listed after its children and only when something below it was stored. For
        // {"a": {"b": 1, "c": {}}} at "x" the nodes are x/a/b, x/a and x, and nothing is recorded
        // for the empty "c".
        if (stored)
            nodes.emplace_back(prefix, nullptr);
        return stored;
    }
    // JSON has no notation for infinity or NaN and the library would write them as null, which
    // here means that nothing is stored. They are refused instead.
    if (value.is_number_float() && !std::isfinite(value.get<double>()))
        throw PlatformError("The value holds a number that is not finite");
    std::string text;
    try {
        // The strict handler throws on invalid UTF-8 rather than replacing or dropping bytes, so a
        // stored text is exactly the text that was given.
        text = value.dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::exception&) {
        throw PlatformError("The value holds a text that is not valid UTF-8");
    }
    if (text.size() > RealtimeDatabase::kMaxLeafBytes)
        throw PlatformError("A value is larger than " + std::to_string(RealtimeDatabase::kMaxLeafBytes) +
                            " bytes");
    leaves.emplace_back(StorageKey(prefix), std::move(text));
    // The entry points into the caller's value and does not copy it, so that value must outlive
    // the list of nodes.
    nodes.emplace_back(prefix, &value);
    return true;
}

// Objects whose keys are all array indexes, more than half of them present, read as arrays.
Json Arrayify(Json value) {
    if (!value.is_object())
        return value;
    std::int64_t largest = -1;
    bool indexes = !value.empty();
    for (auto& [key, child] : value.items()) {
        // Children are converted first, so nested arrays come out right even when this level stays
        // an object.
        child = Arrayify(std::move(child));
        auto index = IntegerKey(key, 0, INT32_MAX);
        if (!index)
            indexes = false;
        else
            largest = std::max(largest, *index);
    }
    // The array may have at most twice as many slots as there are children, which also bounds the
    // memory spent on holes. Keys 0 and 3 need 4 slots against a limit of 4 and become an array
    // with two nulls; keys 0 and 4 need 5 and stay an object. An empty object never gets past the
    // first condition.
    if (!indexes || largest + 1 > 2 * static_cast<std::int64_t>(value.size()))
        return value;
    Json array = Json::array();
    for (std::int64_t i = 0; i <= largest; ++i) {
        auto found = value.find(std::to_string(i));
        array.push_back(found == value.end() ? Json() : *found);
    }
    return array;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length because SQLite reports the byte count of the form the
    // column was last converted to. Copying by length keeps any zero byte inside the text, and an
    // SQL NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// Returns a shared prepared statement to its idle state when the scope ends, also when an
// exception leaves it. SQLite refuses new bindings on a statement that has been stepped and not
// reset, and a SELECT left halfway keeps its read transaction open. Resetting alone keeps the old
// bindings, hence the second call.
class Reset {
public:
    explicit Reset(sqlite3_stmt* statement) : m_statement(statement) {}
    ~Reset() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    Reset(const Reset&) = delete;
    Reset& operator=(const Reset&) = delete;

private:
    sqlite3_stmt* m_statement;
};

// Derives the file name from the URL, whose slashes could not stand in a name. The first 12 bytes
// of the SHA-256 digest give 24 hex digits plus the extension. The mapping has to stay the same
// between runs, because a different name would open a different, empty database.
std::string FileNameFor(const std::string& url) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(url.data(), url.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw PlatformError("Cannot name the database file");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name;
    for (unsigned int i = 0; i < 12; ++i) {
        name += kHex[digest[i] >> 4];
        name += kHex[digest[i] & 15];
    }
    return name + ".sqlite";
}

} // namespace

// Orders keys as the database does: 32-bit integers first and by number, then texts by their
// bytes. "2" comes before "10", "10" before "a", and "007" sorts among the texts because
// IntegerKey does not accept it.
bool DatabaseKeyLess(const std::string& a, const std::string& b) {
    auto ia = IntegerKey(a, INT32_MIN, INT32_MAX);
    auto ib = IntegerKey(b, INT32_MIN, INT32_MAX);
    if (ia && ib)
        return *ia < *ib;
    if (ia || ib)
        return ia.has_value();
    return a < b;
}

// Compares two values for ordering and returns -1, 0 or 1. Two objects or arrays count as equal
// whatever they hold, so callers need the key as a second criterion to get a definite order.
int CompareDatabaseValues(const Json& a, const Json& b) {
    const int ra = TypeRank(a);
    const int rb = TypeRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 3) {
        // Two integers are compared as integers because a double cannot tell neighbours apart
        // beyond 2^53: 9007199254740993 and 9007199254740992 would come out equal. Mixed pairs
        // such as 1 and 1.5 go through double.
        if (a.is_number_integer() && b.is_number_integer()) {
            const auto x = a.get<std::int64_t>();
            const auto y = b.get<std::int64_t>();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.get<double>();
        const double y = b.get<double>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ra == 4) {
        const int order = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    return 0;
}

// --- DataSnapshot -------------------------------------------------------------------------

DataSnapshot::DataSnapshot(std::string key, std::optional<Json> value,
                           std::vector<std::pair<std::string, Json>> orderedChildren)
    : m_key(std::move(key)), m_value(std::move(value)), m_children(std::move(orderedChildren)) {
    // Children passed in by a query keep the query's order. Without them they are taken from the
    // object and sorted by DatabaseKeyLess, since the JSON object itself iterates in byte order,
    // where "10" precedes "2".
    if (m_children.empty() && m_value && m_value->is_object()) {
        for (const auto& [childKey, child] : m_value->items())
            m_children.emplace_back(childKey, child);
        std::sort(m_children.begin(), m_children.end(),
                  [](const auto& x, const auto& y) { return DatabaseKeyLess(x.first, y.first); });
    }
}

// Gives none for a node that does not exist, so a missing node can be told apart from a text.
std::optional<std::string> DataSnapshot::GetRawJsonValue() const {
    if (!m_value)
        return std::nullopt;
    try {
        return m_value->dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::exception&) {
        // Only damaged stored bytes get here: every key and text is checked when written.
        throw PlatformError("The node at \"" + m_key + "\" holds a text that is not valid UTF-8");
    }
}

std::optional<std::map<std::string, Json>> DataSnapshot::GetValueMap() const {
    if (!m_value)
        return std::nullopt;
    if (!m_value->is_object())
        throw PlatformError("Invalid cast: the node at \"" + m_key + "\" is not a map");
    std::map<std::string, Json> map;
    for (const auto& [key, child] : m_value->items())
        map.emplace(key, child);
    return map;
}

// --- DatabaseReference ----------------------------------------------------------------------

RealtimeDatabase& DatabaseReference::Require() const {
    // The weak pointer leads to a shared cell holding the database's address, hence the double
    // dereference. The destructor drops that cell first, so a reference that outlives its database
    // raises an error here instead of following a dangling address.
    auto database = m_database.lock();
    if (!database)
        throw PlatformError("The database of this reference is closed");
    return **database;
}

DatabaseReference DatabaseReference::Child(std::string_view path) const {
    // The path may have several segments: Child("b/c") on "a" gives "a/b/c". The depth is tested
    // on the joined path, because two short paths can exceed the limit together.
    std::vector<std::string> more = DatabasePath::Split(path);
    if (more.empty())
        throw PlatformError("Invalid database path: an empty child path");
    std::vector<std::string> segments = m_segments;
    segments.insert(segments.end(), more.begin(), more.end());
    if (segments.size() > DatabasePath::kMaxDepth)
        throw PlatformError("Invalid database path: deeper than " + std::to_string(DatabasePath::kMaxDepth) +
                            " segments");
    return DatabaseReference(m_database, std::move(segments));
}

std::string DatabaseReference::Path() const {
    return DatabasePath::Join(m_segments);
}

PendingPtr<Nothing> DatabaseReference::SetRawJsonValueAsync(const std::string& json) const {
    RealtimeDatabase& database = Require();
    database.m_calls.Record("SetRawJsonValue " + Path());
    auto segments = m_segments;
    // The rules are checked during this call, while parsing waits for the worker. Malformed or
    // oversized JSON therefore fails the returned request and does not throw at the caller. The
    // work may hold a plain reference to the database because the destructor joins the worker
    // before any member goes away.
    return database.StartRequest<Nothing>(
        "Set", [&database, segments] { database.CheckWrite(segments); },
        [&database, segments, json] {
            const Json value = PrivateFile::ParseBounded(json, "The JSON value",
                                                         RealtimeDatabase::kMaxValueBytes, kMaxValueDepth);
            return RealtimeDatabase::Result{std::nullopt, database.WriteHere(segments, value)};
        });
}

PendingPtr<Nothing> DatabaseReference::SetValueAsync(const std::string& text) const {
    RealtimeDatabase& database = Require();
    database.m_calls.Record("SetValue " + Path());
    auto segments = m_segments;
    return database.StartRequest<Nothing>(
        "Set", [&database, segments] { database.CheckWrite(segments); },
        [&database, segments, text] {
            // The text is stored as a JSON string and is not parsed: "12" stays the text "12"
            // here, while SetRawJsonValueAsync would store the number 12.
            return RealtimeDatabase::Result{std::nullopt, database.WriteHere(segments, Json(text))};
        });
}

PendingPtr<Nothing> DatabaseReference::RemoveValueAsync() const {
    RealtimeDatabase& database = Require();
    database.m_calls.Record("Remove " + Path());
    auto segments = m_segments;
    return database.StartRequest<Nothing>(
        "Remove", [&database, segments] { database.CheckWrite(segments); },
        [&database, segments] {
            // No value means removal: WriteHere deletes the node's rows and inserts none.
            return RealtimeDatabase::Result{std::nullopt, database.WriteHere(segments, std::nullopt)};
        });
}

PendingPtr<DataSnapshot> DatabaseReference::GetValueAsync() const {
    RealtimeDatabase& database = Require();
    database.m_calls.Record("Get " + Path());
    auto segments = m_segments;
    return database.StartRequest<DataSnapshot>(
        "Get", [&database, segments] { database.CheckRead(segments); },
        [&database, segments] {
            return RealtimeDatabase::Result{
                DataSnapshot(segments.empty() ? std::string() : segments.back(), database.ReadHere(segments)),
                {}};
        });
}

PendingPtr<DataSnapshot> DatabaseReference::QueryAsync(DatabaseQuery query) const {
    RealtimeDatabase& database = Require();
    database.m_calls.Record("Query " + Path());
    auto segments = m_segments;
    // A query takes its scripted outcome from the same "Get" operation as a plain read.
    return database.StartRequest<DataSnapshot>(
        "Get", [&database, segments] { database.CheckRead(segments); },
        [&database, segments, query] {
            Children children = database.QueryHere(segments, query);
            // The snapshot gets the children twice: as an object for readers of the whole value,
            // and as a list because the object sorts its keys and would lose the query's order. A
            // query that selects nothing gives a snapshot without a value, like a missing node.
            std::optional<Json> value;
            if (!children.empty()) {
                value = Json::object();
                for (const auto& [key, child] : children)
                    (*value)[key] = child;
            }
            return RealtimeDatabase::Result{DataSnapshot(segments.empty() ? std::string() : segments.back(),
                                                         std::move(value), std::move(children)),
                                            {}};
        });
}

ListenerId DatabaseReference::AddValueListener(ValueListener listener) const {
    RealtimeDatabase& database = Require();
    // A refusal is thrown straight at the caller here, unlike in the requests, where it arrives as
    // a failed result. Passing true below makes the rules apply again at each delivery.
    database.CheckRead(m_segments);
    return database.AddListener(m_segments, std::move(listener), true);
}

void DatabaseReference::RemoveValueListener(ListenerId id) const {
    // A closed database is no error here: its listeners went with it, so an owner may remove its
    // listener in any order of shutdown.
    if (auto database = m_database.lock())
        (*database)->RemoveListener(id);
}

// --- RealtimeDatabase -----------------------------------------------------------------------

RealtimeDatabase::RealtimeDatabase(std::string url, const std::filesystem::path& dataFolder)
    : m_url(std::move(url)), m_self(std::make_shared<RealtimeDatabase*>(this)) {
    // rfind with position 0 is a test for the prefix, and the length test refuses a URL made of
    // the scheme alone, which is 8 characters long.
    if (m_url.rfind("https://", 0) != 0 || m_url.size() <= 8)
        throw PlatformError("A database URL must start with https://");
    const std::filesystem::path folder = dataFolder / "realtime_db";
    m_file = folder / FileNameFor(m_url);
    // The folder and the files in it are the owner's only, also where an earlier version made
    // them wider; SQLite gives its journal files the database file's mode.
    std::error_code error;
    try {
        engine::File::CreateDirectories(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
        if (error)
            throw PlatformError("Cannot restrict the folder " + folder.string() + ": " + error.message());
        engine::File::CreatePrivateDatabaseFile(m_file);
    } catch (const engine::FileError& failure) {
        throw PlatformError(std::string("Cannot prepare the database file: ") + failure.what());
    }
    std::string problem;
    // A failed Open leaves no handle and no statement behind, so it can be called again on the
    // fresh file below. If the second attempt fails too, the constructor raises the problem.
    if (!Open(problem)) {
        // A file that is no database of this stand-in is set aside, with its journal, and the
        // database starts empty.
        const std::optional<std::filesystem::path> aside = StateFile::SetAside(m_file);
        for (const char* journal : {"-wal", "-shm"})
            StateFile::SetAside(m_file.string() + journal);
        engine::Log::Warning(
            "The realtime database file " + m_file.string() + " is damaged (" + problem + "); " +
            (aside ? "it is kept as " + aside->filename().string() : "it could not be set aside") +
            " and the database starts empty");
        try {
            engine::File::CreatePrivateDatabaseFile(m_file);
        } catch (const engine::FileError& failure) {
            throw PlatformError(std::string("Cannot prepare the database file: ") + failure.what());
        }
        if (!Open(problem))
            throw PlatformError("Cannot open the database file " + m_file.string() + ": " + problem);
    }
    // The thread starts last, when the connection and statements are complete. Until then the
    // constructing thread uses the connection, and afterwards only the worker does until it is
    // joined.
    m_worker = std::thread([this] { RunWorker(); });
}

bool RealtimeDatabase::Open(std::string& problem) {
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must never use it
    // at the same time. The single worker provides that guarantee.
    if (sqlite3_open_v2(m_file.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. It carries the error text and
        // still has to be closed; a null handle means there was no memory for one.
        problem = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    try {
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
        Execute("CREATE TABLE IF NOT EXISTS leaves (path TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                "WITHOUT ROWID");
        Execute("PRAGMA quick_check");
        m_selectOne = Prepare("SELECT path, value FROM leaves WHERE path = ?1");
        m_selectRange =
            Prepare("SELECT path, value FROM leaves WHERE path >= ?1 AND path < ?2 ORDER BY path");
        m_probeRange = Prepare("SELECT 1 FROM leaves WHERE path >= ?1 AND path < ?2 LIMIT 1");
        m_deleteOne = Prepare("DELETE FROM leaves WHERE path = ?1");
        m_deleteRange = Prepare("DELETE FROM leaves WHERE path >= ?1 AND path < ?2");
        m_insert = Prepare("INSERT INTO leaves (path, value) VALUES (?1, ?2)");
        m_ordered = std::make_unique<OrderedChildren>(m_db);
        // Another process holding the file waits the worker, not a frame.
        sqlite3_busy_timeout(m_db, 5000);
        return true;
    } catch (const std::exception& error) {
        problem = error.what();
        // The index and the statements must go before the connection, because sqlite3_close
        // refuses to close while prepared statements remain. Finalizing a null pointer does
        // nothing, so it does not matter how many of them were prepared.
        m_ordered.reset();
        for (sqlite3_stmt** statement :
             {&m_selectOne, &m_selectRange, &m_probeRange, &m_deleteOne, &m_deleteRange, &m_insert}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
}

RealtimeDatabase::~RealtimeDatabase() {
    // Nothing is delivered from here on; the worker finishes what it was handed, then stops.
    m_self.reset();
    {
        std::lock_guard lock(m_jobsMutex);
        m_stopping = true;
    }
    m_jobsReady.notify_one();
    // The join must come before the statements are finalized, since jobs still in the queue run
    // until then and use them.
    if (m_worker.joinable())
        m_worker.join();
    m_ordered.reset();
    for (sqlite3_stmt* statement :
         {m_selectOne, m_selectRange, m_probeRange, m_deleteOne, m_deleteRange, m_insert})
        sqlite3_finalize(statement);
    sqlite3_close(m_db);
}

void RealtimeDatabase::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is copied before it is freed because SQLite allocated it and only
        // sqlite3_free may release it.
        std::string reason = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw PlatformError("Database " + m_file.string() + ": " + reason);
    }
}

// Prepares a statement that is kept for the life of the connection; the persistent flag tells
// SQLite so. The caller owns the result and must finalize it before the connection closes.
sqlite3_stmt* RealtimeDatabase::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        throw PlatformError(std::string("Database: cannot prepare a statement: ") + sqlite3_errmsg(m_db));
    return statement;
}

DatabaseReference RealtimeDatabase::RootReference() {
    return DatabaseReference(m_self, {});
}

DatabaseReference RealtimeDatabase::GetReference(std::string_view path) {
    return DatabaseReference(m_self, DatabasePath::Split(path));
}

// --- Worker --------------------------------------------------------------------------------

// One piece of work for the worker and its result, shared by the request that waits for it.
struct RealtimeDatabase::Job {
    // Position in the order of submission, counting from 1. Jobs run in that order, so a single
    // number is enough to say how far the worker has come.
    std::uint64_t sequence = 0;
    std::atomic<bool> done = false;
    // Stays empty when the work threw, and `error` then holds the message. Both are written by the
    // worker before it publishes the sequence and `done`, and must not be read earlier.
    std::optional<Result> result;
    std::string error;
};

void RealtimeDatabase::RunWorker() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_jobsMutex);
            // The wait can end with an empty queue only when the database is stopping, so the test
            // for emptiness below is also the exit condition.
            m_jobsReady.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Work already handed over is finished before the worker stops: a write is either on
            // disk or was never asked for.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // The job runs after the lock is released, so that posting further work never waits for
        // the disk.
        job();
    }
}

void RealtimeDatabase::Post(std::function<void()> job) {
    {
        std::lock_guard lock(m_jobsMutex);
        m_jobs.push_back(std::move(job));
    }
    m_jobsReady.notify_one();
}

template <class F> auto RealtimeDatabase::OnWorker(F&& work) -> decltype(work()) {
    // Called on the worker itself, the work runs at once. Queuing it and waiting would block the
    // one thread able to run it, forever.
    if (std::this_thread::get_id() == m_worker.get_id())
        return work();
    using R = decltype(work());
    std::promise<R> promise;
    std::future<R> future = promise.get_future();
    // Capturing locals by reference is sound because this call does not return before the promise
    // is fulfilled. The job queues behind earlier ones, so a blocking read sees each write
    // submitted before it. Exceptions travel through the promise and are raised again in the
    // caller.
    Post([&promise, &work] {
        try {
            if constexpr (std::is_void_v<R>) {
                work();
                promise.set_value();
            } else {
                promise.set_value(work());
            }
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    });
    return future.get();
}

bool RealtimeDatabase::Arrived(std::uint64_t sequence) {
    // One look at the worker's progress per frame, so every request of a frame sees the same
    // prefix of finished work and they end in the order they were made.
    const std::uint64_t frame = engine::Engine::Require().time().frameCount;
    if (frame != m_seenFrame) {
        m_seenFrame = frame;
        // The acquire pairs with the release in Submit, so a job's result is visible once its
        // number is covered. If 5 was finished when this frame first looked, request 6 waits for
        // the next frame even if it ends a moment later.
        m_seenFinished = m_finished.load(std::memory_order_acquire);
    }
    return sequence <= m_seenFinished;
}

// Built outside the coroutine: g++ 12 loses what a lambda copies inside a co_await expression.
engine::TaskWaitAwaiter RealtimeDatabase::UntilArrived(std::weak_ptr<RealtimeDatabase*> owner,
                                                       std::uint64_t sequence) {
    return engine::Tasks::WaitUntil([owner = std::move(owner), sequence] {
        auto alive = owner.lock();
        // A vanished database also ends the wait; the caller then finds the owner expired and
        // stops.
        return !alive || (*alive)->Arrived(sequence);
    });
}

engine::Task<void> RealtimeDatabase::DeliverWhenDue(std::weak_ptr<RealtimeDatabase*> owner, Outcome outcome,
                                                    std::shared_ptr<Job> job,
                                                    std::function<void(Job*)> finish) {
    // At least one frame passes even when the outcome asks for none, so a request never completes
    // inside the call that made it and the caller has time to attach its handlers.
    for (std::uint32_t i = 0; i < (outcome.frames == 0 ? 1u : outcome.frames); ++i)
        co_await engine::Tasks::Yield();
    if (outcome.seconds > 0.0f)
        co_await engine::Tasks::Delay(outcome.seconds, {}, true);
    if (job) {
        auto database = owner.lock();
        if (!database)
            co_return;
        if ((*database)->m_delivery == Delivery::OnScriptedFrame) {
            // Blocks this thread until the worker is done, so the result arrives on the scripted
            // frame however slow the disk is.
            job->done.wait(false, std::memory_order_acquire);
        } else {
            // The strong pointer is dropped before suspending. Held across the wait, it would keep
            // the sign of life in existence after the destructor had reset its own copy, and the
            // test below would take a destroyed database for a living one.
            database.reset();
            co_await UntilArrived(owner, job->sequence);
        }
    }
    if (owner.expired())
        co_return;
    // The job is null when there was no work to do, as for a scripted failure or a refused
    // permission.
    finish(job.get());
}

void RealtimeDatabase::Submit(std::function<Result()> work, Outcome outcome,
                              std::function<void(Job*)> finish) {
    std::shared_ptr<Job> job;
    if (work) {
        job = std::make_shared<Job>();
        // The number is taken and the job posted in one go, which keeps numbers and queue in the
        // same order. This holds as long as submissions come from one thread.
        job->sequence = ++m_submitted;
        Post([this, job, work = std::move(work)] {
            try {
                // A failure is kept as text and the number is still published below. Otherwise
                // this request and the ones after it would wait without end.
                job->result = work();
            } catch (const std::exception& error) {
                job->error = error.what();
            }
            // Jobs run in order, so the last finished one names every earlier one too.
            m_finished.store(job->sequence, std::memory_order_release);
            job->done.store(true, std::memory_order_release);
            job->done.notify_all();
        });
    }
    DeliverWhenDue(m_self, outcome, std::move(job), std::move(finish)).Forget();
}

template <class T>
PendingPtr<T> RealtimeDatabase::StartRequest(const std::string& operation, const std::function<void()>& check,
                                             std::function<Result()> work) {
    auto pending = std::make_shared<Pending<T>>();
    // A scripted outcome is drawn first, and the rules are checked only if it is a success. A
    // refusal becomes a fault with the same number of frames, so it arrives when the success would
    // have.
    Outcome outcome = m_script.Next(operation);
    if (outcome.kind == Outcome::Kind::Success) {
        // The rules see the user who makes the request.
        try {
            check();
        } catch (const PlatformError& error) {
            outcome = Outcome::Fault(error.what(), outcome.frames);
        }
    }
    const bool succeeds = outcome.kind == Outcome::Kind::Success;
    // Without success no work is passed on, so a scripted failure or a refused write never touches
    // the file.
    Submit(succeeds ? std::move(work) : std::function<Result()>(), outcome,
           [this, pending, outcome](Job* job) {
               // This must come before any use of `job`, which is null for outcomes other than
               // success.
               if (detail::EndUnlessSuccess(*pending, outcome))
                   return;
               if (!job->result) {
                   pending->Fail(job->error);
                   return;
               }
               // Moved, not copied: a large read costs the main thread nothing here.
               Notifications notifications = std::move(job->result->notifications);
               if constexpr (std::is_same_v<T, DataSnapshot>)
                   pending->Complete(std::move(job->result->snapshot));
               else
                   pending->Complete(Nothing{});
               // The request completes first and the listeners are scheduled after it, so they
               // hear of the write at least one frame later.
               DeliverLater(std::move(notifications));
           });
    return pending;
}

namespace {

std::vector<std::vector<std::string>> ParseRules(const std::vector<std::string>& rules) {
    std::vector<std::vector<std::string>> parsed;
    for (const std::string& rule : rules) {
        std::vector<std::string> segments;
        std::size_t begin = 0;
        // The <= lets a trailing slash be noticed: for "a/" the search resumes at the end of the
        // text, finds an empty segment and raises the error. An empty rule fails in the same way.
        while (begin <= rule.size()) {
            const std::size_t slash = rule.find('/', begin);
            const std::string segment =
                rule.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
            if (segment.empty())
                throw PlatformError("A database rule has an empty segment");
            // Segments beginning with $ are placeholders that RuleCovers resolves later, so the
            // check for ordinary path segments is not applied to them.
            if (segment[0] != '$')
                DatabasePath::CheckSegment(segment);
            segments.push_back(segment);
            if (slash == std::string::npos)
                break;
            begin = slash + 1;
        }
        parsed.push_back(std::move(segments));
    }
    return parsed;
}

} // namespace

void RealtimeDatabase::SetWriteRules(std::vector<std::string> rules) {
    m_writeRules = ParseRules(rules);
}

void RealtimeDatabase::SetReadRules(std::vector<std::string> rules) {
    m_readRules = ParseRules(rules);
}

void RealtimeDatabase::SetRuleVariable(std::string name, std::function<std::string()> source) {
    // "$uid" is reserved because RuleCovers handles it before it looks at the variables, so a
    // source registered under that name would never be asked.
    if (name.size() < 2 || name[0] != '$' || name == "$uid")
        throw PlatformError("A rule variable is named \"$<name>\" and is not \"$uid\"");
    m_ruleVariables[std::move(name)] = std::move(source);
}

// Walks the rule and the path together, with `at` as the position in the path. Reaching the end of
// the rule is enough: for the user u1, "users/$uid" covers "users/u1" and "users/u1/score", but
// neither "users" nor "users/u2".
bool RealtimeDatabase::RuleCovers(const std::vector<std::string>& rule,
                                  const std::vector<std::string>& segments, const std::string& user) const {
    std::size_t at = 0;
    const auto take = [&](const std::string& expected) {
        if (at >= segments.size() || segments[at] != expected)
            return false;
        ++at;
        return true;
    };
    for (const std::string& part : rule) {
        if (part == "$uid") {
            if (user.empty() || !take(user))
                return false;
            continue;
        }
        if (part[0] != '$') {
            if (!take(part))
                return false;
            continue;
        }
        const auto variable = m_ruleVariables.find(part);
        if (variable == m_ruleVariables.end()) {
            // Any one segment.
            if (at >= segments.size())
                return false;
            ++at;
            continue;
        }
        // A variable names a node of one or more segments; an unset or invalid one names none.
        std::vector<std::string> named;
        try {
            // The source is asked at each check, so a change in its answer counts from the next
            // check on. If it gives "rooms/r7", this one part of the rule consumes two segments of
            // the path.
            named = DatabasePath::Split(variable->second ? variable->second() : std::string());
        } catch (const PlatformError&) {
            return false;
        }
        if (named.empty())
            return false;
        for (const std::string& segment : named)
            if (!take(segment))
                return false;
    }
    return true;
}

void RealtimeDatabase::Check(const std::vector<std::vector<std::string>>& rules,
                             const std::vector<std::string>& segments, const char* verb) const {
    // Without any rules of this kind everything is allowed, whether or not somebody is signed in.
    // The first rule set brings in the requirement of a user.
    if (rules.empty())
        return;
    const std::string user = m_authUser ? m_authUser() : std::string();
    // Nobody signed in reads or writes nothing; a signed-in user what a rule at or above the node
    // grants.
    if (!user.empty())
        for (const auto& rule : rules)
            if (RuleCovers(rule, segments, user))
                return;
    throw PlatformError("Permission denied: " +
                        (user.empty() ? std::string("nobody is signed in to ") + verb
                                      : std::string("the signed-in user may not ") + verb) +
                        " at \"" + DatabasePath::Join(segments) + "\"");
}

void RealtimeDatabase::CheckWrite(const std::vector<std::string>& segments) const {
    Check(m_writeRules, segments, "write");
}

void RealtimeDatabase::CheckRead(const std::vector<std::string>& segments) const {
    Check(m_readRules, segments, "read");
}

void RealtimeDatabase::Write(const std::vector<std::string>& segments, const std::optional<Json>& value) {
    // Throws at the caller before any work is queued. ServiceWrite is the same write without the
    // rules, and both block until it is committed or has failed.
    CheckWrite(segments);
    ServiceWrite(segments, value);
}

void RealtimeDatabase::ServiceWrite(const std::vector<std::string>& segments,
                                    const std::optional<Json>& value) {
    // The worker only returns the notifications; scheduling them is left to the calling thread, so
    // callbacks do not run on the worker.
    DeliverLater(OnWorker([&] { return WriteHere(segments, value); }));
}

std::optional<Json> RealtimeDatabase::Read(const std::vector<std::string>& segments) {
    return OnWorker([&] { return ReadHere(segments); });
}

Children RealtimeDatabase::Query(const std::vector<std::string>& segments, const DatabaseQuery& query) {
    return OnWorker([&] { return QueryHere(segments, query); });
}

RealtimeDatabase::Notifications RealtimeDatabase::WriteHere(const std::vector<std::string>& segments,
                                                            const std::optional<Json>& value) {
    std::vector<std::pair<std::string, std::string>> leaves;
    Nodes nodes;
    if (value) {
        std::vector<std::string> prefix = segments;
        // Flattening comes before the transaction, so a value that is too deep, too large or not
        // valid raises its error while the stored data is still untouched.
        Flatten(*value, prefix, leaves, nodes, segments.size());
    }
    const std::string key = StorageKey(segments);
    // IMMEDIATE takes the write lock at the start. If another process holds it, the wait or
    // failure happens here and not halfway through the changes.
    Execute("BEGIN IMMEDIATE");
    try {
        // A leaf on the way down is replaced by the new node.
        for (std::size_t depth = 0; depth <= segments.size(); ++depth) {
            const std::vector<std::string> ancestor(segments.begin(),
                                                    segments.begin() + static_cast<long>(depth));
            const std::string path = StorageKey(ancestor);
            Reset reset(m_deleteOne);
            sqlite3_bind_text(m_deleteOne, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(m_deleteOne) != SQLITE_DONE)
                throw PlatformError(std::string("Database write failed: ") + sqlite3_errmsg(m_db));
        }
        {
            // Selects exactly the rows below the node, using the fact that '0' is the byte right
            // after '/'. For "a/b" the range runs from "a/b/" up to "a/b0": it holds "a/b/c" but
            // not "a/b", "a/bc" or "a/b-c". At the root the byte 0xff serves as the upper end, as
            // it occurs in no UTF-8 text.
            const std::string low = segments.empty() ? std::string() : key + "/";
            const std::string high = segments.empty() ? std::string("\xff") : key + "0";
            Reset reset(m_deleteRange);
            sqlite3_bind_text(m_deleteRange, 1, low.data(), static_cast<int>(low.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(m_deleteRange, 2, high.data(), static_cast<int>(high.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(m_deleteRange) != SQLITE_DONE)
                throw PlatformError(std::string("Database write failed: ") + sqlite3_errmsg(m_db));
        }
        for (const auto& [path, text] : leaves) {
            Reset reset(m_insert);
            sqlite3_bind_text(m_insert, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(m_insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(m_insert) != SQLITE_DONE)
                throw PlatformError(std::string("Database write failed: ") + sqlite3_errmsg(m_db));
        }
        // The ordering index changes in the same transaction as the leaves, so a rollback takes
        // back both. Old entries go first and the new ones are added afterwards.
        m_ordered->RemoveAtAndBelow(segments);
        if (!leaves.empty()) {
            // The ancestors exist as objects now, even where one was missing or was a leaf before.
            // The node itself is left out because Flatten has already listed it.
            for (std::size_t depth = 1; depth < segments.size(); ++depth)
                m_ordered->AddNode(Prefix(segments, depth), nullptr);
            for (const auto& [node, leaf] : nodes)
                m_ordered->AddNode(node, leaf);
        } else {
            // Nodes left with nothing below them are gone.
            for (std::size_t depth = segments.size() - (segments.empty() ? 0 : 1); depth >= 1; --depth) {
                const std::string above = StorageKey(Prefix(segments, depth));
                if (HasRowsIn(above + "/", above + "0"))
                    break;
                m_ordered->RemoveNode(Prefix(segments, depth));
            }
        }
        Execute("COMMIT");
    } catch (...) {
        // Calls SQLite directly and ignores the result. Execute would throw if the rollback
        // failed, and that error would hide the one that caused it.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Read after the commit but still within the same job, so no later write from this queue can
    // slip in and each listener gets the value this write produced.
    return NotificationsAfter(segments);
}

// Tells whether the range [low, high) holds any row, stopping at the first one. It has a statement
// of its own, so it does not disturb another one in progress.
bool RealtimeDatabase::HasRowsIn(const std::string& low, const std::string& high) {
    Reset reset(m_probeRange);
    sqlite3_bind_text(m_probeRange, 1, low.data(), static_cast<int>(low.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_probeRange, 2, high.data(), static_cast<int>(high.size()), SQLITE_TRANSIENT);
    const int step = sqlite3_step(m_probeRange);
    if (step != SQLITE_ROW && step != SQLITE_DONE)
        throw PlatformError(std::string("Database read failed: ") + sqlite3_errmsg(m_db));
    return step == SQLITE_ROW;
}

std::optional<Json> RealtimeDatabase::ReadHere(const std::vector<std::string>& segments) {
    const std::string key = StorageKey(segments);
    std::optional<Json> leafAt;
    // A leaf is one bounded scalar: anything else is damage.
    auto parseLeaf = [&](const std::string& path, const std::string& text) {
        // Starts as discarded, so a text over the size limit, which is never parsed, is refused by
        // the same test as one that fails to parse.
        engine::Json value = engine::Json::value_t::discarded;
        try {
            if (text.size() <= kMaxLeafBytes)
                value = engine::JsonUtility::Parse(text);
        } catch (const engine::JsonError&) {
            // Damaged: refused below, without the reader's position (the path names the place).
        }
        // A null stores nothing, so a stored null is damage as well.
        if (value.is_discarded() || !value.is_primitive() || value.is_null())
            throw PlatformError("The database file " + m_file.string() + " holds a damaged value at \"" +
                                path + "\"");
        return Json(value);
    };
    {
        Reset reset(m_selectOne);
        sqlite3_bind_text(m_selectOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const int step = sqlite3_step(m_selectOne);
        if (step != SQLITE_ROW && step != SQLITE_DONE)
            throw PlatformError(std::string("Database read failed: ") + sqlite3_errmsg(m_db));
        if (step == SQLITE_ROW)
            leafAt = parseLeaf(key, ColumnText(m_selectOne, 1));
    }
    const std::string low = segments.empty() ? std::string() : key + "/";
    const std::string high = segments.empty() ? std::string("\xff") : key + "0";
    // A node is either a leaf or a set of rows below it. When its own row is found, the value is
    // complete and no tree is built.
    if (leafAt) {
        // A leaf with rows below it reads as damage here as it does from its parent.
        if (HasRowsIn(low, high))
            throw PlatformError("The database file " + m_file.string() + " holds overlapping values");
        return leafAt;
    }
    Reset reset(m_selectRange);
    sqlite3_bind_text(m_selectRange, 1, low.data(), static_cast<int>(low.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_selectRange, 2, high.data(), static_cast<int>(high.size()), SQLITE_TRANSIENT);
    std::optional<Json> tree;
    // Rows come in path order, so a row shares most of its parents with the one before: the
    // nodes of the previous row's parents are kept (values of a std::map stay where they are).
    std::vector<std::string> previous;
    std::vector<Json*> parents;
    int step = 0;
    while ((step = sqlite3_step(m_selectRange)) == SQLITE_ROW) {
        const std::string path = ColumnText(m_selectRange, 0);
        std::vector<std::string> relative;
        try {
            // Cutting off the prefix leaves the path relative to the node: reading "a", the row
            // "a/b/c" becomes {b, c}. At the root the prefix is empty and the whole path remains.
            relative = DatabasePath::Split(std::string_view(path).substr(low.size()));
        } catch (const PlatformError&) {
            throw PlatformError("The database file " + m_file.string() + " holds a damaged path");
        }
        if (relative.empty())
            throw PlatformError("The database file " + m_file.string() + " holds a damaged path");
        if (!tree) {
            tree = Json::object();
            parents.push_back(&*tree);
        }
        // Counts the parents shared with the previous row, leaving out the last segment, which is
        // the leaf. Going from x/y/1 to x/y/2 shares two, so `parents` keeps the root, x and y and
        // only the new leaf is added. The list holds as many entries as the previous row had
        // segments, so the resize below never lengthens it.
        std::size_t shared = 0;
        while (shared + 1 < relative.size() && shared + 1 < previous.size() &&
               relative[shared] == previous[shared])
            ++shared;
        parents.resize(shared + 1);
        for (std::size_t i = shared; i + 1 < relative.size(); ++i) {
            // Looking up a missing key inserts a null, so null means new here, and it becomes an
            // object as soon as a key is added to it. Any other scalar is a leaf that has rows
            // beneath it.
            Json& next = (*parents.back())[relative[i]];
            if (!next.is_null() && !next.is_object())
                throw PlatformError("The database file " + m_file.string() + " holds overlapping values");
            parents.push_back(&next);
        }
        Json& leaf = (*parents.back())[relative.back()];
        if (!leaf.is_null())
            throw PlatformError("The database file " + m_file.string() + " holds overlapping values");
        leaf = parseLeaf(path, ColumnText(m_selectRange, 1));
        previous = std::move(relative);
    }
    if (step != SQLITE_DONE)
        throw PlatformError(std::string("Database read failed: ") + sqlite3_errmsg(m_db));
    if (!tree)
        return std::nullopt;
    // Conversion waits until the tree is complete, because the rows are placed by key and the
    // pointers in `parents` refer to objects that must not be rebuilt meanwhile.
    return Arrayify(std::move(*tree));
}

Children RealtimeDatabase::QueryHere(const std::vector<std::string>& segments, const DatabaseQuery& query) {
    if (!OrderedChildren::Answers(query))
        return QueryInMemory(segments, query);
    if (query.orderBy == DatabaseQuery::OrderBy::Child)
        DatabasePath::CheckSegment(query.child);
    // Indexing an ordering for the first time may write and needs to run outside a transaction, so
    // it comes before the BEGIN below.
    m_ordered->KeepFor(segments, query);
    Children children;
    std::vector<std::string> path = segments;
    // One read transaction: the rows and their values come from one state of the file.
    Execute("BEGIN");
    try {
        for (OrderedChildren::Row& row : m_ordered->Select(segments, query)) {
            // When the index already holds the value there is nothing more to read. Other children
            // are read from their leaves, one by one, with `path` extended for the call and then
            // restored.
            if (row.scalar) {
                children.emplace_back(std::move(row.key), std::move(*row.scalar));
                continue;
            }
            path.push_back(row.key);
            std::optional<Json> value = ReadHere(path);
            path.pop_back();
            if (value)
                children.emplace_back(std::move(row.key), std::move(*value));
        }
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return children;
}

// Orders a node read whole: for the queries the index does not answer (a child path of several
// segments).
Children RealtimeDatabase::QueryInMemory(const std::vector<std::string>& segments,
                                         const DatabaseQuery& query) {
    std::optional<Json> node = ReadHere(segments);
    Children children;
    if (!node || !(node->is_object() || node->is_array()))
        return children;
    if (node->is_array()) {
        // An array node is taken back to decimal keys. Nulls are holes that Arrayify filled in,
        // not stored children, and must not appear in the result.
        for (std::size_t i = 0; i < node->size(); ++i)
            if (!(*node)[i].is_null())
                children.emplace_back(std::to_string(i), std::move((*node)[i]));
    } else {
        children.reserve(node->size());
        for (auto& [key, child] : node->get_ref<Json::object_t&>())
            children.emplace_back(key, std::move(child));
    }
    std::vector<std::string> childPath;
    if (query.orderBy == DatabaseQuery::OrderBy::Child) {
        childPath = DatabasePath::Split(query.child);
        if (childPath.empty())
            throw PlatformError("Invalid query: ordering by an empty child path");
    }
    auto orderValue = [&](const std::pair<std::string, Json>& entry) -> Json {
        switch (query.orderBy) {
        case DatabaseQuery::OrderBy::Key:
            return Json(entry.first);
        case DatabaseQuery::OrderBy::Value:
            return entry.second;
        case DatabaseQuery::OrderBy::Child:
            break;
        }
        // Follows the child path down from the entry. A missing segment or a scalar on the way
        // gives null, which sorts before all other values, so children without the ordered value
        // come first.
        const Json* value = &entry.second;
        for (const std::string& segment : childPath) {
            if (!value->is_object())
                return Json();
            auto found = value->find(segment);
            if (found == value->end())
                return Json();
            value = &*found;
        }
        return *value;
    };
    // (order value, key) pairs compared with the database's rules; keys alone by key order.
    auto compare = [&](const Json& valueA, const std::string& keyA, const Json& valueB,
                       const std::string& keyB) {
        if (query.orderBy != DatabaseQuery::OrderBy::Key) {
            const int byValue = CompareDatabaseValues(valueA, valueB);
            if (byValue != 0)
                return byValue;
        }
        if (DatabaseKeyLess(keyA, keyB))
            return -1;
        return DatabaseKeyLess(keyB, keyA) ? 1 : 0;
    };
    // Sorts pairs of order value and position, leaving the children where they are. The comparison
    // looks up keys through the position, so no child may be moved out before the sort is
    // finished.
    std::vector<std::pair<Json, std::size_t>> order;
    order.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        order.emplace_back(orderValue(children[i]), i);
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return compare(a.first, children[a.second].first, b.first, children[b.second].first) < 0;
    });
    auto boundKey = [&](const std::optional<nlohmann::json>& bound, const std::optional<std::string>& key,
                        bool start) -> std::pair<Json, std::string> {
        // Dereferences the bound, so it may be called only when the bound is set. When ordering by
        // key the bound itself is the key and has to be a text.
        if (query.orderBy == DatabaseQuery::OrderBy::Key) {
            if (!bound->is_string())
                throw PlatformError("Invalid query: a key bound must be a text");
            return {*bound, bound->get<std::string>()};
        }
        // Without a key the bound takes in every key of that value.
        return {*bound, key ? *key : std::string(start ? "" : "\xff")};
    };
    Children result;
    for (const auto& [value, index] : order) {
        const std::string& key = children[index].first;
        if (query.startAt) {
            auto [low, lowKey] = boundKey(query.startAt, query.startAtKey, true);
            // When ordering by key the values are treated as equal, which leaves the decision to
            // the key comparison below.
            const int byValue =
                query.orderBy == DatabaseQuery::OrderBy::Key ? 0 : CompareDatabaseValues(value, low);
            if (byValue < 0)
                continue;
            // The key matters only on a tie. With startAt 5 every child of value 5 is kept; with
            // the start key "m" as well, the child "c" of value 5 is dropped, while a child "c" of
            // value 6 stays.
            if (byValue == 0 && (query.startAtKey || query.orderBy == DatabaseQuery::OrderBy::Key) &&
                DatabaseKeyLess(key, lowKey))
                continue;
        }
        if (query.endAt) {
            auto [high, highKey] = boundKey(query.endAt, query.endAtKey, false);
            const int byValue =
                query.orderBy == DatabaseQuery::OrderBy::Key ? 0 : CompareDatabaseValues(value, high);
            if (byValue > 0)
                continue;
            if (byValue == 0 && (query.endAtKey || query.orderBy == DatabaseQuery::OrderBy::Key) &&
                DatabaseKeyLess(highKey, key))
                continue;
        }
        // This move comes last because `key` refers to the child being moved.
        result.push_back(std::move(children[index]));
    }
    // Applied one after the other: with five matches, a first limit of 3 and a last limit of 2,
    // the second and third remain. A limit of 0 means none.
    if (query.limitToFirst > 0 && result.size() > query.limitToFirst)
        result.resize(query.limitToFirst);
    if (query.limitToLast > 0 && result.size() > query.limitToLast)
        result.erase(result.begin(), result.end() - static_cast<long>(query.limitToLast));
    return result;
}

ListenerId RealtimeDatabase::AddServiceListener(const std::vector<std::string>& segments,
                                                ValueListener listener) {
    return AddListener(segments, std::move(listener), false);
}

ListenerId RealtimeDatabase::AddListener(std::vector<std::string> segments, ValueListener callback,
                                         bool checked) {
    const ListenerId id = m_nextListener++;
    {
        std::lock_guard lock(m_listenersMutex);
        // The listener is registered before its first read is queued. In the opposite order a
        // write falling between the two would reach neither; this way a listener may hear the same
        // value twice but misses none.
        m_listeners.emplace(id, Listener{segments, std::move(callback), checked});
    }
    // The first call carries the value as it is when the worker reads it, a frame later at the
    // earliest.
    Submit(
        [this, segments] {
            return Result{
                DataSnapshot(segments.empty() ? std::string() : segments.back(), ReadHere(segments)), {}};
        },
        Outcome::Success(1),
        [this, id](Job* job) {
            // If the first read failed there is no result, and the listener is not called.
            if (job->result && job->result->snapshot)
                Call(id, *job->result->snapshot);
        });
    return id;
}

void RealtimeDatabase::Call(ListenerId id, const DataSnapshot& snapshot) {
    ValueListener callback;
    {
        std::lock_guard lock(m_listenersMutex);
        // The listener is looked up by id at the moment of delivery, so one removed after the
        // value was collected is no longer called. The rule check runs under this lock, so the
        // sources of the user and of the rule variables must not add, remove or count listeners.
        auto found = m_listeners.find(id);
        if (found == m_listeners.end() || !MayDeliver(found->second))
            return;
        // The callback is copied and called after the lock is released. It may therefore add or
        // remove listeners, even itself, without locking the mutex twice or destroying the
        // function that is running.
        callback = found->second.callback;
    }
    callback(snapshot);
}

bool RealtimeDatabase::MayDeliver(const Listener& listener) const {
    // A player's listener hears a node only while the player may read it.
    if (!listener.checked)
        return true;
    // Rules are evaluated anew for each delivery, so signing out silences a checked listener
    // without removing it. It is heard again once the rules allow the read.
    try {
        CheckRead(listener.segments);
        return true;
    } catch (const PlatformError&) {
        return false;
    }
}

void RealtimeDatabase::RemoveListener(ListenerId id) {
    std::lock_guard lock(m_listenersMutex);
    m_listeners.erase(id);
}

std::size_t RealtimeDatabase::ListenerCount() const {
    std::lock_guard lock(m_listenersMutex);
    return m_listeners.size();
}

RealtimeDatabase::Notifications
RealtimeDatabase::NotificationsAfter(const std::vector<std::string>& written) {
    std::vector<std::pair<ListenerId, std::vector<std::string>>> hearing;
    {
        std::lock_guard lock(m_listenersMutex);
        for (const auto& [id, listener] : m_listeners) {
            // Compares only as many segments as both paths have, which finds relatives in both
            // directions. A write to a/b reaches listeners at a, a/b and a/b/c but not at a/d; a
            // listener at the root shares zero segments and always matches.
            const std::size_t common = std::min(written.size(), listener.segments.size());
            if (std::equal(written.begin(), written.begin() + static_cast<long>(common),
                           listener.segments.begin()))
                hearing.emplace_back(id, listener.segments);
        }
    }
    // The value right after this write, for each listener at, under or above the node.
    Notifications notifications;
    // The values are read after the lock is released, so the disk work does not hold up threads
    // that add or remove listeners.
    for (const auto& [id, segments] : hearing)
        notifications.emplace_back(
            id, DataSnapshot(segments.empty() ? std::string() : segments.back(), ReadHere(segments)));
    return notifications;
}

void RealtimeDatabase::DeliverLater(Notifications notifications) {
    // Without a running engine there are no frames to deliver on, and the notifications are
    // dropped.
    if (notifications.empty() || !engine::Engine::Current())
        return;
    // On a later frame, to the listeners still there.
    RunLater(m_self, 1, 0.0f, [this, notifications = std::move(notifications)] {
        // Each write brings its own snapshots, so two quick writes give two calls with their
        // respective values and not the latest one twice.
        for (const auto& [id, snapshot] : notifications)
            Call(id, snapshot);
    });
}

} // namespace platform
