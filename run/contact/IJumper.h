#pragma once
// IJumper: what a spring calls on the leader. Implemented by a component on the object that owns
// the leader's collider; looked up on that object only. Main thread only.

namespace run {

class IJumper {
public:
    virtual ~IJumper() = default;

    // Throws the body upward with this power (the spring's own value).
    virtual void Jump(float power) = 0;
};

} // namespace run
