// The preferences file: any bytes load as a store (a damaged file gives an empty one), and what a
// store saves loads back and saves to the same text.

#include <cstddef>
#include <cstdint>

#include "engine/storage/File.h"
#include "engine/storage/PreferencesStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    const auto file = fuzz::ScratchFolder() / "preferences.json";
    engine::File::WriteAllText(file, fuzz::Text(data, size));
    engine::PreferencesStore store(file);
    store.GetString("runner.profile");
    store.GetInt("localEnergy");
    store.GetFloat("volume");
    fuzz::Check(store.Save(), "a loaded store saves");
    const std::string saved = engine::File::ReadAllText(file);
    engine::PreferencesStore reloaded(file);
    fuzz::Check(reloaded.Save(), "a reloaded store saves");
    fuzz::Check(engine::File::ReadAllText(file) == saved, "a saved store loads back to the same entries");
    return 0;
}
