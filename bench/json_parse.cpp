// Parsing wide JSON objects: the engine's order-keeping parse of an object with 80,000 members
// (about 870 KB, the size of a large reply or preferences file) against the JSON library's own
// parse of the same text into its key-sorting tree, and the preferences store loading a file of
// 80,000 entries against that same library parse of the file's text.

#include <filesystem>
#include <random>
#include <string>

#include "Ratio.h"
#include "engine/json/JsonUtility.h"
#include "engine/storage/File.h"
#include "engine/storage/PreferencesStore.h"

namespace {

constexpr int kMembers = 80000;

std::string WideObject() {
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i) {
        text.append(i == 0 ? "\"k" : ",\"k")
            .append(std::to_string(i))
            .append("\":")
            .append(std::to_string(i));
    }
    text.push_back('}');
    return text;
}

// Parses the wide object with `parse` once per iteration.
template <typename Parse> void ParseWideObjectWith(benchmark::State& state, Parse parse) {
    const std::string text = WideObject();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ParseWideObject(benchmark::State& state) {
    ParseWideObjectWith(state, [](const std::string& text) { return engine::JsonUtility::Parse(text); });
}

void BM_SortedTreeParseOfTheSameText(benchmark::State& state) {
    ParseWideObjectWith(state, [](const std::string& text) { return nlohmann::json::parse(text); });
}

// A preferences file of kMembers integer entries in a private temporary folder.
class PreferencesFile {
public:
    PreferencesFile() {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("runner-bench-json-" + std::to_string(random()));
        engine::PreferencesStore store(m_folder / "preferences.json");
        for (int i = 0; i < kMembers; ++i) {
            std::string key = "k";
            key.append(std::to_string(i)); // (g++ 12 misreads "k" + text at -O3 as an overlapping copy)
            store.SetInt(key, i);
        }
        store.Save();
    }
    ~PreferencesFile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::filesystem::path Path() const { return m_folder / "preferences.json"; }

private:
    std::filesystem::path m_folder;
};

void BM_LoadWidePreferences(benchmark::State& state) {
    const PreferencesFile file;
    for (auto _ : state) {
        engine::PreferencesStore store(file.Path());
        benchmark::DoNotOptimize(store.GetInt("k0"));
    }
}

void BM_SortedTreeParseOfThePreferencesFile(benchmark::State& state) {
    const PreferencesFile file;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(engine::File::ReadAllText(file.Path())));
    }
}

BENCHMARK(BM_ParseWideObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedTreeParseOfTheSameText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWidePreferences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedTreeParseOfThePreferencesFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"BM_ParseWideObject", "BM_SortedTreeParseOfTheSameText", "", 1.5},
         {"BM_LoadWidePreferences", "BM_SortedTreeParseOfThePreferencesFile", "", 2.0}});
}
