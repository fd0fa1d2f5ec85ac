// Reading JSON text into the engine's tree against RapidJSON's order-keeping DOM (the default
// parse into a rapidjson::Document) of the same text, each building and dropping its tree: an
// object of 80,000 members (about 870 KB, the size of a large reply or preferences file), every
// content file of the game, and the backend stand-in's replies of a playing session. Also the
// preferences store loading a file of 80,000 entries against the JSON library's own parse of the
// file's text into its key-sorting tree.

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "backend/GameRules.h"
#include "backend/PlayerState.h"
#include "content/ContentData.h"
#include "engine/json/JsonUtility.h"
#include "engine/storage/File.h"
#include "engine/storage/PreferencesStore.h"
#include "net/BackendModels.h"

namespace {

constexpr int kMembers = 80000;

std::vector<std::string> WideObject() {
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i) {
        text.append(i == 0 ? "\"k" : ",\"k")
            .append(std::to_string(i))
            .append("\":")
            .append(std::to_string(i));
    }
    text.push_back('}');
    return {text};
}

// Every JSON file of the game's content, as read at start-up.
std::vector<std::string> ContentFiles() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content::DataFolder())) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> texts;
    for (const auto& path : paths) {
        texts.push_back(engine::File::ReadAllText(path));
    }
    return texts;
}

// The replies of a session with the backend stand-in, as its rules write them: the sign-in, the
// statistics, a run attempt, an energy refill, the chests granted, one started, one opened.
std::vector<std::string> BackendReplies() {
    namespace Rules = backend::Rules;
    using engine::JsonUtility::ToJson;
    const std::int64_t now = 1710075600;
    backend::PlayerState state =
        Rules::NewPlayer("bench-player-0123456789", "0f8c2d4e-5a6b-4c7d-8e9f-a0b1c2d3e4f5");
    std::vector<std::string> replies;
    net::SecureAuthUserResponse signIn;
    signIn.api_token = "api-2f9b4c6d8e0a1b3c5d7e9f0a2b4c6d8e";
    signIn.jwt_token = "jwt-4e6f8a0b2c4d6e8f0a2b4c6d8e0f2a4b6c8d0e2";
    signIn.server_time = static_cast<std::int32_t>(now);
    replies.push_back(ToJson(signIn));
    std::vector<net::ChestResponse> chests;
    for (const char* type : {"bronze", "silver", "gold"}) {
        backend::StoredChest granted;
        Rules::GrantChest(state, type, now, granted);
        state.chests.push_back(granted);
        replies.push_back(ToJson(net::SecureGetJarResponse{Rules::ToChestResponse(granted, now)}));
    }
    Rules::RunAttempt(state, now);
    Rules::RunAttempt(state, now + 30);
    replies.push_back(ToJson(Rules::RunAttemptReply(state, (now + 30) * 1000)));
    replies.push_back(ToJson(Rules::RefillReply(state, (now + 60) * 1000)));
    backend::StoredChest started;
    net::SecureChestRequest first;
    first.id = state.chests.front().id;
    first.jar_type = state.chests.front().type;
    Rules::StartOpen(state, first, now + 90, started);
    replies.push_back(ToJson(net::SecureStartOpenJarResponse{Rules::ToChestResponse(started, now + 90)}));
    net::SecureOpenJarResponse opened;
    Rules::Open(state, first, now + 24 * 60 * 60, opened.reward);
    replies.push_back(ToJson(opened));
    replies.push_back(ToJson(Rules::Stats(state, (now + 24 * 60 * 60) * 1000)));
    return replies;
}

// Reads each text with `parse` once per iteration.
template <typename Parse>
void ParseEach(benchmark::State& state, const std::vector<std::string>& texts, Parse parse) {
    std::int64_t bytes = 0;
    for (const std::string& text : texts) {
        bytes += static_cast<std::int64_t>(text.size());
    }
    for (auto _ : state) {
        for (const std::string& text : texts) {
            parse(text);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

void EngineParse(const std::string& text) {
    benchmark::DoNotOptimize(engine::JsonUtility::Parse(text));
}

void RapidJsonDom(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document.HasParseError());
}

// The texts, once, checked to be JSON to both readers.
template <std::vector<std::string> (*Make)()> const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> made = Make();
        for (const std::string& text : made) {
            rapidjson::Document document;
            document.Parse(text.data(), text.size());
            if (document.HasParseError()) {
                throw std::runtime_error("a benchmark text is not JSON to RapidJSON");
            }
            (void)engine::JsonUtility::Parse(text);
        }
        return made;
    }();
    return texts;
}

void BM_ParseWideObject(benchmark::State& state) {
    ParseEach(state, Texts<WideObject>(), EngineParse);
}
void BM_RapidJsonDomOfTheWideObject(benchmark::State& state) {
    ParseEach(state, Texts<WideObject>(), RapidJsonDom);
}
void BM_ParseContentFiles(benchmark::State& state) {
    ParseEach(state, Texts<ContentFiles>(), EngineParse);
}
void BM_RapidJsonDomOfTheContentFiles(benchmark::State& state) {
    ParseEach(state, Texts<ContentFiles>(), RapidJsonDom);
}
void BM_ParseBackendReplies(benchmark::State& state) {
    ParseEach(state, Texts<BackendReplies>(), EngineParse);
}
void BM_RapidJsonDomOfTheBackendReplies(benchmark::State& state) {
    ParseEach(state, Texts<BackendReplies>(), RapidJsonDom);
}

// A preferences file of kMembers integer entries in a private temporary folder.
class PreferencesFile {
public:
    PreferencesFile() : m_folder("json") {
        engine::PreferencesStore store(Path());
        for (int i = 0; i < kMembers; ++i) {
            std::string key = "k";
            key.append(std::to_string(i)); // (g++ 12 misreads "k" + text at -O3 as an overlapping copy)
            store.SetInt(key, i);
        }
        store.Save();
    }
    std::filesystem::path Path() const { return m_folder.Path() / "preferences.json"; }

private:
    BenchFolder m_folder;
};

void BM_LoadWidePreferences(benchmark::State& state) {
    const PreferencesFile file;
    for (auto _ : state) {
        engine::PreferencesStore store(file.Path());
        benchmark::DoNotOptimize(store.GetInt("k0"));
    }
}

// The store's load also builds its own entries: its baseline stays the JSON library's own (key
// sorting) parse of the file's text.
void BM_SortedTreeParseOfThePreferencesFile(benchmark::State& state) {
    const PreferencesFile file;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(engine::File::ReadAllText(file.Path())));
    }
}

BENCHMARK(BM_ParseWideObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJsonDomOfTheWideObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseContentFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RapidJsonDomOfTheContentFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseBackendReplies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RapidJsonDomOfTheBackendReplies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadWidePreferences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedTreeParseOfThePreferencesFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"BM_ParseWideObject", "BM_RapidJsonDomOfTheWideObject", "", 1.5},
         {"BM_ParseContentFiles", "BM_RapidJsonDomOfTheContentFiles", "", 1.5},
         {"BM_ParseBackendReplies", "BM_RapidJsonDomOfTheBackendReplies", "", 1.5},
         {"BM_LoadWidePreferences", "BM_SortedTreeParseOfThePreferencesFile", "", 2.0}});
}
