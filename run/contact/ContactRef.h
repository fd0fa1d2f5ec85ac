#pragma once
// ContactRef<I>: a contact interface (IMoneyCarrier, IMoneyAttractor...) kept across frames. It
// holds the interface together with a handle of the component that implements it, so it reads as
// absent once that component or its object is destroyed. Main thread only.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace run {

template <class I> class ContactRef {
public:
    ContactRef() = default;
    // Contact interfaces are implemented by components; anything else reads as absent.
    explicit ContactRef(I* contact)
        : m_contact(contact), m_owner(dynamic_cast<engine::Component*>(contact)) {}

    // The interface, or nullptr once its component is gone (or when none was given).
    I* Get() const { return m_owner ? m_contact : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // True when both name the same implementer.
    bool SameAs(const I* other) const { return m_contact == other; }

    // The interface on the object itself (not its parents or children), as a ContactRef.
    static ContactRef On(const engine::GameObject& object) { return ContactRef(object.GetComponent<I>()); }

private:
    I* m_contact = nullptr;
    engine::Handle<engine::Component> m_owner;
};

} // namespace run
