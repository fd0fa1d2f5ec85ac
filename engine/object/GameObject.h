#pragma once
// GameObject: a named node of a scene. It owns its components (the Transform first) and its
// children. Its own active flag and the flags of its ancestors decide whether it is active in
// the hierarchy; a template (created outside any scene) is never active and gets no hooks.
// Main thread only. Keep Handle<GameObject> rather than pointers across frames.

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return *m_engine; }
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    std::int32_t layer() const { return m_layer; }
    void SetLayer(std::int32_t layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Runs the enable or disable hooks of the affected subtree before it returns.
    void SetActive(bool active);

    Transform& transform() const { return *m_transform; }
    GameObject* parent() const { return m_parent; }
    // The scene of the root of this object's hierarchy; nullptr for templates.
    Scene* scene() const;
    bool IsTemplate() const { return scene() == nullptr; }

    std::size_t ChildCount() const { return m_children.size(); }
    GameObject& GetChild(std::size_t index) const { return *m_children.at(index); }
    // A new child, appended last; active when this object is.
    GameObject& CreateChild(std::string name);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    // Adds a component. On an object active in the hierarchy its Awake and OnEnable run before
    // this returns; Start follows in the next frame's start pass.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    // The first component of type T (exact type, base or interface) on this object.
    template <class T> T* GetComponent() const {
        for (const auto& component : m_components)
            if (component->IsAlive())
                if (auto* typed = ComponentAs<T>(component.get()))
                    return typed;
        return nullptr;
    }
    template <class T> bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : m_components)
            if (component->IsAlive())
                if (auto* typed = ComponentAs<T>(component.get()))
                    found.push_back(typed);
        return found;
    }
    // This object, then its descendants in pre-order; inactive objects are skipped unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy && !IsTemplate())
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const auto& child : m_children)
            if (child->IsAlive())
                if (T* found = child->GetComponentInChildren<T>(includeInactive))
                    return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // The same into `found` (emptied first), so a caller can keep the list's storage.
    template <class T> void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        found.clear();
        CollectInChildren(found, includeInactive);
    }
    // This object, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* at = this; at; at = at->m_parent)
            if (T* found = at->GetComponent<T>())
                return found;
        return nullptr;
    }

    const OwnedList<Component>& Components() const { return m_components; }
    const OwnedList<GameObject>& Children() const { return m_children; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component);
    // Sets the parent, and the transform's link to the parent's transform with it.
    void LinkParent(GameObject* parent);
    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy && !IsTemplate())
            return;
        for (const auto& component : m_components)
            if (component->IsAlive())
                if (auto* typed = ComponentAs<T>(component.get()))
                    found.push_back(typed);
        for (const auto& child : m_children)
            if (child->IsAlive())
                child->CollectInChildren(found, includeInactive);
    }

    Engine* m_engine;
    std::string m_name;
    std::string m_tag = "Untagged";
    std::int32_t m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyQueued = false;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr; // set on roots only
    Transform* m_transform = nullptr;
    OwnedList<Component> m_components;
    OwnedList<GameObject> m_children;
};

} // namespace engine
