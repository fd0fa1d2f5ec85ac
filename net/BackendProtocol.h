#pragma once
// The backend protocol's shared constants (endpoint paths, the token header, the JWT "typ", the
// substring removed from the API token, the database roots and substitutions, the journal
// separator), read from Settings/BackendProtocol.json of the streaming assets (shipped from
// net/data/) by the REST client and the backend stand-in alike, so both sides always agree. And the
// per-machine backend settings (address, the four sign-in keys, certificate files), read at run time from
// "<data>/settings/backend.json", which the setup script writes; never built in, never logged.
// Plain data; the shared instance is read once and then only read.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/json/JsonRecord.h"

namespace net {

struct BackendEndpoints {
    std::string authUser;
    std::string getStats;
    std::string setupWallet;
    std::string runAttempt;
    std::string energyRefill;
    std::string getJar;
    std::string getBonusJar;
    std::string startOpenJar;
    std::string openJar;
    std::string exchangeBerriesToOpenJar;
    // Answers a HEAD with 200 and no body: the game's connectivity check while a backend runs.
    std::string connectivityCheck;

    ENGINE_JSON_DECLARE_RECORD(BackendEndpoints)
};

struct BackendProtocol {
    std::string contentType;
    std::string tokenHeader;
    std::string jwtType;
    std::string apiTokenSubstring;
    BackendEndpoints endpoints;
    std::string profileRoot;
    std::string profileReplaceFrom;
    std::string profileReplaceTo;
    std::string logRoot;
    std::string logReplaceFrom;
    std::string logReplaceTo;
    std::string logSeparator = " ";
    std::string syncTag;
    std::string updateTag;

    ENGINE_JSON_DECLARE_RECORD(BackendProtocol)

    // The protocol file's place in the streaming assets.
    static constexpr const char* kProtocolFile = "Settings/BackendProtocol.json";

    // The file in the default streaming assets (engine::Paths::DefaultStreamingAssetsPath).
    static std::filesystem::path DefaultFile();
    // Reads and checks a protocol file; std::runtime_error naming what is wrong (every endpoint
    // starts with "/", the separator contains a space, the header name is a token).
    static BackendProtocol Read(const std::filesystem::path& file);
    // The default file, read on first use.
    static const BackendProtocol& Shared();

    // root "/" id, then every occurrence of from replaced by to.
    static std::string NodePath(const std::string& root, const std::string& id, const std::string& from,
                                const std::string& to);
    std::string ProfilePath(const std::string& userId) const;
    std::string LogPath(const std::string& userId) const;
};

// The backend settings of this machine. Paths are relative to the persistent-data folder unless
// absolute. The client reads baseUrl, the sign-in keys and its certificate files; the stand-in
// reads the same keys, its own certificate files, the auth public key and the project id.
struct BackendSettings {
    static constexpr const char* kSettingsFile = "settings/backend.json";

    // "https://127.0.0.1:<port>"; empty: the stand-in is started locally.
    std::string baseUrl;
    std::string host = "127.0.0.1";
    std::int32_t port = 0;
    // Sign-in request: signing and body key; sign-in reply: signing and body key.
    std::string authRequestJwtKey;
    std::string authRequestAesKey;
    std::string authReplyJwtKey;
    std::string authReplyAesKey;
    // The development authority that signs the server's and the clients' certificates.
    std::string caCertificate = "settings/backend_ca.pem";
    std::string clientCertificate = "settings/backend_client.pem";
    std::string clientKey = "settings/backend_client_key.pem";
    std::string serverCertificate = "settings/backend_server.pem";
    std::string serverKey = "settings/backend_server_key.pem";
    std::string authPublicKey = "settings/auth_signing_public.pem";
    std::string projectId = "runner-dev";
    // The stand-in's SQLite file.
    std::string database = "backend/backend.sqlite";
    // Lifetime of a session's tokens, seconds.
    std::int64_t sessionSeconds = 86400;
    // Requests one connection to the stand-in serves before it is closed (each new connection
    // costs a handshake), and how many connections it keeps open at once.
    std::int32_t keepAliveRequests = 1000;
    std::int32_t maxConnections = 1024;

    ENGINE_JSON_DECLARE_RECORD(BackendSettings)

    // Reads "<dataFolder>/settings/backend.json"; std::runtime_error when it is missing or a
    // sign-in key cannot key the envelope (the message names the field, never its value).
    static BackendSettings Read(const std::filesystem::path& dataFolder);
    // Checks the four sign-in keys; std::runtime_error naming the first unusable one.
    void CheckKeys() const;
    // A settings path made absolute against the data folder.
    static std::filesystem::path Resolve(const std::filesystem::path& dataFolder, const std::string& path);
};

} // namespace net
