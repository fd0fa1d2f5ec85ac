#pragma once
// RealtimeDatabase: the stand-in of one hosted realtime JSON database (one URL). The tree is
// kept in a SQLite file under the data folder, one row per leaf value, and every write runs in
// one transaction that is on disk before the request completes, so a crash loses nothing that
// was acknowledged. References address nodes by checked paths (DatabasePath). Requests (set
// raw JSON or text, get once, remove, ordered queries) end on a later frame through the
// Operation shape; value listeners get the current value once, then the value after every change
// under or above their node. A player's requests pass the per-user rules: with rules set, a read
// or a write must lie at or below a rule's node, "$uid" segments equal to the signed-in user's
// id; the service's own forms (ServiceWrite, Read, Query, AddServiceListener) are not checked. Ordering of
// children: keys that are 32-bit integers first, by number, then the others by text; by value
// null < false < true < numbers < texts < objects, ties by key. Ordered queries read an index of
// each node's children. Every read and write runs on the database's own worker thread, in the
// order asked; results come back to the main thread and end their requests there, in that
// order, so a frame does no database I/O. Closing waits for the work already handed over. The
// interface is for the main thread only; the synchronous forms wait for the worker.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/task/Tasks.h"
#include "platform/async/Operation.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class RealtimeDatabase;
class OrderedChildren;

// A node's value read once: absent when nothing is stored; children in the database's order.
class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, std::optional<nlohmann::json> value,
                 std::vector<std::pair<std::string, nlohmann::json>> orderedChildren = {});

    const std::string& Key() const { return m_key; }
    bool Exists() const { return m_value.has_value(); }
    const std::optional<nlohmann::json>& Value() const { return m_value; }
    // The raw JSON text, or none when nothing is stored.
    std::optional<std::string> GetRawJsonValue() const;
    // The node as a map from child key to value: none when nothing is stored; a node that is not
    // an object raises PlatformError ("invalid cast").
    std::optional<std::map<std::string, nlohmann::json>> GetValueMap() const;
    // The children in the order of the query (or of keys for a plain read).
    const std::vector<std::pair<std::string, nlohmann::json>>& Children() const { return m_children; }

private:
    std::string m_key;
    std::optional<nlohmann::json> m_value;
    std::vector<std::pair<std::string, nlohmann::json>> m_children;
};

// An ordered query of a node's children.
struct DatabaseQuery {
    enum class OrderBy : std::uint8_t { Key, Child, Value };
    OrderBy orderBy = OrderBy::Key;
    std::string child; // for OrderBy::Child; may be a path of several segments
    std::optional<nlohmann::json> startAt;
    std::optional<std::string> startAtKey;
    std::optional<nlohmann::json> endAt;
    std::optional<std::string> endAtKey;
    std::uint32_t limitToFirst = 0; // 0: no limit
    std::uint32_t limitToLast = 0;
};

using ValueListener = std::function<void(const DataSnapshot&)>;
using ListenerId = std::uint64_t;

// A place in one database. Copies are cheap; a reference used after its database is gone
// raises PlatformError.
class DatabaseReference {
public:
    DatabaseReference() = default;

    // A child by a path of one or more segments; raises PlatformError for an invalid path.
    DatabaseReference Child(std::string_view path) const;
    std::string Key() const { return m_segments.empty() ? std::string() : m_segments.back(); }
    std::string Path() const;
    const std::vector<std::string>& Segments() const { return m_segments; }

    // Replaces the node by the value of a JSON text (null removes it). A malformed text faults
    // the request; nothing is written.
    PendingPtr<Nothing> SetRawJsonValueAsync(const std::string& json) const;
    // Replaces the node by one text value.
    PendingPtr<Nothing> SetValueAsync(const std::string& text) const;
    PendingPtr<Nothing> RemoveValueAsync() const;
    PendingPtr<DataSnapshot> GetValueAsync() const;
    PendingPtr<DataSnapshot> QueryAsync(DatabaseQuery query) const;

    ListenerId AddValueListener(ValueListener listener) const;
    void RemoveValueListener(ListenerId id) const;

private:
    friend class RealtimeDatabase;
    DatabaseReference(std::weak_ptr<RealtimeDatabase*> database, std::vector<std::string> segments)
        : m_database(std::move(database)), m_segments(std::move(segments)) {}
    RealtimeDatabase& Require() const;

    std::weak_ptr<RealtimeDatabase*> m_database;
    std::vector<std::string> m_segments;
};

class RealtimeDatabase {
public:
    static constexpr std::size_t kMaxValueBytes = 16 * 1024 * 1024;
    static constexpr std::size_t kMaxLeafBytes = 10 * 1024 * 1024;

    // Opens (creating) the database file of `url` under `dataFolder`/realtime_db; raises
    // PlatformError when the URL is not https:// or the file cannot be opened or is damaged.
    RealtimeDatabase(std::string url, const std::filesystem::path& dataFolder);
    ~RealtimeDatabase();
    RealtimeDatabase(const RealtimeDatabase&) = delete;
    RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;

    const std::string& Url() const { return m_url; }
    const std::filesystem::path& FilePath() const { return m_file; }
    DatabaseReference RootReference();
    DatabaseReference GetReference(std::string_view path);

    // The signed-in user's id as the rules see it (empty: nobody).
    void SetAuthUserSource(std::function<std::string()> source) { m_authUser = std::move(source); }
    // Rule nodes such as "profiles/$uid" or "$season": a request at or below a rule's node is
    // allowed for a signed-in user. "$uid" is the user's id, a variable set below the node it
    // names, any other "$name" any one segment. With rules set, nobody signed in reads or writes
    // anything; with none, every request of that kind is allowed.
    void SetWriteRules(std::vector<std::string> rules);
    void SetReadRules(std::vector<std::string> rules);
    // A "$name" of the rules that stands for the node path `source` gives at the time of a
    // request (an empty or invalid path matches nothing). Main thread.
    void SetRuleVariable(std::string name, std::function<std::string()> source);
    // Raise PlatformError ("Permission denied ...") unless the request is allowed.
    void CheckWrite(const std::vector<std::string>& segments) const;
    void CheckRead(const std::vector<std::string>& segments) const;
    // A value listener with the service's own rights (the backend's), not checked against the
    // read rules. Removed through any reference of this database.
    ListenerId AddServiceListener(const std::vector<std::string>& segments, ValueListener listener);

    // Synchronous forms for the service's side (the backend stand-in, fixtures, benchmarks): they
    // wait for the worker, so game frames use the requests instead.
    void Write(const std::vector<std::string>& segments, const std::optional<nlohmann::json>& value);
    // A write with the service's own rights, as a server or a console writes: not checked against
    // the per-user rules. For the stand-in's fixtures (seeded rows of other players), never for
    // the game client's own writes.
    void ServiceWrite(const std::vector<std::string>& segments, const std::optional<nlohmann::json>& value);
    // Reads with the service's own rights, not checked against the read rules.
    std::optional<nlohmann::json> Read(const std::vector<std::string>& segments);
    std::vector<std::pair<std::string, nlohmann::json>> Query(const std::vector<std::string>& segments,
                                                              const DatabaseQuery& query);

    // How a request's end meets its scripted frame. The work itself always runs on the worker.
    enum class Delivery : std::uint8_t {
        // Exactly on the scripted frame; that frame waits for the worker when it must (for code
        // that steps frames and counts them, as the tests do).
        OnScriptedFrame,
        // On the first frame from the scripted one on in which the worker has finished: no frame
        // waits for the database (the game's way).
        WhenReady,
    };
    void SetDelivery(Delivery delivery) { m_delivery = delivery; }
    Delivery GetDelivery() const { return m_delivery; }

    Script& script() { return m_script; }
    CallLog& Calls() { return m_calls; }
    std::size_t ListenerCount() const;

private:
    friend class DatabaseReference;
    struct Job;
    using Notifications = std::vector<std::pair<ListenerId, DataSnapshot>>;
    // What the worker hands back: a snapshot for a read, the listeners' values after a write.
    struct Result {
        std::optional<DataSnapshot> snapshot;
        Notifications notifications;
    };
    struct Listener {
        std::vector<std::string> segments;
        ValueListener callback;
        bool checked = true; // a player's listener, under the read rules
    };

    // Worker side: the SQLite work itself.
    void RunWorker();
    void Post(std::function<void()> job);
    // Runs `work` on the worker, after everything handed over before, and waits for it.
    template <class F> auto OnWorker(F&& work) -> decltype(work());
    Notifications WriteHere(const std::vector<std::string>& segments,
                            const std::optional<nlohmann::json>& value);
    std::optional<nlohmann::json> ReadHere(const std::vector<std::string>& segments);
    std::vector<std::pair<std::string, nlohmann::json>> QueryHere(const std::vector<std::string>& segments,
                                                                  const DatabaseQuery& query);
    Notifications NotificationsAfter(const std::vector<std::string>& written);

    // Main-thread side: requests handed to the worker and ended on a later frame.
    template <class T>
    PendingPtr<T> StartRequest(const std::string& operation, const std::function<void()>& check,
                               std::function<Result()> work);
    void Submit(std::function<Result()> work, Outcome outcome, std::function<void(Job*)> finish);
    static engine::Task<void> DeliverWhenDue(std::weak_ptr<RealtimeDatabase*> owner, Outcome outcome,
                                             std::shared_ptr<Job> job, std::function<void(Job*)> finish);
    static engine::TaskWaitAwaiter UntilArrived(std::weak_ptr<RealtimeDatabase*> owner,
                                                std::uint64_t sequence);
    bool Arrived(std::uint64_t sequence);
    void DeliverLater(Notifications notifications);
    void Call(ListenerId id, const DataSnapshot& snapshot);

    ListenerId AddListener(std::vector<std::string> segments, ValueListener callback, bool checked);
    bool MayDeliver(const Listener& listener) const;
    bool RuleCovers(const std::vector<std::string>& rule, const std::vector<std::string>& segments,
                    const std::string& user) const;
    void Check(const std::vector<std::vector<std::string>>& rules, const std::vector<std::string>& segments,
               const char* verb) const;
    void RemoveListener(ListenerId id);
    // Opens the file and makes the tables and statements; false with the reason otherwise.
    bool Open(std::string& problem);
    void Execute(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    bool HasRowsIn(const std::string& low, const std::string& high);
    std::vector<std::pair<std::string, nlohmann::json>>
    QueryInMemory(const std::vector<std::string>& segments, const DatabaseQuery& query);

    std::string m_url;
    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_selectRange = nullptr;
    sqlite3_stmt* m_selectOne = nullptr;
    sqlite3_stmt* m_probeRange = nullptr;
    sqlite3_stmt* m_deleteRange = nullptr;
    sqlite3_stmt* m_deleteOne = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    std::unique_ptr<OrderedChildren> m_ordered;
    std::shared_ptr<RealtimeDatabase*> m_self;
    std::function<std::string()> m_authUser;
    std::vector<std::vector<std::string>> m_writeRules;
    std::vector<std::vector<std::string>> m_readRules;
    std::map<std::string, std::function<std::string()>> m_ruleVariables;
    mutable std::mutex m_listenersMutex; // the worker reads the listeners' nodes after a write
    std::map<ListenerId, Listener> m_listeners;
    ListenerId m_nextListener = 1;
    Script m_script;
    CallLog m_calls;
    Delivery m_delivery = Delivery::OnScriptedFrame;

    // Hand-over to the worker (the one user of the connection from its start to its end).
    std::mutex m_jobsMutex;
    std::condition_variable m_jobsReady;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::atomic<std::uint64_t> m_finished = 0; // sequence of the last finished job
    std::uint64_t m_submitted = 0;             // main thread
    std::uint64_t m_seenFinished = 0;          // main thread: m_finished as seen this frame
    std::uint64_t m_seenFrame = UINT64_MAX;
    std::thread m_worker;
};

// The ordering of keys: 32-bit integer keys first, numerically, then the rest by text.
bool DatabaseKeyLess(const std::string& a, const std::string& b);
// The ordering of values: null < false < true < numbers < texts < objects; -1, 0 or 1.
int CompareDatabaseValues(const nlohmann::json& a, const nlohmann::json& b);

} // namespace platform
