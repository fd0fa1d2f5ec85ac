#pragma once
// OrderedChildren: the index that answers the realtime-database stand-in's ordered queries in
// SQL. For each ordering a query has asked for (a node's children by their own value, by a
// child's value, or by key) it keeps, in the stand-in's SQLite file beside the leaves, one entry
// per child with the child's order in columns (kind, number, text, key) under an index, so a
// limited query reads only the rows it returns. An ordering is indexed from the leaves when first
// asked for and kept in step inside each later write's transaction; writes under nodes nobody
// orders cost nothing. A file made before the index starts with none. Used by one
// RealtimeDatabase on the thread that holds its connection.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct DatabaseQuery;

class OrderedChildren {
public:
    // One child in the order of a query. `scalar` is its value when the query orders by value
    // and the child is a leaf (the caller reads other children from the leaves).
    struct Row {
        std::string key;
        std::optional<nlohmann::json> scalar;
    };

    // Creates the table and its index when missing and indexes the leaves of an older file.
    // Raises PlatformError when SQLite fails.
    explicit OrderedChildren(sqlite3* db);
    ~OrderedChildren();
    OrderedChildren(const OrderedChildren&) = delete;
    OrderedChildren& operator=(const OrderedChildren&) = delete;

    // Inside a write's transaction: forgets the node at `segments` and everything below it.
    void RemoveAtAndBelow(const std::vector<std::string>& segments);
    // Forgets the one node (what lies below it is forgotten already).
    void RemoveNode(const std::vector<std::string>& segments);
    // Records a node: a leaf with its value, or an object (`leaf` none).
    void AddNode(const std::vector<std::string>& segments, const nlohmann::json* leaf);

    // Whether a query is answered here: ordering by key, by value, or by a child one segment deep.
    static bool Answers(const DatabaseQuery& query);
    // Outside a transaction: indexes the orderings the query needs when they are not kept yet.
    void KeepFor(const std::vector<std::string>& node, const DatabaseQuery& query);
    // The children of `node` that the query selects, in ascending order, once KeepFor has run.
    // Raises PlatformError for an invalid bound.
    std::vector<Row> Select(const std::vector<std::string>& node, const DatabaseQuery& query);

private:
    void Keep(const std::string& node, const std::string& field);
    void Finalize();
    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    void Step(sqlite3_stmt* statement);
    void Put(const std::string& node, const std::string& key, const std::string& field,
             const nlohmann::json* leaf);

    sqlite3* m_db;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_removeBelow = nullptr;
    sqlite3_stmt* m_removeChildren = nullptr;
    sqlite3_stmt* m_removeKey = nullptr;
    sqlite3_stmt* m_removeEntry = nullptr;
    sqlite3_stmt* m_byValueUp = nullptr;
    sqlite3_stmt* m_byValueDown = nullptr;
    sqlite3_stmt* m_missingUp = nullptr;
    sqlite3_stmt* m_missingDown = nullptr;
    sqlite3_stmt* m_byKeyUp = nullptr;
    sqlite3_stmt* m_byKeyDown = nullptr;
    sqlite3_stmt* m_register = nullptr;
    sqlite3_stmt* m_subtree = nullptr;
    std::set<std::pair<std::string, std::string>> m_kept; // (node, field) of the orderings kept
};

} // namespace platform
