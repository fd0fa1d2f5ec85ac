#pragma once
// UserDataFileSerializer: the player data file's own typed binary format. It reads and writes
// exactly the record's schema (four fields, the sections map, lists of bool, int32, int64,
// float, double and text) and never creates a type a file names. Layout, little-endian:
//   "UDRF" magic, u16 format version, u8 flags (bit 0: the record has a sections map),
//   bool TutorialPassed, i32 MechanicPassCount, bool ScenarioRandomizer,
//   i32 IndexOfCurrectMechanicPlayed, u32 section count, then per section: i32 key, u32 element
//   count, elements as u8 tag + value (texts as u32 byte length + UTF-8), and last a u32 CRC-32
//   of every byte before it. Every stored count is checked against the bytes left before
//   anything is reserved for it. Stateless; any thread for distinct files.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/serialization/BinarySerializer.h"
#include "data/user/UserData.h"

namespace engine {
class FileReplacer;
}

namespace DudirIvazidazi::PlayerData {

using Selvane::DeserializeResultType;

// A file that is not a player data file of this format, or is damaged or cut short.
class UserDataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DeserializeResult {
    DeserializeResultType Type = DeserializeResultType::FileNotFound;
    std::unique_ptr<UserData> Data; // set only for Success
};

class UserDataFileSerializer {
public:
    UserDataFileSerializer() = delete;

    static constexpr std::uint16_t kFormatVersion = 1;
    // A longer file is not read (it is no record of this game's): far above any real record.
    static constexpr std::uint64_t kMaxFileBytes = 16u << 20;

    // The CRC-32 a file ends with, of every byte before it.
    static std::uint32_t CheckValue(std::span<const std::uint8_t> bytes);

    static std::vector<std::uint8_t> ToBytes(const UserData& record);
    // UserDataFormatError for anything but a whole, intact record of this format.
    static std::unique_ptr<UserData> FromBytes(std::span<const std::uint8_t> bytes);

    // Replaces the file atomically; FileError when it cannot be written.
    static void SerializeToFile(const UserData& record, const std::filesystem::path& path);
    // The same through a replacer kept for the file (cheaper for repeated saves).
    static void SerializeToFile(const UserData& record, engine::FileReplacer& file);
    // FileNotFound when there is no file, FileEmpty for an empty one; otherwise the record, or
    // UserDataFormatError (or FileError when the file cannot be read or is longer than
    // kMaxFileBytes).
    static DeserializeResult DeserializeFromFile(const std::filesystem::path& path);
};

} // namespace DudirIvazidazi::PlayerData
