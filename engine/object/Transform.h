#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its parent. Every object
// has exactly one, as its first component, and it cannot be removed. World values come from the
// parent chain and are kept (matrix, rotation, scale) until this transform or an ancestor changes:
// every setter and every reparenting drops them for the subtree. Euler angles are in degrees,
// applied Z, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {

class Transform;

// Told when a watched transform's world placement changes (the kept world values are dropped),
// so that a system keeping something computed from it need not check it every frame.
class TransformWatcher {
public:
    virtual void OnWorldChanged(const Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public ComponentOf<Transform> {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    Transform* parent() const { return m_up.transform; }
    // Reparents, keeping the world position, rotation and scale when worldPositionStays is true,
    // else the local ones. nullptr makes the object a root of its current scene. Activity hooks
    // run when the move changes whether the object is active in the hierarchy.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;

    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position) {
        m_localPosition = position;
        MarkWorldChanged();
        if (!m_layout.moved)
            MarkLayoutMoved();
    }
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation) {
        m_localRotation = glm::normalize(rotation);
        MarkWorldChanged();
    }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale) {
        m_localScale = scale;
        MarkWorldChanged();
    }
    Vector3 localEulerAngles() const { return ToEuler(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(FromEuler(degrees)); }
    Vector3 lossyScale() const { return World().scale; }

    Vector3 forward() const { return rotation() * Vector3Forward; }
    Vector3 right() const { return rotation() * Vector3Right; }
    Vector3 up() const { return rotation() * Vector3Up; }

    const glm::mat4& localToWorldMatrix() const { return World().matrix; }
    // Drops the kept world matrix of this transform and its descendants. The setters call it;
    // the engine calls it when it moves the object to another parent.
    void MarkWorldChanged();
    // Changes whenever the kept world values are dropped: a reader that computed something from
    // the world placement while this number was n may keep it as long as it still reads n.
    std::uint32_t worldStamp() const { return m_worldStamp; }
    // One watcher per transform (the engine's physics world); it must outlive the watch or end it
    // with nullptr. A copy of the transform is not watched.
    void SetWatcher(TransformWatcher* watcher) { m_watcher.watcher = watcher; }
    TransformWatcher* watcher() const { return m_watcher.watcher; }
    // A number the watcher keeps with the watch (where it files this transform), so that a change
    // notice finds its record without a search. Starts at 0; a copy starts at 0 again.
    std::uint32_t watchKey() const { return m_watcher.key; }
    void SetWatchKey(std::uint32_t key) const { m_watcher.key = key; }
    // Marks for a layout pass that keeps what it computed from local positions (the UI's
    // placement): "moved" when the local position was set or the transform changed parent (or
    // became active) since the pass last cleared it, "moved below" when a transform under it did.
    // A new transform, and a copy, starts moved. Marking a transform marks every transform above
    // it as moved below, up to the first one marked already; so a pass that clears the marks from
    // the top down (leaving those of subtrees it skipped, which are marked again from above when
    // they are linked or shown) finds every move by following the marks.
    bool layoutMoved() const { return m_layout.moved; }
    bool layoutMovedBelow() const { return m_layout.movedBelow; }
    void MarkLayoutMoved();
    void ClearLayoutMarks() const { m_layout.moved = m_layout.movedBelow = false; }
    // Where the link up, the local values, the flags, the watcher and the kept world values lie:
    // what a setter, the walk that drops kept values and the computing of world values read and
    // write. For walks over many transforms that ask for them ahead of time.
    const void* PlacementBytes() const { return &m_up; }
    std::size_t PlacementByteCount() const {
        return static_cast<std::size_t>(reinterpret_cast<const char*>(&m_world + 1) -
                                        reinterpret_cast<const char*>(&m_up));
    }
    // What dropping the kept values walks below this transform (its object's list of children,
    // the children's objects, their transforms), asked for ahead of time by a walk that will
    // change this transform soon, in the steps 0 to kChildLinkSteps - 1, each a little later than
    // the one before (it reads what the one before fetched). Nothing when the walk would stop here.
    static constexpr int kChildLinkSteps = 4;
    void PrefetchChildLinks(int step) const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

    // Moves in world space.
    void Translate(const Vector3& offset) { SetPosition(position() + offset); }
    // Turns by Euler degrees about the local axes.
    void Rotate(const Vector3& degrees) { SetLocalRotation(m_localRotation * FromEuler(degrees)); }
    // Turns so that forward points at the target, with up as close to worldUp as it can be.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3Up);

    static Quaternion FromEuler(const Vector3& degrees);
    // Angles in [0, 360).
    static Vector3 ToEuler(const Quaternion& rotation);

private:
    friend class GameObject;

    // Which kept values are up to date: the world matrix, rotation and scale, and the inverse of
    // the world matrix; and whether a child may have world values of its own (set when a child
    // computes them), so that dropping them visits no child that has none. A copy (a new object)
    // starts without any.
    // Invariants: when a transform has no world values, none of its descendants has any either;
    // when a child has world values, its parent's children flag is set.
    struct Kept {
        bool world = false;
        bool inverse = false;
        bool children = false;
        Kept() = default;
        Kept(const Kept&) {}
        Kept& operator=(const Kept&) {
            world = inverse = children = false;
            return *this;
        }
    };
    struct WorldCache {
        glm::mat4 matrix{1.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
    };
    // The parent object's transform, kept by the object whenever it changes parent, so that the
    // walks up the chain read transforms only. A copy starts unlinked; its object links it.
    struct Up {
        Transform* transform = nullptr;
        Up() = default;
        Up(const Up&) {}
        Up& operator=(const Up&) {
            transform = nullptr;
            return *this;
        }
    };
    struct LayoutMarks {
        bool moved = true;
        bool movedBelow = false;
        LayoutMarks() = default;
        LayoutMarks(const LayoutMarks&) {}
        LayoutMarks& operator=(const LayoutMarks&) {
            moved = true;
            movedBelow = false;
            return *this;
        }
    };
    struct Watch {
        TransformWatcher* watcher = nullptr;
        std::uint32_t key = 0;
        Watch() = default;
        Watch(const Watch&) {}
        Watch& operator=(const Watch&) {
            watcher = nullptr;
            key = 0;
            return *this;
        }
    };

    // The kept world values, computed first when they were dropped.
    const WorldCache& World() const { return m_kept.world ? m_world : ComputeWorld(); }
    const WorldCache& ComputeWorld() const;

    // Laid out by use: what the walks up the chain read (the link up, the local values), then
    // what the walk down that drops kept values reads (the flags, the stamp, the watcher), so
    // that it stays within the first lines of the transform; then the kept values, the inverse
    // last (few transforms ever need it).
    Up m_up;
    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f};
    mutable Kept m_kept;
    mutable LayoutMarks m_layout;
    std::uint32_t m_worldStamp = 0;
    mutable Watch m_watcher;
    mutable WorldCache m_world;
    // The inverse of the kept world matrix, made when first asked for after the world matrix was
    // computed (children placed by world position ask for their parent's each time they move).
    mutable glm::mat4 m_inverse{1.0f};
};

} // namespace engine
