#pragma once
// Provider: the storage of the player's server-synced profile: the live record in memory and its
// stored copy. Profile forwards every storage operation to it one to one. A provider is a shared
// settings object that lives for the whole process; it is not owned by Profile. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/Boxed.h"

namespace Project::Internal::PlayerData {

class Provider {
public:
    virtual ~Provider() = default;

    // Makes the live record equal to the stored copy when one is stored and readable.
    virtual void Load() = 0;
    // Stamps the live record and stores it.
    virtual void Save() = 0;
    // Replaces the live record by a fresh one; nothing is stored.
    virtual void Dispose() = 0;
    // Replaces the live record by a fresh one and stores it without stamps.
    virtual void LocalReset() = 0;
    // Replaces the live record by a fresh one, then Save.
    virtual void HardReset() = 0;
    // Sets a member of the live record by name; nothing is stored.
    virtual void UpdatePropertyValue(std::string_view name, const engine::Boxed& value) = 0;
    // The named member's value, boxed in its own type; empty when no member has that name.
    virtual engine::Boxed GetPropertyValue(std::string_view name) = 0;
    // Takes a profile JSON text from outside when its check value is right.
    virtual void ExternalVariant(const engine::Boxed& value) = 0;
    // Publishes each property of the live record as the spot "<prefix>.<name>".
    virtual void InvokeUpdateAllProperties(std::string_view prefix, std::string_view placeInvoke) = 0;
    // The live record's JSON text (a std::string), not encrypted.
    virtual engine::Boxed SimpleVariant() = 0;
    // Keeps the one named value, replaces the rest by a fresh record, then Save.
    virtual void ResetProgressWithoutProperties(std::string_view name) = 0;
};

} // namespace Project::Internal::PlayerData
