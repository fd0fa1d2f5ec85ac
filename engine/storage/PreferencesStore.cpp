/*
 * Keeps typed preferences in a map and converts them to and from tagged JSON entries. The
 * constructor loads the file once; after that the getters and setters touch only the map, and Save
 * writes the whole map back. The type tag written by Save is what ReadEntry uses to restore the
 * same variant alternative, so the two must change together.
 */
#include "engine/storage/PreferencesStore.h"

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

// JSON has no number for NaN or the infinities, so they go out as text that FloatFromJson matches
// exactly.
Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return JsonDetail::WidenFloat(value);
}

float FloatFromJson(const Json& json) {
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (text == "NaN") {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == "Infinity") {
            return std::numeric_limits<float>::infinity();
        }
        if (text == "-Infinity") {
            return -std::numeric_limits<float>::infinity();
        }
        // Other text is an error and not zero; through ReadEntry it makes Load treat the file as
        // damaged.
        throw std::runtime_error("bad float text");
    }
    float value = 0.0f;
    JsonDetail::ReadValue(json, value);
    return value;
}

// One stored entry: {"t": type tag, "v": value}; raises on anything else.
std::variant<std::string, std::int32_t, float> ReadEntry(const Json& entry) {
    // The order matters: operator[] on a const Json needs the key to exist, so contains has to
    // come first.
    if (!entry.is_object() || !entry.contains("t") || !entry.contains("v") || !entry["t"].is_string()) {
        throw std::runtime_error("malformed entry");
    }
    const std::string& type = entry["t"].get_ref<const std::string&>();
    const Json& value = entry["v"];
    // An "s" entry whose value is not text matches no branch and ends at the final throw.
    if (type == "s" && value.is_string()) {
        return value.get<std::string>();
    }
    if (type == "i") {
        std::int32_t number = 0;
        JsonDetail::ReadValue(value, number);
        return number;
    }
    if (type == "f") {
        return FloatFromJson(value);
    }
    throw std::runtime_error("bad type tag");
}

} // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file) : m_file(std::move(file)) {
    Load();
}

void PreferencesStore::Load() {
    if (!File::Exists(m_file)) {
        return;
    }
    // Messages name positions only, never a key or a value: both are stored text.
    try {
        const Json root = JsonUtility::Parse(File::ReadAllText(m_file));
        if (!root.is_object()) {
            throw std::runtime_error("the top level is not an object");
        }
        // Filled apart from m_entries and moved in at the end, so a file that fails halfway leaves
        // no partial set of preferences.
        std::map<std::string, Value, std::less<>> entries;
        std::size_t position = 0;
        for (const auto& [key, entry] : root.items()) {
            ++position;
            try {
                entries.emplace(key, ReadEntry(entry));
            } catch (const std::exception&) {
                // Replaces the inner message, which could quote stored text. Counting starts at 1,
                // so a failure in the third entry visited reads "entry 3 has a bad type or value".
                throw std::runtime_error("entry " + std::to_string(position) + " has a bad type or value");
            }
        }
        m_entries = std::move(entries);
    } catch (const std::exception& error) {
        m_entries.clear();
        Log::Error("PreferencesStore: \"" + m_file.string() + "\" is damaged (" + error.what() +
                   "); starting with no preferences");
    }
}

// get_if gives null for another type, so a missing key and a mismatched one look the same to the
// getters. The pointer goes into the map and holds only until that entry is replaced or erased.
template <typename T> const T* PreferencesStore::Find(std::string_view key) const {
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : std::get_if<T>(&found->second);
}

// True for an entry of any type, so it does not promise that a given getter finds a value: with
// the text "5" stored, HasKey is true and GetInt still returns its default.
bool PreferencesStore::HasKey(std::string_view key) const {
    return m_entries.find(key) != m_entries.end();
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::int32_t* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    // Lookups take the view as it is, but the map has to own its key and text, so both are copied
    // here.
    m_entries.insert_or_assign(std::string(key), Value(std::string(value)));
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    m_entries.insert_or_assign(std::string(key), Value(value));
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    m_entries.insert_or_assign(std::string(key), Value(value));
}

void PreferencesStore::DeleteKey(std::string_view key) {
    // Finds by view and erases by iterator, which avoids building a string for the key; a missing
    // key is no error.
    const auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        m_entries.erase(found);
    }
}

void PreferencesStore::DeleteAll() {
    // Only memory is emptied; the file keeps its entries until the next Save.
    m_entries.clear();
}

bool PreferencesStore::Save() {
    Json root = Json::object();
    for (const auto& [key, value] : m_entries) {
        // An int32 of 3 becomes {"t": "i", "v": 3}.
        Json entry = Json::object();
        if (const auto* text = std::get_if<std::string>(&value)) {
            entry["t"] = "s";
            entry["v"] = *text;
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            entry["t"] = "i";
            entry["v"] = *number;
        } else {
            entry["t"] = "f";
            entry["v"] = FloatToJson(std::get<float>(value));
        }
        JsonDetail::AppendNewMember(root, key, std::move(entry)); // the map's keys are distinct
    }
    try {
        // A bare file name has no parent to create, and CreateDirectories would raise on an empty
        // path.
        if (m_file.has_parent_path()) {
            File::CreateDirectories(m_file.parent_path());
        }
        // Dump finishes before WriteAllText starts, so a failure while making the text leaves the
        // disk untouched.
        File::WriteAllText(m_file, JsonUtility::Dump(root));
        return true;
    } catch (const std::exception& error) {
        Log::Error(std::string("PreferencesStore: cannot save: ") + error.what());
        return false;
    }
}

} // namespace engine
