// Writes the seed inputs of every fuzz target, made by the game's own save code and taken from its
// content: fuzz_seeds <folder> fills <folder>/<target>/ (the folder is the caller's; nothing is
// written elsewhere). Kept small: a few typical inputs per target, from which the fuzzer mutates.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "backend/IdTokenSigner.h"
#include "content/ContentData.h"
#include "content/run/RunPaths.h"
#include "core/serialization/BinarySerializer.h"
#include "data/protection/ProtectionService.h"
#include "data/user/UserDataFileSerializer.h"
#include "engine/loop/Engine.h"
#include "engine/storage/File.h"
#include "engine/storage/PreferencesStore.h"
#include "fuzz/FuzzKeys.h"
#include "fuzz/FuzzModels.h"
#include "fuzz/FuzzRecord.h"
#include "net/SecureEnvelope.h"
#include "platform/auth/HostedAuth.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/securestore/SecureStore.h"

namespace {

namespace fs = std::filesystem;

// Gives one fuzz target its folder and numbers the files in it. The count starts afresh with each
// object, so a second Seeds for the same target would write over seed-1, seed-2 and so on; make
// one per target and add everything through it.
class Seeds {
public:
    Seeds(fs::path folder, const char* target) : m_folder(std::move(folder) / target) {
        fs::create_directories(m_folder);
    }
    // The other two overloads end here, so the numbering runs on without a gap whichever form a
    // seed comes in. The bytes are written with their length, so NUL bytes inside a seed survive.
    void Add(std::string_view bytes) {
        engine::File::WriteAllText(m_folder / ("seed-" + std::to_string(++m_count)), bytes);
    }
    // Serialized records arrive as byte vectors; they are viewed as characters without a copy,
    // which holds because the file is written before the call returns.
    void Add(std::span<const std::uint8_t> bytes) {
        Add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // The selector byte of a target that picks its reader by the first byte, then the text.
    void Add(std::size_t selector, std::string_view text) {
        // The string is built with a count of 1, so selector 0 becomes a real NUL byte in front of
        // the text. The cast keeps the low eight bits: a selector above 255 would wrap round.
        Add(std::string(1, static_cast<char>(selector)) + std::string(text));
    }

private:
    fs::path m_folder;
    int m_count = 0;
};

std::string ContentText(const char* relativePath) {
    return engine::File::ReadAllText(content::DataFolder() / relativePath);
}

// Stores three shapes of the same record: untouched, with values set through its properties, and
// with its sections taken away. ToBytes is the game's own writer, so a change of the format
// reaches the seeds at the next run.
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

// Writes a default record and one with its fields filled by awkward values: a negative level, the
// largest 64-bit integer, 0.1f, which binary cannot hold exactly, and -1e300, which is beyond the
// range of a float.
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
    // Rows of two, zero and one entries, with an empty text among them, so lengths of zero occur
    // at both levels of nesting.
    full.grid = {{"a", ""}, {}, {"b"}};
    full.switches = {true, false};
    full.branch.leaf = {"leaf", {1, 2, 3}};
    full.branch.leaves = {{"x", {}}, {"y", {-1}}};
    seeds.Add(Selvane::BinarySerializer::ToBytes(full));
}

// One scratch file serves both seeds: it is saved and read with nothing set here, then saved again
// with entries and read once more. Each read must follow its Save, or the seed would hold the
// earlier text.
void PreferencesFiles(const fs::path& out, const fs::path& scratch) {
    Seeds seeds(out, "preferences");
    const fs::path file = scratch / "preferences.json";
    engine::PreferencesStore store(file);
    store.Save();
    seeds.Add(engine::File::ReadAllText(file));
    store.SetString("runner.profile", "{\"gems\":5}");
    store.SetInt("localEnergyVersion", 3);
    store.SetFloat("volume", 0.75f);
    // JSON has no number for NaN or infinity. The seed keeps whatever the store writes for them,
    // and the preferences target then checks that this loads and saves to the same text again.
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
    // The target splits its input at the first line break, so this gives a sixteen-character token
    // key and the hash text "-42". The two seeds above have no break: there the whole input is the
    // token text and the hash text is empty.
    seeds.Add("0123456789abcdef\n-42");
}

// Every text goes to both targets, bare for json and behind the model's index for json_models, so
// seed-n of the two folders differs by that first byte. The index is the position in JsonModels():
// seeds written before the list is reordered carry the old positions.
void JsonTexts(const fs::path& out) {
    Seeds trees(out, "json");
    Seeds models(out, "json_models");
    const auto all = fuzz::JsonModels();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string sample = all[i].sample();
        trees.Add(sample);
        models.Add(i, sample);
        // A model with no content file has a null pointer here and gives its sample alone.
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
    // The scenario levels hold the track places and shuttle ends of the layout format.
    for (const char* level : content::runpaths::kScenarioLevels)
        seeds.Add(0, ContentText((std::string(level) + ".json").c_str()));
    // The level database goes under its own selector, 1, while the single levels above share
    // selector 0.
    seeds.Add(1, ContentText("Databases/Levels.json"));
}

void InvariantTexts(const fs::path& out) {
    Seeds seeds(out, "invariant_text");
    // Numbers at the edge of their type (the smallest 32-bit and the largest 64-bit integer,
    // negative zero), malformed ones such as "1..2", and dates. In the last two texts a line break
    // parts the format from the date written in it.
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
    // The target takes the first byte modulo its five keys, so 2 gives the third. If that list is
    // reordered, these texts are decrypted under another key than the one they were encrypted
    // with.
    seeds.Add(2, Extension::EncryptAES256CBC(fuzz::JsonModels()[0].sample(), key));
    seeds.Add(2, Extension::EncryptAES256CBC("", key));
    // The spaces are outside the base64 alphabet, so this text stands for input that fails before
    // there is anything to decrypt.
    seeds.Add(0, "not base64 at all");
}

void EnvelopeTexts(const fs::path& out) {
    Seeds seeds(out, "envelope");
    const std::string reply = fuzz::JsonModels()[0].sample();
    // Expires 60 seconds after the fixed time of the fuzz keys, so it is still valid when judged
    // at that time.
    const std::string claimed = "{\"exp\":" + std::to_string(fuzz::kNowSeconds + 60) + ",\"ok\":true}";
    // Each payload is stored at four stages: sealed as a request, signed, plain, and signed then
    // encrypted. With the key text at the end that makes nine seeds.
    for (const std::string& payload : {reply, claimed}) {
        const std::string token = net::SignJws(payload, fuzz::kEnvelopeSigningKey, "JWT");
        seeds.Add(0, net::SealRequest(payload, fuzz::kEnvelopeSigningKey, fuzz::kEnvelopeBodyKey, "JWT"));
        seeds.Add(1, token);
        seeds.Add(2, payload);
        seeds.Add(3, net::AesBodyCipher::Encrypt(fuzz::kEnvelopeBodyKey, token));
    }
    seeds.Add(4, fuzz::kEnvelopeBodyKey);
}

// The selectors follow the switch in the platform_files target: 0 the bounded reader, 1 the secure
// store, 2 the notifications, 3 the settings, 4 the sign-in state. Renumber both together.
void PlatformFiles(const fs::path& out, const fs::path& scratch) {
    Seeds seeds(out, "platform_files");
    seeds.Add(0, R"({"a":[1,{"b":null}],"c":"text"})");
    const fs::path folder = scratch / "platform";
    // Must be the key the target opens its store with, or the saved entries could not be read
    // there.
    platform::SecureStore store(folder, std::string(fuzz::kSecureStoreKey));
    store.Set("player.token", "caf\xc3\xa9");
    // An empty value differs from a missing one: the target puts a marker text in place of a
    // missing value and compares after a restart.
    store.Set("player.id", "");
    seeds.Add(1, engine::File::ReadAllText(folder / platform::SecureStore::kFileName));
    platform::LocalNotifications notifications(folder);
    platform::NotificationChannel channel;
    channel.id = "energy";
    channel.name = "Energy";
    channel.importance = 4;
    channel.enableVibration = true;
    channel.vibrationPattern = {0, 100, 50};
    notifications.RegisterChannel(channel);
    platform::LocalNotification notification;
    notification.title = "Full";
    notification.fireTimeTicks = 638400000000000000;
    notification.repeatIntervalSeconds = 3600;
    notification.intentData = "{\"screen\":\"shop\"}";
    // The first notification is marked delivered and the second is not, so the target's comparison
    // of status has two different histories to read back.
    notifications.MarkDelivered(notifications.Send(notification, channel.id));
    notifications.Send(notification, channel.id, 7);
    seeds.Add(2, engine::File::ReadAllText(folder / platform::LocalNotifications::kFileName));
    seeds.Add(3, R"({"projectId": "runner-dev", "authSigningKeyFile": "settings/auth_signing_key.pem",
 "secureStoreKey": "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
 "googleWebClientId": "client.apps", "emailAccount": "player@example.com", "emailPassword": "pw"})");
    seeds.Add(4,
              R"({"account": {"userId": "player-1", "email": "player@example.com", "displayName": "Player"},)"
              R"( "signedIn": true})");
}

void StateFiles(const fs::path& out, const fs::path& scratch) {
    Seeds seeds(out, "state_files");
    const fs::path folder = scratch / "state";
    {
        // The hosted-auth stand-in's own state, with a signed-in anonymous user.
        engine::Engine engine;
        // A fixed clock keeps the times in the state independent of when the seeds are made.
        platform::HostedAuth auth(
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)); }, folder,
            platform::PlatformSettings{});
        auto signedIn = auth.SignInAnonymouslyAsync();
        // The sign-in finishes while the engine runs, so the engine is driven until the operation
        // is done; the file is read after the block, once auth and engine are gone.
        engine.RunUntil([&] { return signedIn->IsDone(); }, 10);
    }
    seeds.Add(0, engine::File::ReadAllText(folder / platform::HostedAuth::kStateFile));
    seeds.Add(0, R"({"users": {"u1": {"anonymous": 1}}, "current": "u1"})");
    seeds.Add(1, "0123456789abcdef0123456789abcdef");
    // 15 characters, a NUL and 84 filler bytes make 100, the size of an SQLite file header. The
    // NUL is added as a string of its own because a literal converted to std::string ends at its
    // first NUL.
    seeds.Add(2, std::string("SQLite format 3") + std::string(1, '\0') + std::string(84, '\x01'));
}

void BackendSettingsFiles(const fs::path& out) {
    Seeds seeds(out, "backend_settings");
    seeds.Add(R"({"baseUrl": "https://127.0.0.1:8443", "host": "127.0.0.1", "port": 8443,)"
              R"( "authRequestJwtKey": "request-signing-key", "authRequestAesKey": "request-aes-key!",)"
              R"( "authReplyJwtKey": "reply-signing-key", "authReplyAesKey": "reply-aes-key-16",)"
              R"( "caCertificate": "settings/ca.pem", "sessionSeconds": 3600})");
}

void RemoteValues(const fs::path& out) {
    Seeds seeds(out, "remote_values");
    seeds.Add(engine::File::ReadAllText(content::DataFolder() / "Settings/RemoteConfigValues.json"));
    // One value of each kind the reader takes: a boolean, a whole number, a fraction and a text.
    seeds.Add(R"({"flag": true, "count": 3, "rate": 0.25, "name": "text"})");
}

void JsonRpcRequests(const fs::path& out) {
    Seeds seeds(out, "jsonrpc_request");
    seeds.Add(
        R"({"jsonrpc": "2.0", "id": 1, "method": "getTokenAccountBalance", "params": ["fuzz-account"]})");
    seeds.Add(
        R"({"jsonrpc": "2.0", "id": "a", "method": "getBalance", "params": [{"commitment": "final"}]})");
}

// The target tries each text alone and resolved against an https and an http address. "../up"
// against /api/v1/auth becomes /api/up, and the form starting with two slashes takes the scheme of
// the address it came from.
void RedirectLocations(const fs::path& out) {
    Seeds seeds(out, "redirect_location");
    for (const char* location :
         {"https://other.example.test:8443/next?x=1", "/relative/path", "../up", "http://plain.example.test/",
          "//host.example.test/p", "ftp://files.example.test/"})
        seeds.Add(location);
}

void DatabaseTexts(const fs::path& out) {
    Seeds seeds(out, "database");
    for (const char* path : {"", "users/uid-1/profile", "leaderboard/season-3/42", "a//b", "bad.key"})
        seeds.Add(0, path);
    seeds.Add(1, fuzz::JsonModels()[0].sample());
    seeds.Add(1, R"({"0":"a","1":{"x":[true,null,2.5]},"3":"d","name":"caf\u00e9"})");
    seeds.Add(1, "[1,[2,[3]],{}]");
    seeds.Add(1, "\"text\"");
}

void IdTokens(const fs::path& out) {
    Seeds seeds(out, "id_token");
    // Signed with a key of the seed writer's own, so the target's checks refuse their signature
    // but read their header and claims first.
    const backend::IdTokenSigner signer;
    backend::IdTokenSigner::Claims claims;
    claims.userId = "uid-1";
    // Issued ten seconds before the fixed time and expiring an hour after it, so the times alone
    // give no ground to refuse the token.
    claims.issuedAt = fuzz::kNowSeconds - 10;
    claims.expires = fuzz::kNowSeconds + 3600;
    seeds.Add(0, signer.Mint(claims));
    // The other claims are kept, so this token differs from the previous one by its algorithm.
    claims.alg = "none";
    seeds.Add(0, signer.Mint(claims));
    seeds.Add(0, "a.b.c");
    // Claims lines for the target to sign: user id, issuer, key id, algorithm, times.
    seeds.Add(1, "uid-1\n\n\n\n-\nlater");
    // The text ends in two line breaks, which leaves both times empty.
    seeds.Add(1, "uid-2\nhttps://auth.stand-in.local/other\nrunner-dev-1\nRS256\n\n");
    seeds.Add(1, "caf\xc3\xa9\n\nother-key\nHS256\nsoon\nlate");
}

void TokenBalanceReplies(const fs::path& out) {
    Seeds seeds(out, "token_balance");
    // The two forms of the balance agree: 1234500 with 6 decimals is 1.2345. Keep them in step
    // when changing either.
    seeds.Add(std::string_view(R"({"jsonrpc":"2.0","id":1,"result":{"context":{"slot":1},)"
                               R"("value":{"amount":"1234500","decimals":6,"uiAmountString":"1.2345"}}})"));
    seeds.Add(std::string_view(
        R"({"jsonrpc":"2.0","id":2,"error":{"code":-32602,"message":"could not find account"}})"));
    // Neither a result nor an error, the case between the two replies above.
    seeds.Add(std::string_view(R"({"jsonrpc":"2.0","id":3})"));
}

void WalletRecords(const fs::path& out) {
    Seeds seeds(out, "wallet_record");
    // A \x escape takes in every hex digit that follows. These stop after two digits because "{"
    // or "n" comes next; a text starting with a digit or a letter from a to f would need a split
    // literal.
    seeds.Add(std::string_view("\x04{\"user\":\"abcd\"}"));
    seeds.Add(std::string_view("\x03{\"abc\":true,\"x\":[\"y\",{\"z\":\"abc\"}]}"));
    seeds.Add(std::string_view("\x02null"));
    seeds.Add(std::string_view("9G7b2mdWpL9jG82ZE3kUrhF4PjBQVJytYdMz2JkcL5b"));
}

} // namespace

int main(int argc, char** argv) {
    // Without exactly one folder nothing is written and the exit code is 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    const fs::path out = argv[1];
    // Three of the writers below share this folder under names of their own (preferences.json,
    // platform, state), so they do not meet each other's files and their order is free.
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
    EnvelopeTexts(out);
    PlatformFiles(out, scratch);
    StateFiles(out, scratch);
    BackendSettingsFiles(out);
    RemoteValues(out);
    JsonRpcRequests(out);
    RedirectLocations(out);
    DatabaseTexts(out);
    IdTokens(out);
    TokenBalanceReplies(out);
    WalletRecords(out);
    return 0;
}
