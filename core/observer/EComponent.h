#pragma once
// EComponent: an observable scene component (see Observable for the listener rules). Derive game
// components as engine::ComponentOf<Derived, EComponent>. Its listeners stay registered when the
// object is disabled; listeners remove themselves. A copy made by Instantiate has no listeners.

#include "core/observer/Observable.h"
#include "engine/object/Component.h"

namespace Selvane {

class EComponent : public engine::Component, public Observable {
public:
    EComponent() = default;

protected:
    EComponent(const EComponent& other) : engine::Component(other), Observable(other) {}
};

} // namespace Selvane
