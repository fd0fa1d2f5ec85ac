#pragma once
// DatabaseAsset: the common base of the stored game databases (levels, game parameters, effects,
// sounds, camera values). The engine's Resources owns the loaded records; DatabaseProvider hands
// them out as this base and callers convert them to the database they expect. Read-only.

namespace run {

class DatabaseAsset {
public:
    virtual ~DatabaseAsset() = default;

protected:
    DatabaseAsset() = default;
    DatabaseAsset(const DatabaseAsset&) = default;
    DatabaseAsset(DatabaseAsset&&) = default;
    DatabaseAsset& operator=(const DatabaseAsset&) = default;
    DatabaseAsset& operator=(DatabaseAsset&&) = default;
};

} // namespace run
