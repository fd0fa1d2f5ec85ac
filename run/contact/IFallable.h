#pragma once
// IFallable: what a gap in the track calls on the leader. Implemented by a component on the
// object that owns the leader's collider; looked up on that object only. Main thread only.

namespace run {

class IFallable {
public:
    virtual ~IFallable() = default;

    // The body fell out of the track; every entry into a gap calls it again.
    virtual void OnFall() = 0;
};

} // namespace run
