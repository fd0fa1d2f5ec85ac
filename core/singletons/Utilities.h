#pragma once
// Utilities::Each: calls action(element, index) for every element of a sequence in order; an
// error from the action stops the walk and reaches the caller. VersionProduct: the library's
// version texts, one instance created on first use (safe from any thread). Author: an
// authorship note for a class.

#include <cstdint>
#include <string>

namespace Selvane {

struct Utilities {
    template <class Sequence, class Action> static void Each(const Sequence& sequence, Action&& action) {
        std::int32_t index = 0;
        for (const auto& element : sequence)
            action(element, index++);
    }
};

class VersionProduct {
public:
    static const VersionProduct& Instance() {
        static const VersionProduct instance; // initialised once, thread-safe
        return instance;
    }
    const std::string& GetVersion() const { return m_version; }
    const std::string& Info() const { return m_info; }

private:
    VersionProduct() = default;
    std::string m_version = "1.0";
    std::string m_info = "Selvane utility library";
};

struct Author {
    explicit Author(std::string name) : Name(std::move(name)) {}
    std::string Name;
    double Version = 1.0;
};

} // namespace Selvane
