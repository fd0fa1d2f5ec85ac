#pragma once
// The error raised when a text does not have the expected form: a number, date or boolean that
// does not parse, or a composite format with a bad brace or argument index.
// Plain value type; safe to throw across threads.

#include <stdexcept>

namespace engine {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
