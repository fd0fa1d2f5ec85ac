/*
 * Loads the backend protocol and the connection settings from JSON files and rejects unusable
 * values at load time, with an error naming the file or the field. Both records pass through
 * ReadRecord, then through their own checks, so a caller of either Read gets a checked record or
 * an exception. The protocol also builds the per-user profile and log paths.
 */
#include "net/BackendProtocol.h"

#include <stdexcept>

#include "engine/json/JsonUtility.h"
#include "engine/storage/File.h"
#include "engine/storage/Paths.h"
#include "net/SecureEnvelope.h"

namespace net {

namespace {

constexpr std::size_t MaxSettingsBytes = 64 * 1024;

// Reads a whole record or throws std::runtime_error; a missing, oversized or malformed file never
// yields a half-filled record.
template <class T> T ReadRecord(const std::filesystem::path& file) {
    if (!engine::File::Exists(file))
        throw std::runtime_error("backend settings file missing: " + file.string());
    // Tested before reading, so an oversized file is never loaded into memory. A file of exactly
    // 65536 bytes still passes.
    if (engine::File::Length(file) > MaxSettingsBytes)
        throw std::runtime_error("backend settings file too large: " + file.string());
    T record;
    try {
        // The bounded parse of this text is run only for the errors it throws; its result is
        // discarded and the record is filled by the second parse.
        const std::string text = engine::File::ReadAllText(file);
        (void)ParseBoundedJson(text, MaxSettingsBytes);
        record = engine::JsonUtility::FromJson<T>(text);
    } catch (const std::exception& error) {
        throw std::runtime_error("backend settings file unreadable: " + file.string() + ": " + error.what());
    }
    return record;
}

// Tests for an empty path first, because front() on an empty string is undefined.
void CheckPath(const std::string& path, const char* name) {
    if (path.empty() || path.front() != '/')
        throw std::runtime_error(std::string("backend protocol: endpoint ") + name + " must start with /");
}

} // namespace

std::filesystem::path BackendProtocol::DefaultFile() {
    return engine::Paths::DefaultStreamingAssetsPath() / kProtocolFile;
}

BackendProtocol BackendProtocol::Read(const std::filesystem::path& file) {
    BackendProtocol protocol = ReadRecord<BackendProtocol>(file);
    const BackendEndpoints& e = protocol.endpoints;
    CheckPath(e.authUser, "authUser");
    CheckPath(e.getStats, "getStats");
    CheckPath(e.setupWallet, "setupWallet");
    CheckPath(e.runAttempt, "runAttempt");
    CheckPath(e.energyRefill, "energyRefill");
    CheckPath(e.getJar, "getJar");
    CheckPath(e.getBonusJar, "getBonusJar");
    CheckPath(e.startOpenJar, "startOpenJar");
    CheckPath(e.openJar, "openJar");
    CheckPath(e.exchangeBerriesToOpenJar, "exchangeBerriesToOpenJar");
    CheckPath(e.connectivityCheck, "connectivityCheck");
    if (protocol.logSeparator.find(' ') == std::string::npos)
        throw std::runtime_error("backend protocol: the log separator must contain a space");
    // A blank, line break or colon would end or split the header line, so a name such as "Token:"
    // is refused here instead of spoiling each request.
    if (protocol.tokenHeader.empty() || protocol.tokenHeader.find_first_of(" \t\r\n:") != std::string::npos)
        throw std::runtime_error("backend protocol: the token header name is not a header name");
    if (protocol.jwtType.empty())
        throw std::runtime_error("backend protocol: the JWT type is empty");
    return protocol;
}

// Reads the default file on the first call and keeps the result for the whole run, so later edits
// to the file go unseen. If that read throws, nothing is kept and the next call tries again.
const BackendProtocol& BackendProtocol::Shared() {
    static const BackendProtocol protocol = Read(DefaultFile());
    return protocol;
}

// Joins root and id, then replaces every occurrence of one text by another across the joined path,
// root included. With root "logs", id "a.b", from "." and to "_" the result is "logs/a_b".
std::string BackendProtocol::NodePath(const std::string& root, const std::string& id, const std::string& from,
                                      const std::string& to) {
    std::string path = root + "/" + id;
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty())
        return path;
    // The search resumes after the inserted text, so a replacement that contains the searched
    // text, such as "." to "..", is not expanded again.
    for (std::size_t at = path.find(from); at != std::string::npos; at = path.find(from, at + to.size()))
        path.replace(at, from.size(), to);
    return path;
}

std::string BackendProtocol::ProfilePath(const std::string& userId) const {
    return NodePath(profileRoot, userId, profileReplaceFrom, profileReplaceTo);
}

std::string BackendProtocol::LogPath(const std::string& userId) const {
    return NodePath(logRoot, userId, logReplaceFrom, logReplaceTo);
}

BackendSettings BackendSettings::Read(const std::filesystem::path& dataFolder) {
    BackendSettings settings = ReadRecord<BackendSettings>(dataFolder / kSettingsFile);
    settings.CheckKeys();
    return settings;
}

void BackendSettings::CheckKeys() const {
    // The order matters: the cipher test below picks the two AES keys by their positions, 1 and 3.
    const std::pair<const std::string*, const char*> keys[] = {{&authRequestJwtKey, "authRequestJwtKey"},
                                                               {&authRequestAesKey, "authRequestAesKey"},
                                                               {&authReplyJwtKey, "authReplyJwtKey"},
                                                               {&authReplyAesKey, "authReplyAesKey"}};
    // All four keys are checked for presence first, so an absent key is reported as missing and
    // not as a cipher failure.
    for (const auto& [key, name] : keys) {
        if (key->empty())
            throw std::runtime_error(std::string("backend settings: ") + name + " is missing");
    }
    // The body keys must key the cipher; sealing an empty text shows it without quoting them.
    for (const auto& [key, name] : {keys[1], keys[3]}) {
        // The trial result is discarded; only the exception counts, and it is rethrown with the
        // name of the setting.
        try {
            (void)AesBodyCipher::Encrypt(*key, "");
        } catch (const EnvelopeError& error) {
            throw std::runtime_error(std::string("backend settings: ") + name +
                                     " is unusable: " + error.what());
        }
    }
}

// Leaves an absolute path alone and places a relative one under the data folder, so the result
// does not depend on the working directory.
std::filesystem::path BackendSettings::Resolve(const std::filesystem::path& dataFolder,
                                               const std::string& path) {
    const std::filesystem::path given(path);
    return given.is_absolute() ? given : dataFolder / given;
}

ENGINE_JSON_DEFINE_RECORD(BackendEndpoints, authUser, getStats, setupWallet, runAttempt, energyRefill, getJar,
                          getBonusJar, startOpenJar, openJar, exchangeBerriesToOpenJar, connectivityCheck)
ENGINE_JSON_DEFINE_RECORD(BackendProtocol, contentType, tokenHeader, jwtType, apiTokenSubstring, endpoints,
                          profileRoot, profileReplaceFrom, profileReplaceTo, logRoot, logReplaceFrom,
                          logReplaceTo, logSeparator, syncTag, updateTag)
ENGINE_JSON_DEFINE_RECORD(BackendSettings, baseUrl, host, port, authRequestJwtKey, authRequestAesKey,
                          authReplyJwtKey, authReplyAesKey, caCertificate, clientCertificate, clientKey,
                          serverCertificate, serverKey, authPublicKey, projectId, database, sessionSeconds,
                          keepAliveRequests, maxConnections)

} // namespace net
