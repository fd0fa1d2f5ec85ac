#pragma once
// The error kinds the core library raises, named after the situations the game code tells apart:
// an operation not valid in the current state, a missing argument, a missing reference, an
// operation that is not implemented or not supported. Plain exception types; any thread.

#include <stdexcept>

namespace core {

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ArgumentNullError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace core

namespace Selvane {
using core::ArgumentNullError;
using core::InvalidOperationError;
using core::NotImplementedError;
using core::NotSupportedError;
using core::NullReferenceError;
} // namespace Selvane
