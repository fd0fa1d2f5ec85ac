// Round trips of the statistics request through the REST client to the backend stand-in over
// loopback HTTPS with client certificates and keep-alive (seal, send, the stand-in's session
// check and SQLite update, reply, open, install), against a bare cpp-httplib echo of the same
// sealed body on a kept-alive connection with the same TLS set-up.

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "Ratio.h"
#include "backend/BackendServer.h"
#include "backend/IdTokenSigner.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/ConnectionService.h"
#include "net/RestWebRequestHandler.h"
#include "support/SourceTree.h"

namespace {

// A temporary data folder with development files, removed at exit.
struct DevFolder {
    // The steps build on each other: the folder must exist before the script fills it, and the
    // settings are read last, once the files are in place.
    DevFolder() {
        std::random_device random;
        path = std::filesystem::temp_directory_path() / ("runner-bench-backend-" + std::to_string(random()));
        std::filesystem::create_directories(path);
        const std::string command =
            (testing_support::SourceTree() / "scripts" / "backend-dev-files").string() + " " + path.string() +
            " >/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("backend-dev-files failed");
        // This public key belongs to the signer kept in the same object, so tokens minted through
        // Folder().signer match the key in the data folder.
        signer.WritePublicKey(path / "settings" / "auth_signing_public.pem");
        settings = net::BackendSettings::Read(path);
    }
    ~DevFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
    backend::IdTokenSigner signer;
    net::BackendSettings settings;
};

// Made on the first call and then shared, so both benchmarks use the same certificates and the
// script runs once. The folder is removed when the static is destroyed at exit.
DevFolder& Folder() {
    static DevFolder folder;
    return folder;
}

std::string File(const char* name) {
    return (Folder().path / "settings" / name).string();
}

// The least profile the client can be built with: the calls that would change a profile do
// nothing, and the log list alone is real. It starts empty rather than null.
class NoProfileCertificate final : public net::IRestProfile {
public:
    bool EnableSSLPinning() const override { return true; }
    void HardReset() override {}
    void Load() override {}
    void ExternalVariant(const std::string&) override {}
    void NotifySynced(std::string_view) override {}
    void InvokeUpdateAllProperties(std::string_view, std::string_view) override {}
    std::string SimpleVariant() override { return "{}"; }
    std::shared_ptr<LogList> GetPlayerLogs() override { return logs; }
    void UpdatePlayerLogs(std::shared_ptr<LogList> list) override { logs = std::move(list); }
    void AddPlayerLog(const net::Log&) override {}
    void UpdatePlayerLog(const net::Log&) override {}
    std::shared_ptr<LogList> logs = std::make_shared<LogList>();
};

// Steps the engine until done() holds, which lets one thread wait for an asynchronous answer. Each
// step advances a fixed sixtieth of a second, while the ten-second limit is wall time. done() is
// tested first, so an answer already there costs no step.
template <class Done> void Pump(engine::Engine& engine, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("no answer from the backend");
        engine.Step(1.0 / 60.0);
    }
}

void BM_StatisticsRoundTrip(benchmark::State& state) {
    engine::LogCapture quiet;
    backend::BackendServerOptions options;
    options.dataFolder = Folder().path;
    options.settings = Folder().settings;
    options.protocol = net::BackendProtocol::Shared();
    backend::BackendServer server(options);
    server.Start();

    engine::Engine engine;
    net::RestWebRequestHandler::Options clientOptions;
    clientOptions.protocol = net::BackendProtocol::Shared();
    clientOptions.settings = Folder().settings;
    // The settings are a copy, so pointing them at the started server leaves the shared ones in
    // Folder() as they were.
    clientOptions.settings.baseUrl = server.BaseUrl();
    clientOptions.dataFolder = Folder().path;
    auto client = net::RestWebRequestHandler::Create(engine, clientOptions);
    client->Construct({nullptr, std::make_shared<NoProfileCertificate>(), nullptr, nullptr});

    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    backend::IdTokenSigner::Claims claims;
    claims.userId = "bench-user";
    // Issued ten seconds in the past, so that a small difference in reading the clock can't put
    // the token in the future; it runs out an hour from now, well after the benchmark.
    claims.issuedAt = now - 10;
    claims.expires = now + 3600;
    bool signedIn = false;
    client->SecureAuthUser(
        {"bench-user", Folder().signer.Mint(claims)},
        [&](const net::SecureAuthUserResponse& answer) {
            // Stored in the process-wide service because the answer is only a reference inside
            // this callback. The flag is set afterwards, so the wait ends with the answer in
            // place.
            net::ConnectionService::Instance().recentAuthResponse = answer;
            signedIn = true;
        },
        nullptr);
    // Signing in is finished before the loop and stays out of the timing. Only success sets the
    // flag, so without it the wait ends in Pump's exception.
    Pump(engine, [&] { return signedIn; });

    for (auto _ : state) {
        bool answered = false;
        // Either callback ends the wait. Both hold a reference to this round's own flag, which
        // lives until Pump has returned.
        client->SecureGetStats(
            {}, [&](const net::SecureGetStatsResponse&) { answered = true; },
            [&](const std::string&, std::int64_t) { answered = true; });
        Pump(engine, [&] { return answered; });
    }
    state.counters["round_trips_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    client.reset();
    server.Stop();
}
// Wall time is needed because much of a round trip is spent outside this thread, which its CPU
// time would miss. It also adds "/real_time" to the benchmark's name.
BENCHMARK(BM_StatisticsRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareHttplibEcho(benchmark::State& state) {
    // Giving the server a CA file makes it demand a client certificate, so the baseline pays for
    // the same mutual TLS.
    httplib::SSLServer server(File("backend_server.pem").c_str(), File("backend_server_key.pem").c_str(),
                              File("backend_ca.pem").c_str());
    server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.body, "text/plain");
    });
    // Set on both ends: otherwise small writes could be held back until an earlier one is
    // acknowledged, and that delay would hide the cost being measured.
    server.set_tcp_nodelay(true);
    // The system picks a free port, and binding here makes it known before the listening thread
    // starts.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    httplib::SSLClient client("127.0.0.1", port, File("backend_client.pem"), File("backend_client_key.pem"));
    client.set_ca_cert_path(File("backend_ca.pem").c_str());
    client.enable_server_certificate_verification(true);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    // Sealed once, outside the loop; the echo never opens it, so the baseline carries the sealed
    // bytes without any envelope work.
    const std::string body =
        net::SealRequest("{}", "bench-signing-key", "0123456789abcdefGHIJKLMNopqrstuv", "JWT");
    for (auto _ : state) {
        auto reply = client.Post("/echo", body, "text/plain");
        if (!reply)
            throw std::runtime_error("echo failed");
        benchmark::DoNotOptimize(reply->body.data());
    }
    state.counters["round_trips_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    client.stop();
    // Stopping the server makes listen_after_bind return, which the join waits for; a std::thread
    // destroyed while still joinable would end the program.
    server.stop();
    thread.join();
}
BENCHMARK(BM_BareHttplibEcho)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // The names must match the reported ones in full, with the suffix that UseRealTime adds.
    return bench::RunWithRatios(
        argc, argv, {{"BM_StatisticsRoundTrip/real_time", "BM_BareHttplibEcho/real_time", "", 4.0}});
}
