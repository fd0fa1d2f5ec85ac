// The player data file: any bytes either read as a record or raise UserDataFormatError (quoting
// nothing of the file). Each input is read twice: as it is, and with its last four bytes set to
// the check value of the rest, so that mutated records get past the check and reach the parser.
// A record read is repaired as the store does after loading, then written and read back to the
// same bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "data/user/UserDataFileSerializer.h"
#include "fuzz/FuzzSupport.h"

namespace {

using DudirIvazidazi::PlayerData::UserDataFileSerializer;
using DudirIvazidazi::PlayerData::UserDataFormatError;

// CRC-32 with the zlib polynomial, bit by bit: short, and fast enough for fuzz inputs.
std::uint32_t CheckValue(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Read(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<DudirIvazidazi::PlayerData::UserData> record;
    try {
        record = UserDataFileSerializer::FromBytes(bytes);
    } catch (const UserDataFormatError& error) {
        fuzz::CheckQuotesNothing(error.what(), fuzz::Text(bytes.data(), bytes.size()));
        return;
    }
    record->RepairSections();
    const auto written = UserDataFileSerializer::ToBytes(*record);
    const auto again = UserDataFileSerializer::FromBytes(written);
    fuzz::Check(UserDataFileSerializer::ToBytes(*again) == written, "a record written reads back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    Read(std::span(data, size));
    if (size >= 4) {
        std::vector<std::uint8_t> checked(data, data + size);
        const std::uint32_t crc = CheckValue(std::span(data, size - 4));
        for (std::size_t i = 0; i < 4; ++i)
            checked[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        Read(checked);
    }
    return 0;
}
