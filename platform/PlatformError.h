#pragma once
// PlatformError: the error every stand-in raises for bad input, bad stored bytes or a missing
// setting. Its text names what was wrong and where, never a stored value or a secret.

#include <stdexcept>

namespace platform {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
