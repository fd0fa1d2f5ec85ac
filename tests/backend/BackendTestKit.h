#pragma once
// Test kit for the backend stand-in: a private temporary data folder holding development
// certificates and sign-in keys (written by scripts/backend-dev-files, the same script setup
// runs), an RSA key pair of the tests' own standing in for the hosted-auth signer (IdTokenSigner
// mints the RS256 ID tokens), and a BackendServer started in process on a free port with a clock the test
// sets. Everything is removed with the kit; nothing secret is committed.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "backend/BackendServer.h"
#include "backend/IdTokenSigner.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "net/BackendProtocol.h"
#include "net/Crypto.h"
#include "support/SourceTree.h"

namespace backend_test {

inline std::filesystem::path ProjectRoot() {
    return testing_support::SourceTree();
}

using TokenMinter = backend::IdTokenSigner;

// A temporary data folder with the development files and the auth public key.
class BackendFolder {
public:
    BackendFolder() {
        std::random_device random;
        m_folder =
            std::filesystem::temp_directory_path() / ("runner-backend-test-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
        const std::string command = (ProjectRoot() / "scripts" / "backend-dev-files").string() + " " +
                                    m_folder.string() + " >/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("backend-dev-files failed");
        minter.WritePublicKey(m_folder / "settings" / "auth_signing_public.pem");
        settings = net::BackendSettings::Read(m_folder);
    }
    ~BackendFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    BackendFolder(const BackendFolder&) = delete;
    BackendFolder& operator=(const BackendFolder&) = delete;

    const std::filesystem::path& Path() const { return m_folder; }
    std::filesystem::path File(const std::string& relative) const { return m_folder / relative; }

    TokenMinter minter;
    net::BackendSettings settings;

private:
    std::filesystem::path m_folder;
};

// The current test's name as a file name.
inline std::string TestFileName(const char* suffix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return "backend/" + name + suffix;
}

// The stand-in in process, with a clock the test moves (milliseconds since 1970).
class RunningBackend {
public:
    // database: the SQLite file under the folder, one per test so that tests sharing a folder
    // start from an empty store.
    RunningBackend(const BackendFolder& folder, std::string database,
                   std::int64_t startMs = 1'700'000'000'000)
        : m_folder(folder), m_database(std::move(database)),
          nowMs(std::make_shared<std::atomic<std::int64_t>>(startMs)) {
        std::filesystem::remove(m_folder.File(m_database));
        Restart();
    }

    // Stops the server and starts a new one on the same data (and, when it can, the same port).
    void Restart() {
        const int previous = server ? server->Port() : 0;
        server.reset();
        backend::BackendServerOptions options;
        options.dataFolder = m_folder.Path();
        options.settings = m_folder.settings;
        options.settings.port = previous;
        options.settings.database = m_database;
        options.protocol = net::BackendProtocol::Shared();
        options.nowMilliseconds = [clock = nowMs] { return clock->load(); };
        options.transport = transport;
        server = std::make_unique<backend::BackendServer>(std::move(options));
        server->Start();
    }

    std::int64_t NowSeconds() const { return nowMs->load() / 1000; }
    void Advance(std::int64_t seconds) { nowMs->fetch_add(seconds * 1000); }

    const BackendFolder& m_folder;
    std::string m_database;
    std::shared_ptr<std::atomic<std::int64_t>> nowMs;
    // The connections' deadlines and bounds of the next Restart.
    backend::HttpsLimits transport;
    std::unique_ptr<backend::BackendServer> server;
};

} // namespace backend_test
