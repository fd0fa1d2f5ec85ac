#pragma once
// PlatformSettings: the run-time settings of the stand-ins, never built into the program:
// the hosted project's id, the file of the key that signs the hosted ID tokens, the key of the
// secure store, the provider credentials, the client keys of the advert and analytics SDKs and
// the address the game's connectivity check asks. Read from "<data folder>/settings/platform.json",
// which the setup script writes for development (mode 0600); a missing file or member keeps the
// default (no key: the features that need one raise PlatformError when used). The values are
// never logged. Plain data.

#include <filesystem>
#include <string>

namespace platform {

struct PlatformSettings {
    static constexpr const char* kSettingsFile = "settings/platform.json";
    static constexpr const char* kDefaultProjectId = "runner-dev";
    static constexpr const char* kDefaultSigningKeyFile = "settings/auth_signing_key.pem";

    // The hosted project: the issuer and audience of the ID tokens.
    std::string projectId = kDefaultProjectId;
    // The PKCS#8 PEM private key (RSA 2048) that signs ID tokens; a relative path is taken
    // from the data folder.
    std::filesystem::path authSigningKeyFile = kDefaultSigningKeyFile;
    // 64 hexadecimal digits: the AES-256 key of the secure store; empty when not set.
    std::string secureStoreKey;
    // The web client id given to the Google sign-in stand-in.
    std::string googleWebClientId;
    // The account of the e-mail sign-in path.
    std::string emailAccount;
    std::string emailPassword;
    // The ad-mediation account's SDK key and the outside analytics SDK's configuration text.
    std::string adSdkKey;
    std::string analyticsBridgeKey;
    // The address the game's connectivity check asks with a HEAD request when no backend runs;
    // empty: the connectivity endpoint stand-in on loopback.
    std::string connectivityCheckUrl;

    // Reads the settings of a data folder; a damaged file raises PlatformError (naming the file).
    static PlatformSettings Read(const std::filesystem::path& dataFolder);
    // Parses the settings text (for tests); relative paths stay relative.
    static PlatformSettings Parse(const std::string& text);
};

} // namespace platform
