#pragma once
// AudioClip: the identity and length of a sound asset (headless: no samples). A value; an empty
// name means "no clip", and two clips are the same clip when name and length match.

#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.0f; // seconds

    bool IsEmpty() const { return name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

} // namespace engine
