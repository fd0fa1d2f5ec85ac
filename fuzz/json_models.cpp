// Every JSON record the game reads: the first byte picks the record, the rest is read as it. Bad
// text raises JsonError; a record read writes and reads back to the same text.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzModels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz::QuietLog log;
    const auto models = fuzz::JsonModels();
    const fuzz::JsonModel& model = models[data[0] % models.size()];
    try {
        model.roundTrip(fuzz::Text(data + 1, size - 1));
    } catch (const engine::JsonError&) {
    }
    return 0;
}
