// The player data file: any bytes either read as a record or raise UserDataFormatError (quoting
// nothing of the file). A record read is repaired as the store does after loading, then written
// and read back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/user/UserDataFileSerializer.h"
#include "fuzz/FuzzSupport.h"

using DudirIvazidazi::PlayerData::UserDataFileSerializer;
using DudirIvazidazi::PlayerData::UserDataFormatError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    std::unique_ptr<DudirIvazidazi::PlayerData::UserData> record;
    try {
        record = UserDataFileSerializer::FromBytes(std::span(data, size));
    } catch (const UserDataFormatError& error) {
        fuzz::CheckQuotesNothing(error.what(), fuzz::Text(data, size));
        return 0;
    }
    record->RepairSections();
    const auto bytes = UserDataFileSerializer::ToBytes(*record);
    const auto again = UserDataFileSerializer::FromBytes(bytes);
    fuzz::Check(UserDataFileSerializer::ToBytes(*again) == bytes, "a record written reads back the same");
    return 0;
}
