// Writes the seed inputs of every fuzz target, made by the game's own save code and taken from its
// content: fuzz_seeds <folder> fills <folder>/<target>/ (the folder is the caller's; nothing is
// written elsewhere). Kept small: a few typical inputs per target, from which the fuzzer mutates.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "content/ContentData.h"
#include "core/serialization/BinarySerializer.h"
#include "data/protection/ProtectionService.h"
#include "data/user/UserDataFileSerializer.h"
#include "engine/loop/Engine.h"
#include "engine/storage/File.h"
#include "engine/storage/PreferencesStore.h"
#include "fuzz/FuzzModels.h"
#include "fuzz/FuzzRecord.h"

namespace {

namespace fs = std::filesystem;

class Seeds {
public:
    Seeds(fs::path folder, const char* target) : m_folder(std::move(folder) / target) {
        fs::create_directories(m_folder);
    }
    void Add(std::string_view bytes) {
        engine::File::WriteAllText(m_folder / ("seed-" + std::to_string(++m_count)), bytes);
    }
    void Add(std::span<const std::uint8_t> bytes) {
        Add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // The selector byte of a target that picks its reader by the first byte, then the text.
    void Add(std::size_t selector, std::string_view text) {
        Add(std::string(1, static_cast<char>(selector)) + std::string(text));
    }

private:
    fs::path m_folder;
    int m_count = 0;
};

std::string ContentText(const char* relativePath) {
    return engine::File::ReadAllText(content::DataFolder() / relativePath);
}

void UserDataFiles(const fs::path& out) {
    using namespace DudirIvazidazi::PlayerData;
    Seeds seeds(out, "user_data_file");
    UserData empty;
    seeds.Add(UserDataFileSerializer::ToBytes(empty));
    UserData played;
    played.EnsureSections();
    played.TutorialPassed = true;
    played.MechanicPassCount = 7;
    played.SetGold(123456789);
    played.SetSeason_ID("season-3");
    played.SetPendingTRVK(2.5);
    played.SetSettings_soundOn(false);
    seeds.Add(UserDataFileSerializer::ToBytes(played));
    UserData old;
    old.SavedData.reset(); // a record stored before sections existed
    seeds.Add(UserDataFileSerializer::ToBytes(old));
}

void BinaryRecords(const fs::path& out) {
    Seeds seeds(out, "binary_serializer");
    seeds.Add(Selvane::BinarySerializer::ToBytes(fuzz::BinaryRecord{}));
    fuzz::BinaryRecord full;
    full.flag = true;
    full.level = -3;
    full.money = std::numeric_limits<std::int64_t>::max();
    full.speed = 0.1f;
    full.ratio = -1e300;
    full.title = "caf\xc3\xa9";
    full.grid = {{"a", ""}, {}, {"b"}};
    full.switches = {true, false};
    full.branch.leaf = {"leaf", {1, 2, 3}};
    full.branch.leaves = {{"x", {}}, {"y", {-1}}};
    seeds.Add(Selvane::BinarySerializer::ToBytes(full));
}

void PreferencesFiles(const fs::path& out, const fs::path& scratch) {
    Seeds seeds(out, "preferences");
    const fs::path file = scratch / "preferences.json";
    engine::PreferencesStore store(file);
    store.Save();
    seeds.Add(engine::File::ReadAllText(file));
    store.SetString("runner.profile", "{\"gems\":5}");
    store.SetInt("localEnergyVersion", 3);
    store.SetFloat("volume", 0.75f);
    store.SetFloat("broken", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("far", -std::numeric_limits<float>::infinity());
    store.Save();
    seeds.Add(engine::File::ReadAllText(file));
}

void ProfileKeys(const fs::path& out) {
    Seeds seeds(out, "profile_keys");
    // The settings file as the setup script writes it, and the two environment texts.
    seeds.Add(R"({"tokenKey": "0123456789abcdef", "keyForHash": 8841025306431474721})");
    seeds.Add(R"({"tokenKey": "short", "keyForHash": -1})");
    seeds.Add("0123456789abcdef\n-42");
}

void JsonTexts(const fs::path& out) {
    Seeds trees(out, "json");
    Seeds models(out, "json_models");
    const auto all = fuzz::JsonModels();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string sample = all[i].sample();
        trees.Add(sample);
        models.Add(i, sample);
        if (all[i].contentFile) {
            const std::string stored = ContentText(all[i].contentFile);
            trees.Add(stored);
            models.Add(i, stored);
        }
    }
}

void ContentData(const fs::path& out) {
    Seeds seeds(out, "content");
    for (const char* level : {"Levels/Full.json", "Levels/Short.json", "Levels/Walls.json"})
        seeds.Add(0, ContentText(level));
    seeds.Add(1, ContentText("Databases/Levels.json"));
}

void InvariantTexts(const fs::path& out) {
    Seeds seeds(out, "invariant_text");
    for (const char* text :
         {"123", " -2147483648 ", "+9223372036854775807", "1.5E-05", "0.1", "-0", "1E+15", "NaN", "-Infinity",
          "True", " false ", "1.2.3", "1..2", "2024/3/7 1:05 PM",
          "yyyy/MM/dd HH:mm:ss.fff\n2024/03/07 23:59:59.999", "M/d/yyyy h:mm:ss tt\n12/31/9999 11:59:59 PM"})
        seeds.Add(std::string_view(text));
}

void ProtectedTexts(const fs::path& out) {
    using Services::Protection::Utils::Extension;
    Seeds seeds(out, "protection");
    // Selector 2 picks the fuzz target's 16-character key.
    const std::string key = "fuzzing-key-16ch";
    seeds.Add(2, Extension::EncryptAES256CBC(fuzz::JsonModels()[0].sample(), key));
    seeds.Add(2, Extension::EncryptAES256CBC("", key));
    seeds.Add(0, "not base64 at all");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path scratch = fuzz::ScratchFolder();
    engine::Engine engine; // the user-data properties and the preferences read the running engine
    fuzz::QuietLog log;
    UserDataFiles(out);
    BinaryRecords(out);
    PreferencesFiles(out, scratch);
    ProfileKeys(out);
    JsonTexts(out);
    ContentData(out);
    InvariantTexts(out);
    ProtectedTexts(out);
    return 0;
}
