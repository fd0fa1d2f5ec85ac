#pragma once
// Resources: the assets shipped with the game, by resource path. Each path holds one asset of one
// kind: an object template (a GameObject outside every scene, owned here for the engine's life),
// or a read-only record of any C++ type (settings, databases, TextAsset), shared as
// std::shared_ptr<const T>. Assets are registered as builders and built on first load, then
// cached; a record that has been unloaded is built again by the next load. Templates are never
// unloaded. One per engine (engine.System<Resources>()); main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/Boxed.h"
#include "engine/core/TypeName.h"
#include "engine/loop/EngineSystem.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/resources/TextAsset.h"

namespace engine {

class Engine;

// A template is loaded as the GameObject itself or as a component of its root object.
template <class T>
inline constexpr bool kIsTemplateView = std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>;

// What a load of T gives: a pointer into a template owned by Resources, or a shared record.
template <class T> using ResourcePtr = std::conditional_t<kIsTemplateView<T>, T*, std::shared_ptr<const T>>;

class Resources final : public EngineSystem {
public:
    using TemplateBuilder = std::function<std::unique_ptr<GameObject>(Engine&)>;

    explicit Resources(Engine& engine) : m_engine(engine) {}

    // --- Registration (a path already registered is an error and keeps its first asset) ---
    // The builder makes the template with engine.CreateTemplate and fills it.
    void AddTemplate(std::string path, TemplateBuilder builder);
    // The builder returns the record by value; it runs on the first load and after an unload.
    template <class Build> void AddAsset(std::string path, Build build) {
        using T = std::decay_t<std::invoke_result_t<Build&>>;
        static_assert(!kIsTemplateView<T>, "templates are registered with AddTemplate");
        Entry entry{typeid(T), std::string(FullTypeName<T>()), {}, {}, {}, {}};
        entry.buildRecord = [build = std::move(build)]() mutable -> std::shared_ptr<const void> {
            return std::make_shared<const T>(build());
        };
        Add(std::move(path), std::move(entry));
    }
    void AddText(std::string path, std::string text) {
        AddAsset(std::move(path), [text = std::move(text)] { return TextAsset(text); });
    }
    bool Contains(std::string_view path) const { return m_entries.find(path) != m_entries.end(); }

    // --- Loading ---------------------------------------------------------------------------
    // The asset at the path seen as T; nullptr when nothing is there, when the asset is of
    // another type (a record of another type, a template without a T on its root, a record
    // asked for as a template or the other way round), or when its builder failed (logged).
    template <class T> ResourcePtr<T> Load(std::string_view path) {
        Entry* entry = Build(path);
        return entry ? View<T>(*entry) : nullptr;
    }
    // The same, except that an asset of another type raises InvalidCastError. Missing is nullptr.
    template <class T> ResourcePtr<T> LoadAs(std::string_view path) {
        Entry* entry = Build(path);
        if (!entry)
            return nullptr;
        ResourcePtr<T> seen = View<T>(*entry);
        if (!seen)
            throw InvalidCastError("Specified cast is not valid: the asset at \"" + std::string(path) +
                                   "\" is " + entry->typeName + ", not " + std::string(FullTypeName<T>()));
        return seen;
    }

    // --- Unloading -------------------------------------------------------------------------
    // Drops the cached record at the path; holders keep their copy, which IsLoaded then reports
    // as unloaded, and the next load builds a new one. Templates stay.
    void UnloadAsset(std::string_view path);
    // True while the record is the one cached (loaded and not unloaded since).
    template <class T> bool IsLoaded(const std::shared_ptr<const T>& record) const {
        return record && IsCached(static_cast<const void*>(record.get()));
    }
    // Drops every cached record that nobody outside holds (the asset-unload operation's work).
    void ReleaseUnused();

private:
    struct Entry {
        std::type_index type;
        std::string typeName;
        std::function<std::shared_ptr<const void>()> buildRecord;
        TemplateBuilder buildTemplate;
        std::shared_ptr<const void> record;
        std::unique_ptr<GameObject> templateObject;
    };

    void Add(std::string path, Entry entry);
    // The entry with its asset built, or nullptr when the path is unknown or the build failed.
    Entry* Build(std::string_view path);
    bool IsCached(const void* record) const;

    template <class T> static ResourcePtr<T> View(const Entry& entry) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return entry.templateObject.get();
        } else if constexpr (kIsTemplateView<T>) {
            return entry.templateObject ? entry.templateObject->GetComponent<T>() : nullptr;
        } else {
            if (!entry.record || entry.type != typeid(T))
                return nullptr;
            return std::static_pointer_cast<const T>(entry.record);
        }
    }

    Engine& m_engine;
    std::map<std::string, Entry, std::less<>> m_entries;
};

} // namespace engine
