#include "platform/database/OrderedChildren.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <set>

#include <sqlite3.h>

#include "engine/json/JsonUtility.h"
#include "platform/PlatformError.h"
#include "platform/database/DatabasePath.h"
#include "platform/database/RealtimeDatabase.h"

namespace platform {

using Json = nlohmann::json;

namespace {

// The schema's version in the file's user_version: 1 once the index exists and is filled.
constexpr int kIndexedVersion = 1;

// Key order: 32-bit integer keys by number, then every other key by text ("kint" is the number,
// or this value above every 32-bit integer).
constexpr std::int64_t kTextKey = std::int64_t{1} << 32;
// Kinds in value order; a missing child counts as null.
constexpr int kNull = 0;
constexpr int kObject = 5;
// The field of an entry that orders a node's children by their own value (no key is empty).
constexpr const char* kOwnValue = "";

std::int64_t KeyNumber(const std::string& key) {
    if (key.empty() || key.size() > 11)
        return kTextKey;
    // Canonical integers only: "007" and "-0" are texts, as in the hosted database.
    if ((key.size() > 1 && key[0] == '0') || (key[0] == '-' && (key.size() == 1 || key[1] == '0')))
        return kTextKey;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size() || value < INT32_MIN || value > INT32_MAX)
        return kTextKey;
    return value;
}

int Kind(const Json* value) {
    if (!value)
        return kObject;
    if (value->is_null())
        return kNull;
    if (value->is_boolean())
        return value->get<bool>() ? 2 : 1;
    if (value->is_number())
        return 3;
    if (value->is_string())
        return 4;
    return kObject;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Binds (kind, number, text) of a value from `index` on; an object or a bool binds 0 and "".
void BindOrder(sqlite3_stmt* statement, int index, const Json* value) {
    sqlite3_bind_int(statement, index, Kind(value));
    if (value && value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        sqlite3_bind_double(statement, index + 1, static_cast<double>(value->get<std::uint64_t>()));
    else if (value && value->is_number_integer())
        sqlite3_bind_int64(statement, index + 1, value->get<std::int64_t>());
    else if (value && value->is_number_float())
        sqlite3_bind_double(statement, index + 1, value->get<double>());
    else
        sqlite3_bind_int(statement, index + 1, 0);
    if (value && value->is_string())
        BindText(statement, index + 2, value->get_ref<const std::string&>());
    else
        sqlite3_bind_text(statement, index + 2, "", 0, SQLITE_STATIC);
}

// One end of a range in order columns: (kind, number, text, kint, key).
struct Bound {
    std::optional<Json> value; // none: before (or after) every value
    std::optional<std::string> key;
};

void BindBound(sqlite3_stmt* statement, int index, const Bound& bound, bool low) {
    if (!bound.value) {
        sqlite3_bind_int(statement, index, low ? -1 : kObject + 1);
        sqlite3_bind_int(statement, index + 1, 0);
        sqlite3_bind_text(statement, index + 2, "", 0, SQLITE_STATIC);
    } else {
        BindOrder(statement, index, &*bound.value);
    }
    // Without a key the bound takes in every key of its value.
    if (bound.key) {
        sqlite3_bind_int64(statement, index + 3, KeyNumber(*bound.key));
        BindText(statement, index + 4, *bound.key);
    } else {
        sqlite3_bind_int64(statement, index + 3, low ? INT64_MIN : INT64_MAX);
        sqlite3_bind_text(statement, index + 4, "", 0, SQLITE_STATIC);
    }
}

void BindKeyBound(sqlite3_stmt* statement, int index, const std::optional<std::string>& key, bool low) {
    if (key) {
        sqlite3_bind_int64(statement, index, KeyNumber(*key));
        BindText(statement, index + 1, *key);
    } else {
        sqlite3_bind_int64(statement, index, low ? INT64_MIN : INT64_MAX);
        sqlite3_bind_text(statement, index + 1, "", 0, SQLITE_STATIC);
    }
}

std::string EntryText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// The value an entry's columns stand for, for the kinds a leaf can have.
std::optional<Json> ColumnValue(sqlite3_stmt* statement, int kindColumn) {
    switch (sqlite3_column_int(statement, kindColumn)) {
    case 1:
        return Json(false);
    case 2:
        return Json(true);
    case 3:
        if (sqlite3_column_type(statement, kindColumn + 1) == SQLITE_INTEGER)
            return Json(static_cast<std::int64_t>(sqlite3_column_int64(statement, kindColumn + 1)));
        return Json(sqlite3_column_double(statement, kindColumn + 1));
    case 4:
        return Json(EntryText(statement, kindColumn + 2));
    default:
        return std::nullopt;
    }
}

class ResetAfter {
public:
    explicit ResetAfter(sqlite3_stmt* statement) : m_statement(statement) {}
    ~ResetAfter() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    ResetAfter(const ResetAfter&) = delete;
    ResetAfter& operator=(const ResetAfter&) = delete;

private:
    sqlite3_stmt* m_statement;
};

std::string Parent(const std::vector<std::string>& segments, std::size_t up) {
    return DatabasePath::Join(
        std::vector<std::string>(segments.begin(), segments.end() - static_cast<long>(up)));
}

// The order columns, then the key, as the queries sort them.
#define RUNNER_ORDER "rank, num, txt, kint, ckey"
#define RUNNER_ORDER_DESC "rank DESC, num DESC, txt DESC, kint DESC, ckey DESC"

} // namespace

OrderedChildren::OrderedChildren(sqlite3* db) : m_db(db) {
    // node: the parent whose children are ordered; field: "" for the child's own value, else the
    // name of the grandchild the entry stands for.
    Exec("CREATE TABLE IF NOT EXISTS ordered (node TEXT NOT NULL, kint INTEGER NOT NULL, ckey TEXT NOT NULL, "
         "field TEXT NOT NULL, rank INTEGER NOT NULL, num NOT NULL, txt TEXT NOT NULL, "
         "PRIMARY KEY (node, kint, ckey, field)) WITHOUT ROWID");
    Exec("CREATE INDEX IF NOT EXISTS ordered_by_value ON ordered (node, field, " RUNNER_ORDER ")");
    // The orderings asked for so far; only these are kept (a write elsewhere costs nothing).
    Exec("CREATE TABLE IF NOT EXISTS orderings (node TEXT NOT NULL, field TEXT NOT NULL, "
         "PRIMARY KEY (node, field)) WITHOUT ROWID");
    try {
        m_put = Prepare("INSERT OR REPLACE INTO ordered (node, kint, ckey, field, rank, num, txt) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        m_removeBelow = Prepare("DELETE FROM ordered WHERE node >= ?1 AND node < ?2");
        m_removeChildren = Prepare("DELETE FROM ordered WHERE node = ?1");
        m_removeKey = Prepare("DELETE FROM ordered WHERE node = ?1 AND kint = ?2 AND ckey = ?3");
        m_removeEntry =
            Prepare("DELETE FROM ordered WHERE node = ?1 AND kint = ?2 AND ckey = ?3 AND field = ?4");
        const char* range = "(rank, num, txt, kint, ckey) >= (?3, ?4, ?5, ?6, ?7) AND "
                            "(rank, num, txt, kint, ckey) <= (?8, ?9, ?10, ?11, ?12)";
        const std::string byValue =
            std::string("SELECT ckey, rank, num, txt FROM ordered WHERE node = ?1 AND field = ?2 AND ") +
            range;
        m_byValueUp = Prepare((byValue + " ORDER BY " RUNNER_ORDER " LIMIT ?13").c_str());
        m_byValueDown = Prepare((byValue + " ORDER BY " RUNNER_ORDER_DESC " LIMIT ?13").c_str());
        // The children without the field order as null, by key.
        const std::string missing =
            "SELECT ckey FROM ordered AS v WHERE node = ?1 AND field = '' AND NOT EXISTS (SELECT 1 FROM "
            "ordered AS c WHERE c.node = v.node AND c.kint = v.kint AND c.ckey = v.ckey AND c.field = ?2) "
            "AND (0, 0, '', kint, ckey) >= (?3, ?4, ?5, ?6, ?7) AND (0, 0, '', kint, ckey) <= (?8, ?9, ?10, "
            "?11, ?12)";
        m_missingUp = Prepare((missing + " ORDER BY kint, ckey LIMIT ?13").c_str());
        m_missingDown = Prepare((missing + " ORDER BY kint DESC, ckey DESC LIMIT ?13").c_str());
        const std::string byKey =
            "SELECT ckey, rank, num, txt FROM ordered WHERE node = ?1 AND field = '' AND "
            "(kint, ckey) >= (?2, ?3) AND (kint, ckey) <= (?4, ?5)";
        m_byKeyUp = Prepare((byKey + " ORDER BY kint, ckey LIMIT ?6").c_str());
        m_byKeyDown = Prepare((byKey + " ORDER BY kint DESC, ckey DESC LIMIT ?6").c_str());

        m_register = Prepare("INSERT OR IGNORE INTO orderings (node, field) VALUES (?1, ?2)");
        m_subtree = Prepare("SELECT path, value FROM leaves WHERE path >= ?1 AND path < ?2 ORDER BY path");
        sqlite3_stmt* version = Prepare("PRAGMA user_version");
        const int step = sqlite3_step(version);
        const int stored = step == SQLITE_ROW ? sqlite3_column_int(version, 0) : 0;
        sqlite3_finalize(version);
        if (stored < kIndexedVersion) {
            // A file from before the index: nothing is indexed yet.
            Exec("BEGIN IMMEDIATE");
            Exec("DELETE FROM ordered");
            Exec("DELETE FROM orderings");
            Exec(("PRAGMA user_version = " + std::to_string(kIndexedVersion)).c_str());
            Exec("COMMIT");
        }
        sqlite3_stmt* known = Prepare("SELECT node, field FROM orderings");
        while (sqlite3_step(known) == SQLITE_ROW)
            m_kept.emplace(EntryText(known, 0), EntryText(known, 1));
        sqlite3_finalize(known);
    } catch (...) {
        Finalize();
        throw;
    }
}

OrderedChildren::~OrderedChildren() {
    Finalize();
}

void OrderedChildren::Finalize() {
    for (sqlite3_stmt** statement :
         {&m_put, &m_removeBelow, &m_removeChildren, &m_removeKey, &m_removeEntry, &m_byValueUp,
          &m_byValueDown, &m_missingUp, &m_missingDown, &m_byKeyUp, &m_byKeyDown, &m_register, &m_subtree}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

void OrderedChildren::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw PlatformError("Database index: " + reason);
    }
}

sqlite3_stmt* OrderedChildren::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        throw PlatformError(std::string("Database index: cannot prepare a statement: ") +
                            sqlite3_errmsg(m_db));
    return statement;
}

void OrderedChildren::Step(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE)
        throw PlatformError(std::string("Database index: ") + sqlite3_errmsg(m_db));
}

// Starts keeping the ordering of `node`'s children by `field`: indexes them once from the
// leaves, then every write keeps it. Damaged leaves are left out: reading them reports the damage.
void OrderedChildren::Keep(const std::string& node, const std::string& field) {
    if (m_kept.count({node, field}) != 0)
        return;
    Exec("BEGIN IMMEDIATE");
    try {
        m_kept.emplace(node, field);
        {
            ResetAfter reset(m_register);
            BindText(m_register, 1, node);
            BindText(m_register, 2, field);
            Step(m_register);
        }
        const std::string low = node.empty() ? std::string() : node + "/";
        const std::string high = node.empty() ? std::string("\xff") : node + "0";
        ResetAfter reset(m_subtree);
        BindText(m_subtree, 1, low);
        BindText(m_subtree, 2, high);
        std::string lastObject;
        int step = 0;
        while ((step = sqlite3_step(m_subtree)) == SQLITE_ROW) {
            std::vector<std::string> relative;
            try {
                relative = DatabasePath::Split(EntryText(m_subtree, 0).substr(low.size()));
            } catch (const std::exception&) {
                continue;
            }
            // The entry stands for the child, or for its grandchild named `field`.
            const std::size_t depth = field.empty() ? 1 : 2;
            if (relative.size() < depth || (!field.empty() && relative[1] != field))
                continue;
            const std::string& key = relative[0];
            if (relative.size() > depth) {
                if (key != lastObject)
                    Put(node, key, field, nullptr);
                lastObject = key;
                continue;
            }
            Json value;
            try {
                value = engine::JsonUtility::Parse(EntryText(m_subtree, 1));
            } catch (const std::exception&) {
                continue;
            }
            if (value.is_primitive() && !value.is_null())
                Put(node, key, field, &value);
        }
        if (step != SQLITE_DONE)
            throw PlatformError(std::string("Database index: ") + sqlite3_errmsg(m_db));
        Exec("COMMIT");
    } catch (...) {
        m_kept.erase({node, field});
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void OrderedChildren::Put(const std::string& node, const std::string& key, const std::string& field,
                          const Json* leaf) {
    ResetAfter reset(m_put);
    BindText(m_put, 1, node);
    sqlite3_bind_int64(m_put, 2, KeyNumber(key));
    BindText(m_put, 3, key);
    BindText(m_put, 4, field);
    BindOrder(m_put, 5, leaf);
    Step(m_put);
}

void OrderedChildren::AddNode(const std::vector<std::string>& segments, const Json* leaf) {
    if (segments.empty() || m_kept.empty())
        return;
    if (std::string parent = Parent(segments, 1); m_kept.count({parent, kOwnValue}) != 0)
        Put(parent, segments.back(), kOwnValue, leaf);
    if (segments.size() >= 2)
        if (std::string grandparent = Parent(segments, 2); m_kept.count({grandparent, segments.back()}) != 0)
            Put(grandparent, segments[segments.size() - 2], segments.back(), leaf);
}

void OrderedChildren::RemoveNode(const std::vector<std::string>& segments) {
    if (segments.empty() || m_kept.empty())
        return;
    {
        // Its own entry and those it holds as its children's parent.
        ResetAfter reset(m_removeKey);
        BindText(m_removeKey, 1, Parent(segments, 1));
        sqlite3_bind_int64(m_removeKey, 2, KeyNumber(segments.back()));
        BindText(m_removeKey, 3, segments.back());
        Step(m_removeKey);
    }
    if (segments.size() >= 2) {
        ResetAfter reset(m_removeEntry);
        const std::string& parentKey = segments[segments.size() - 2];
        BindText(m_removeEntry, 1, Parent(segments, 2));
        sqlite3_bind_int64(m_removeEntry, 2, KeyNumber(parentKey));
        BindText(m_removeEntry, 3, parentKey);
        BindText(m_removeEntry, 4, segments.back());
        Step(m_removeEntry);
    }
}

void OrderedChildren::RemoveAtAndBelow(const std::vector<std::string>& segments) {
    if (m_kept.empty())
        return;
    if (segments.empty()) {
        Exec("DELETE FROM ordered");
        return;
    }
    const std::string path = DatabasePath::Join(segments);
    {
        // Entries of the grandchildren and everything deeper.
        ResetAfter reset(m_removeBelow);
        const std::string low = path + "/";
        const std::string high = path + "0";
        BindText(m_removeBelow, 1, low);
        BindText(m_removeBelow, 2, high);
        Step(m_removeBelow);
    }
    {
        // Entries of the children.
        ResetAfter reset(m_removeChildren);
        BindText(m_removeChildren, 1, path);
        Step(m_removeChildren);
    }
    RemoveNode(segments);
}

void OrderedChildren::KeepFor(const std::vector<std::string>& node, const DatabaseQuery& query) {
    const std::string path = DatabasePath::Join(node);
    if (query.orderBy == DatabaseQuery::OrderBy::Child)
        Keep(path, query.child);
    Keep(path, kOwnValue); // every query lists the children from their own entries
}

bool OrderedChildren::Answers(const DatabaseQuery& query) {
    return query.orderBy != DatabaseQuery::OrderBy::Child ||
           (!query.child.empty() && query.child.find('/') == std::string::npos);
}

std::vector<OrderedChildren::Row> OrderedChildren::Select(const std::vector<std::string>& node,
                                                          const DatabaseQuery& query) {
    const std::string path = DatabasePath::Join(node);
    // Rows [first, last] of the query's whole order: limitToFirst from the start, limitToLast from
    // the end (after limitToFirst, when both are given).
    const bool fromEnd = query.limitToLast > 0 && query.limitToFirst == 0;
    const std::int64_t limit =
        fromEnd ? query.limitToLast : (query.limitToFirst > 0 ? query.limitToFirst : -1);
    std::vector<Row> rows;
    const auto collect = [&](sqlite3_stmt* statement, bool withValue, std::int64_t wanted) {
        sqlite3_bind_int64(statement, 13, wanted);
        int step = 0;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            rows.push_back({EntryText(statement, 0), withValue ? ColumnValue(statement, 1) : std::nullopt});
        if (step != SQLITE_DONE)
            throw PlatformError(std::string("Database query failed: ") + sqlite3_errmsg(m_db));
    };
    const auto remaining = [&] {
        return limit < 0 ? std::int64_t{-1}
                         : std::max<std::int64_t>(limit - static_cast<std::int64_t>(rows.size()), 0);
    };

    if (query.orderBy == DatabaseQuery::OrderBy::Key) {
        const auto keyOf = [](const std::optional<Json>& bound) -> std::optional<std::string> {
            if (!bound)
                return std::nullopt;
            if (!bound->is_string())
                throw PlatformError("Invalid query: a key bound must be a text");
            return bound->get<std::string>();
        };
        sqlite3_stmt* statement = fromEnd ? m_byKeyDown : m_byKeyUp;
        ResetAfter reset(statement);
        BindText(statement, 1, path);
        BindKeyBound(statement, 2, keyOf(query.startAt), true);
        BindKeyBound(statement, 4, keyOf(query.endAt), false);
        sqlite3_bind_int64(statement, 6, limit);
        int step = 0;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            rows.push_back({EntryText(statement, 0), std::nullopt});
        if (step != SQLITE_DONE)
            throw PlatformError(std::string("Database query failed: ") + sqlite3_errmsg(m_db));
    } else {
        const bool byChild = query.orderBy == DatabaseQuery::OrderBy::Child;
        const std::string field = byChild ? query.child : std::string(kOwnValue);
        const Bound low{query.startAt, query.startAtKey};
        const Bound high{query.endAt, query.endAtKey};
        const auto bind = [&](sqlite3_stmt* statement) {
            BindText(statement, 1, path);
            BindText(statement, 2, field);
            BindBound(statement, 3, low, true);
            BindBound(statement, 8, high, false);
        };
        // Children without the field (null, so first) and those with it, each in order.
        const auto present = [&](bool down) {
            sqlite3_stmt* statement = down ? m_byValueDown : m_byValueUp;
            ResetAfter reset(statement);
            bind(statement);
            collect(statement, !byChild, remaining());
        };
        const auto absent = [&](bool down) {
            if (!byChild)
                return;
            sqlite3_stmt* statement = down ? m_missingDown : m_missingUp;
            ResetAfter reset(statement);
            bind(statement);
            collect(statement, false, remaining());
        };
        if (fromEnd) {
            present(true);
            if (remaining() != 0)
                absent(true);
        } else {
            absent(false);
            if (remaining() != 0)
                present(false);
        }
    }
    if (fromEnd)
        std::reverse(rows.begin(), rows.end());
    if (query.limitToFirst > 0 && query.limitToLast > 0 && rows.size() > query.limitToLast)
        rows.erase(rows.begin(), rows.end() - static_cast<long>(query.limitToLast));
    return rows;
}

#undef RUNNER_ORDER
#undef RUNNER_ORDER_DESC

} // namespace platform
