#pragma once
// Scene: a loaded set of root objects, which it owns. The engine keeps the loaded scenes in
// load order plus one scene for objects kept across loads. Building scenes from the registry
// and loading them asynchronously sit on top of this (see SceneManager).

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class GameObject;

class Scene final : public Object {
public:
    Scene(std::string name, std::int32_t buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
    ~Scene() override;

    const std::string& name() const { return m_name; }
    std::int32_t buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_loaded; }
    std::size_t RootCount() const { return m_roots.size(); }
    const OwnedList<GameObject>& Roots() const { return m_roots; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;

    std::string m_name;
    std::int32_t m_buildIndex;
    bool m_loaded = true;
    OwnedList<GameObject> m_roots;
};

} // namespace engine
