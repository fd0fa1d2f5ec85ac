#pragma once
// Pack: the argument bundle of events, responses and state entries. A value whose Parameters
// array is shared, not copied, when the pack is copied; the array may be absent. Element order
// and types are fixed by each use; read them by position with At<T> (exact type, or a cast error).

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Boxed.h"

namespace Selvane {

struct Pack {
    std::shared_ptr<std::vector<engine::Boxed>> Parameters;

    Pack() = default;
    explicit Pack(std::vector<engine::Boxed> parameters)
        : Parameters(std::make_shared<std::vector<engine::Boxed>>(std::move(parameters))) {}
    // Pack::Of(a, b, c): each argument boxed as its own type.
    template <class... Args> static Pack Of(Args&&... args) {
        std::vector<engine::Boxed> parameters;
        parameters.reserve(sizeof...(Args));
        (parameters.emplace_back(std::forward<Args>(args)), ...);
        return Pack(std::move(parameters));
    }

    bool HasParameters() const { return Parameters != nullptr; }
    std::size_t Count() const { return Parameters ? Parameters->size() : 0; }
    // The element at the position; std::out_of_range outside the array (or without one).
    const engine::Boxed& operator[](std::size_t index) const {
        if (!Parameters)
            throw std::out_of_range("Pack has no parameters");
        return Parameters->at(index);
    }
    template <class T> const T& At(std::size_t index) const { return engine::As<T>((*this)[index]); }
};

} // namespace Selvane
