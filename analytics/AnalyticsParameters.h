#pragma once
// AnalyticsParameters: the text parameters of one analytics event, kept in the order they were
// added (the order the analytics service receives them). Insert keeps an existing entry; Set
// replaces it in place. Callers list their entries in the order they are to be sent; there is
// deliberately no conversion from a sorted map. A plain value; main thread only.

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace analytics {

class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, std::string>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries)
            Set(entry.first, entry.second);
    }

    // Adds the entry unless the key is present; false when it was (the old value stays).
    bool Insert(std::string key, std::string value) {
        if (contains(key))
            return false;
        m_entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Adds the entry, or replaces the value of an existing key where it stands.
    void Set(const std::string& key, std::string value) {
        for (Entry& entry : m_entries)
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        m_entries.emplace_back(key, std::move(value));
    }

    bool contains(std::string_view key) const { return Find(key) != nullptr; }
    // The value of a key; std::out_of_range when it is absent.
    const std::string& at(std::string_view key) const {
        if (const std::string* value = Find(key))
            return *value;
        throw std::out_of_range("no analytics parameter of that key");
    }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }
    const std::vector<Entry>& Entries() const { return m_entries; }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const Entry& entry : m_entries)
            keys.push_back(entry.first);
        return keys;
    }

    bool operator==(const AnalyticsParameters&) const = default;

private:
    const std::string* Find(std::string_view key) const {
        for (const Entry& entry : m_entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }

    std::vector<Entry> m_entries;
};

} // namespace analytics
