/*
 * Registers assets under a path and builds each one when it is first loaded. Load and LoadAs both
 * go through Build, which keeps the result in the path's entry and returns that entry for View to
 * read as the wanted type. Dropping a record leaves its builder in place, so a later load can
 * build it again.
 */
#include "engine/resources/Resources.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace engine {

void Resources::AddTemplate(std::string path, TemplateBuilder builder) {
    Entry entry{typeid(GameObject), std::string(FullTypeName<GameObject>()), {}, std::move(builder), {}, {}};
    Add(std::move(path), std::move(entry));
}

void Resources::Add(std::string path, Entry entry) {
    if (Contains(path)) {
        Log::Error("Resource path \"" + path +
                   "\" is already registered; the second registration is ignored.");
        return;
    }
    m_entries.emplace(std::move(path), std::move(entry));
}

Resources::Entry* Resources::Build(std::string_view path) {
    auto found = m_entries.find(path);
    if (found == m_entries.end())
        return nullptr;
    // References into a std::map survive insertions, so this one stays valid if the builder
    // registers other paths.
    Entry& entry = found->second;
    if (entry.record || entry.templateObject)
        return &entry;
    try {
        if (entry.buildTemplate) {
            std::unique_ptr<GameObject> built = entry.buildTemplate(m_engine);
            if (!built || !built->IsTemplate()) {
                Log::Error("The template builder of \"" + found->first +
                           "\" gave no template (use Engine::CreateTemplate).");
                return nullptr;
            }
            entry.templateObject = std::move(built);
        } else {
            entry.record = entry.buildRecord();
        }
    } catch (...) {
        // Not cached: the next load tries again.
        Log::Exception(std::current_exception(), "loading resource \"" + found->first + "\"");
        return nullptr;
    }
    return &entry;
}

void Resources::UnloadAsset(std::string_view path) {
    if (auto found = m_entries.find(path); found != m_entries.end())
        found->second.record.reset();
}

// Compares addresses. An entry without a record holds null and would match a null argument, so
// IsLoaded rules null out first.
bool Resources::IsCached(const void* record) const {
    for (const auto& [path, entry] : m_entries)
        if (entry.record.get() == record)
            return true;
    return false;
}

void Resources::ReleaseUnused() {
    // A count of 1 means only the cache holds the record; one outside holder makes it 2 and the
    // record stays.
    for (auto& [path, entry] : m_entries)
        if (entry.record && entry.record.use_count() == 1)
            entry.record.reset();
}

} // namespace engine
