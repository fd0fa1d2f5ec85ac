#pragma once
// The base of everything the engine can destroy: game objects and components.
// Each object owns a small shared life record; handles keep that record, so they read as
// absent as soon as the object is destroyed, even while its memory waits for the frame's end.
// Objects are created and destroyed on the main thread only.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "engine/object/ObjectHeap.h"

namespace engine {

class Object;

struct ObjectLife {
    Object* object = nullptr;
    bool alive = true;
};

class Object {
public:
    Object() : m_life(std::allocate_shared<ObjectLife>(object_heap::Allocator<ObjectLife>{}, ObjectLife{this, true})) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { m_life->alive = false; }

    // Objects live in the object heap, side by side in the order they are made.
    static void* operator new(std::size_t size) { return object_heap::Allocate(size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, std::size_t size) noexcept { object_heap::Free(memory, size); }
    static void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(memory, alignment);
    }

    // Read from the object itself on hot paths; handles read the shared record.
    bool IsAlive() const { return m_alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return m_life; }

protected:
    void MarkDestroyed() {
        m_alive = false;
        m_life->alive = false;
    }

private:
    friend class Engine;
    std::shared_ptr<ObjectLife> m_life;
    // Last, so that a derived class may place its small fields right after it (see Component).
    bool m_alive = true;
};

// A list owning objects (an object's components and children, a scene's roots), kept in the
// object heap with them.
template <class T> using OwnedList = std::vector<std::unique_ptr<T>, object_heap::Allocator<std::unique_ptr<T>>>;

// True when the object exists and has not been destroyed.
inline bool IsAlive(const Object* object) {
    return object && object->IsAlive();
}

} // namespace engine
