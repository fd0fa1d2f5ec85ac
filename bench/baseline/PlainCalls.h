#pragma once
// The baselines the benchmarks compare with: plain virtual calls the compiler cannot remove.
// The objects are made in another translation unit and their overrides are defined there, so
// a call site sees only the base class and makes a real indirect call per object.

#include <cstddef>
#include <memory>
#include <vector>

namespace bench::baseline {

// One unit of per-object work behind a virtual call (a counter step in the implementation).
class Updatable {
public:
    virtual ~Updatable();
    virtual void Update() = 0;
    // What the calls have done so far, so that the caller can keep the work alive.
    virtual float Value() const = 0;
};

// `count` separately allocated objects, as components and listeners are.
std::vector<std::unique_ptr<Updatable>> MakeUpdatables(std::size_t count);

// The same call with an argument, as an event listener takes one.
class Receiver {
public:
    virtual ~Receiver();
    virtual void Receive(const void* event) = 0;
    virtual int Count() const = 0;
};

std::vector<std::unique_ptr<Receiver>> MakeReceivers(std::size_t count);

} // namespace bench::baseline
