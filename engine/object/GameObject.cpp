/*
 * Builds and edits the nodes of the object tree. Ownership runs downward through the child and
 * root lists, while LinkParent sets only the upward pointers, so its caller must also put the node
 * into the new parent's list. scene() climbs to the root, and a null result marks a template.
 * Activity changes and component hooks are handed to the engine.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : m_engine(&engine), m_name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = this;
    // The list owns the Transform; this raw pointer survives regrowth because only the unique_ptr
    // moves.
    m_transform = transform.get();
    m_components.reserve(4); // the transform and a few more, without regrowing one by one
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::LinkParent(GameObject* parent) {
    m_parent = parent;
    m_transform->m_up.transform = parent ? parent->m_transform : nullptr;
    m_transform->MarkLayoutMoved();
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_scene;
}

void GameObject::SetActive(bool active) {
    if (!IsAlive() || m_activeSelf == active)
        return;
    m_activeSelf = active;
    if (active)
        m_transform->MarkLayoutMoved(); // what changed while it was hidden is looked at again
    m_engine->RefreshActivity(*this);
}

GameObject& GameObject::CreateChild(std::string name) {
    if (IsTemplate()) {
        // A template's child is linked here directly, without the engine, and so stays inactive in
        // the hierarchy.
        auto child = std::make_unique<GameObject>(*m_engine, std::move(name));
        child->LinkParent(this);
        GameObject& created = *child;
        m_children.push_back(std::move(child));
        return created;
    }
    return m_engine->CreateObject(std::move(name), this);
}

std::size_t GameObject::SiblingIndex() const {
    const auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    std::size_t current = SiblingIndex();
    // Clamped before the removal, so the index is the final position: with 4 siblings, moving 0 to
    // 9 gives 3, the end of the 3 left.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    m_engine->MarkListsDirty();
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    if (dynamic_cast<Transform*>(&added)) {
        Log::Error("A GameObject has exactly one Transform; " + m_name + " keeps its own.");
        m_engine->Bury(std::move(component));
        return *m_transform;
    }
    added.m_gameObject = this;
    m_components.push_back(std::move(component));
    // By now the component has its owner and is listed, so its hooks can reach both.
    if (m_activeInHierarchy)
        m_engine->AwakenComponent(added);
    return added;
}

} // namespace engine
