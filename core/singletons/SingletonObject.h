#pragma once
// SingletonObject<T> and SingletonEObject<T>: plain singletons. The running engine constructs the
// one T with its parameterless constructor on first use of Instance and keeps it for its life; it
// is never replaced. Nothing stops code from making more T objects. Main thread only.

#include "core/observer/EObject.h"
#include "core/singletons/SingletonRegistry.h"

namespace Selvane {

template <class T> class SingletonObject {
public:
    static T& Instance() { return SingletonRegistry::Current().Object<T>(); }
};

template <class T> class SingletonEObject : public EObject {
public:
    static T& Instance() { return SingletonRegistry::Current().Object<T>(); }
};

} // namespace Selvane
