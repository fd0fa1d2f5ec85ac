#pragma once
// A fresh engine whose persistent-data folder is a new temporary folder (removed afterwards),
// platform settings pointing at a generated RSA key pair and a random secure-store key, and
// helpers to step frames until a request ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "platform/Platform.h"
#include "platform/async/Operation.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/PrivateFile.h"

namespace platform_testing {

struct KeyPair {
    std::string privatePem;
    std::string publicPem;
};

inline KeyPair GenerateRsaKeyPair() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    KeyPair pair;
    BIO* out = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long length = BIO_get_mem_data(out, &data);
    pair.privatePem.assign(data, static_cast<std::size_t>(length));
    BIO_free(out);
    out = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(out, key);
    length = BIO_get_mem_data(out, &data);
    pair.publicPem.assign(data, static_cast<std::size_t>(length));
    BIO_free(out);
    EVP_PKEY_free(key);
    return pair;
}

// One key pair per test program: generating RSA keys is slow.
inline const KeyPair& TestKeys() {
    static const KeyPair keys = GenerateRsaKeyPair();
    return keys;
}

class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        path = std::filesystem::temp_directory_path() /
               ("runner-platform-test-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }

    // A new engine on the same data folder, as after a restart of the process.
    void StartEngine() {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->System<engine::Application>().paths().SetPersistentDataPath(folder.path);
        platform::PlatformSettings settings;
        settings.projectId = "runner-test";
        settings.authSigningKeyFile = folder.path / "settings/auth_signing_key.pem";
        settings.secureStoreKey = platform::Crypto::Hex(SecureKey());
        settings.googleWebClientId = "test-web-client";
        if (!std::filesystem::exists(settings.authSigningKeyFile))
            platform::PrivateFile::Write(settings.authSigningKeyFile, TestKeys().privatePem);
        Platform().SetSettings(settings);
    }

    const platform::Crypto::Bytes& SecureKey() {
        if (m_secureKey.empty())
            m_secureKey = platform::Crypto::RandomBytes(32);
        return m_secureKey;
    }

    platform::Platform& Platform() { return engine->System<platform::Platform>(); }

    // A request run to its end (the result keeps the request alive).
    template <class T> struct Settled {
        platform::PendingPtr<T> pending;
        platform::OpStatus Status() const { return pending->Status(); }
        const std::optional<T>& Value() const { return pending->Value(); }
        const std::string& Error() const { return pending->Error(); }
    };

    template <class T> Settled<T> Settle(platform::PendingPtr<T> pending, std::uint32_t frames = 600) {
        engine->RunUntil([&] { return pending->IsDone(); }, frames);
        EXPECT_TRUE(pending->IsDone());
        return {std::move(pending)};
    }

    TempFolder folder;
    std::unique_ptr<engine::Engine> engine;

private:
    platform::Crypto::Bytes m_secureKey;
};

} // namespace platform_testing
