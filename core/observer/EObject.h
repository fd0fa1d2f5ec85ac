#pragma once
// EObject: an observable plain object (see Observable for the listener rules). Owned by whoever
// creates it; its listeners are not owned.

#include "core/observer/Observable.h"

namespace Selvane {

class EObject : public Observable {};

} // namespace Selvane
