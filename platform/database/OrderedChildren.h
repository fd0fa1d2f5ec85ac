#pragma once
// OrderedChildren: the index that answers the realtime-database stand-in's ordered queries in
// SQL. It keeps, in the stand-in's SQLite file beside the leaves, one entry per node and way of
// ordering its parent's children: by the node's own value, and by its value as a child of its
// parent (for ordering the grandparent's children by that child's name). Each entry holds the
// node's order in columns (kind, number, text, key) under an index, so a limited query reads only
// the rows it returns. The writer keeps it in step inside each write's transaction; a file made
// before the index existed is indexed when opened. Used by one RealtimeDatabase on the thread
// that holds its connection.

#include <cstdint>
#include <optional>
#include <string>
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
    // The children of `node` that the query selects, in ascending order. Raises PlatformError for
    // an invalid bound.
    std::vector<Row> Select(const std::vector<std::string>& node, const DatabaseQuery& query);

private:
    void Rebuild();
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
};

} // namespace platform
