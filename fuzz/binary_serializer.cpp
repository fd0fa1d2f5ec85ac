// The binary serializer: any bytes either read as the record or raise BinaryFormatError (quoting
// nothing of the bytes), through the text-asset path the game's assets use. A record read is
// written and read back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/serialization/BinarySerializer.h"
#include "fuzz/FuzzRecord.h"
#include "fuzz/FuzzSupport.h"

using Selvane::BinaryFormatError;
using Selvane::BinarySerializer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    fuzz::BinaryRecord record;
    try {
        const engine::TextAsset asset{std::string(fuzz::Text(data, size))};
        record = *BinarySerializer::Deserialize<fuzz::BinaryRecord>(asset).Data;
    } catch (const BinaryFormatError& error) {
        fuzz::CheckQuotesNothing(error.what(), fuzz::Text(data, size));
        return 0;
    }
    const auto bytes = BinarySerializer::ToBytes(record);
    const auto again = BinarySerializer::FromBytes<fuzz::BinaryRecord>(bytes);
    fuzz::Check(BinarySerializer::ToBytes(again) == bytes, "a record written reads back the same");
    return 0;
}
