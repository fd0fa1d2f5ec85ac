// The stand-in's connection handling under load, beside a minimal mutual-TLS server built on
// cpp-httplib that answers a fixed reply: requests per second with 8 clients on kept-alive
// connections, the spread of one client's round trips, 256 clients at once (none may fail), and
// one client's round trips while 500 idle connections and 32 that send a byte a second (half
// during their handshake, half after it, in their request head) are open. Every client presents
// the development client certificate and checks the server's.

#include <httplib.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "backend/BackendServer.h"
#include "backend/IdTokenSigner.h"
#include "engine/log/Log.h"
#include "support/SourceTree.h"

namespace {

using Clock = std::chrono::steady_clock;

// A data folder with development files, shared by every benchmark of the program.
struct DevFolder {
    DevFolder() : folder("backend-transport") {
        const std::string command =
            (testing_support::SourceTree() / "scripts" / "backend-dev-files").string() + " " +
            folder.Path().string() + " >/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("backend-dev-files failed");
        signer.WritePublicKey(folder.Path() / "settings" / "auth_signing_public.pem");
        settings = net::BackendSettings::Read(folder.Path());
    }
    std::string File(const char* name) const { return (folder.Path() / "settings" / name).string(); }
    BenchFolder folder;
    backend::IdTokenSigner signer;
    net::BackendSettings settings;
};

DevFolder& Folder() {
    static DevFolder folder;
    return folder;
}

// The stand-in, or the minimal server, listening on loopback.
class Target {
public:
    virtual ~Target() = default;
    virtual int Port() const = 0;
    virtual const char* Path() const = 0;
};

class StandIn final : public Target {
public:
    StandIn() {
        backend::BackendServerOptions options;
        options.dataFolder = Folder().folder.Path();
        options.settings = Folder().settings;
        options.settings.database = "backend/transport.sqlite";
        options.protocol = net::BackendProtocol::Shared();
        m_server = std::make_unique<backend::BackendServer>(std::move(options));
        m_server->Start();
    }
    int Port() const override { return m_server->Port(); }
    const char* Path() const override { return "/v1/connectivity"; }

private:
    std::unique_ptr<backend::BackendServer> m_server;
};

// cpp-httplib with the same certificates and client-certificate check, kept-alive connections
// and a fixed reply.
class MinimalServer final : public Target {
public:
    MinimalServer()
        : m_server(Folder().File("backend_server.pem").c_str(),
                   Folder().File("backend_server_key.pem").c_str(), Folder().File("backend_ca.pem").c_str()) {
        m_server.Get("/fixed", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        m_server.set_tcp_nodelay(true);
        m_server.set_keep_alive_max_count(1000);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~MinimalServer() override {
        m_server.stop();
        m_thread.join();
    }
    int Port() const override { return m_port; }
    const char* Path() const override { return "/fixed"; }

private:
    httplib::SSLServer m_server;
    std::thread m_thread;
    int m_port = 0;
};

std::unique_ptr<httplib::SSLClient> NewClient(int port) {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port, Folder().File("backend_client.pem"),
                                                       Folder().File("backend_client_key.pem"));
    client->set_ca_cert_path(Folder().File("backend_ca.pem").c_str());
    client->enable_server_certificate_verification(true);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(30);
    client->set_read_timeout(30);
    return client;
}

struct LoadResult {
    std::size_t failed = 0;
    std::vector<double> latenciesMs;
};

// `clients` threads, each sending `requests` requests one after another on its own connection.
LoadResult RunLoad(const Target& target, int clients, int requests) {
    LoadResult result;
    std::mutex mutex;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            auto client = NewClient(target.Port());
            std::vector<double> latencies;
            std::size_t failed = 0;
            for (int i = 0; i < requests; ++i) {
                const auto start = Clock::now();
                auto reply = client->Get(target.Path());
                latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (!reply || reply->status != 200)
                    ++failed;
            }
            std::lock_guard lock(mutex);
            result.failed += failed;
            result.latenciesMs.insert(result.latenciesMs.end(), latencies.begin(), latencies.end());
        });
    }
    for (auto& thread : threads)
        thread.join();
    return result;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

template <class Server> void BM_Throughput8(benchmark::State& state) {
    engine::LogCapture quiet;
    Server server;
    constexpr int Clients = 8;
    constexpr int Requests = 200;
    std::size_t failed = 0;
    for (auto _ : state)
        failed += RunLoad(server, Clients, Requests).failed;
    state.counters["requests_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * Clients * Requests, benchmark::Counter::kIsRate);
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_Throughput8<StandIn>)->Name("BM_StandIn8Clients")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Throughput8<MinimalServer>)
    ->Name("BM_Minimal8Clients")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

template <class Server> void BM_OneClient(benchmark::State& state) {
    engine::LogCapture quiet;
    Server server;
    std::vector<double> latencies;
    for (auto _ : state) {
        auto result = RunLoad(server, 1, 500);
        latencies.insert(latencies.end(), result.latenciesMs.begin(), result.latenciesMs.end());
    }
    state.counters["p50_ms"] = Percentile(latencies, 0.5);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
    state.counters["p99_over_p50"] = Percentile(latencies, 0.99) / Percentile(latencies, 0.5);
}
BENCHMARK(BM_OneClient<StandIn>)->Name("BM_StandInOneClient")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneClient<MinimalServer>)
    ->Name("BM_MinimalOneClient")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

template <class Server> void BM_ManyClients(benchmark::State& state) {
    engine::LogCapture quiet;
    Server server;
    const auto clients = static_cast<int>(state.range(0));
    std::size_t failed = 0;
    for (auto _ : state)
        failed += RunLoad(server, clients, 20).failed;
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_ManyClients<StandIn>)
    ->Name("BM_StandInManyClients")
    ->Arg(64)
    ->Arg(256)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ManyClients<MinimalServer>)
    ->Name("BM_MinimalManyClients")
    ->Arg(64)
    ->Arg(256)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A TCP connection to loopback that sends nothing.
int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// Connections that hold the server without asking anything of it: idle ones, ones sending a TLS
// ClientHello a byte a second, and ones that finish their handshake and then send a request head
// a byte a second. All end with the object.
class SlowClients {
public:
    SlowClients(int port, int idle, int dripping) {
        for (int i = 0; i < idle; ++i)
            if (const int fd = Connect(port); fd >= 0)
                m_idle.push_back(fd);
        for (int i = 0; i < dripping; ++i)
            m_threads.emplace_back([this, port, i] { i % 2 == 0 ? DripHello(port) : DripHead(port); });
    }
    ~SlowClients() {
        m_stop = true;
        for (auto& thread : m_threads)
            thread.join();
        for (const int fd : m_idle)
            ::close(fd);
    }

private:
    void Sleep() {
        for (int i = 0; i < 10 && !m_stop; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The first bytes of a TLS record holding a ClientHello, then more, a byte a second.
    void DripHello(int port) {
        while (!m_stop) {
            const int fd = Connect(port);
            if (fd < 0) {
                Sleep();
                continue;
            }
            const unsigned char hello[] = {0x16, 0x03, 0x01, 0x02, 0x00, 0x01, 0x00, 0x01, 0xfc, 0x03, 0x03};
            for (std::size_t sent = 0; !m_stop; ++sent) {
                const unsigned char byte = hello[sent % sizeof hello];
                if (::send(fd, &byte, 1, MSG_NOSIGNAL) != 1)
                    break;
                Sleep();
            }
            ::close(fd);
        }
    }
    // A full handshake with the client certificate, then a request head a byte a second.
    void DripHead(int port) {
        SSL_CTX* context = SSL_CTX_new(TLS_client_method());
        SSL_CTX_use_certificate_file(context, Folder().File("backend_client.pem").c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(context, Folder().File("backend_client_key.pem").c_str(),
                                    SSL_FILETYPE_PEM);
        while (!m_stop) {
            const int fd = Connect(port);
            SSL* ssl = fd >= 0 ? SSL_new(context) : nullptr;
            if (ssl && SSL_set_fd(ssl, fd) == 1 && SSL_connect(ssl) == 1) {
                const std::string head = "POST /v1/stats HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: ";
                for (std::size_t sent = 0; !m_stop; ++sent) {
                    const char byte = sent < head.size() ? head[sent] : 'a';
                    if (SSL_write(ssl, &byte, 1) != 1)
                        break;
                    Sleep();
                }
            } else {
                Sleep();
            }
            if (ssl)
                SSL_free(ssl);
            if (fd >= 0)
                ::close(fd);
        }
        SSL_CTX_free(context);
    }

    std::atomic<bool> m_stop{false};
    std::vector<int> m_idle;
    std::vector<std::thread> m_threads;
};

// One client's round trips unloaded, then with 500 idle and 32 byte-a-second connections open.
void BM_StandInBesideSlowClients(benchmark::State& state) {
    engine::LogCapture quiet;
    StandIn server;
    double unloaded = 0.0;
    double loaded = 0.0;
    std::size_t failed = 0;
    for (auto _ : state) {
        unloaded = Percentile(RunLoad(server, 1, 100).latenciesMs, 0.99);
        SlowClients slow(server.Port(), 500, 32);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        auto result = RunLoad(server, 1, 100);
        failed += result.failed;
        loaded = Percentile(result.latenciesMs, 0.99);
    }
    state.counters["unloaded_p99_ms"] = unloaded;
    state.counters["loaded_p99_ms"] = loaded;
    state.counters["loaded_over_unloaded_p99"] = unloaded > 0.0 ? loaded / unloaded : 0.0;
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_StandInBesideSlowClients)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv, {{"BM_StandIn8Clients/real_time", "BM_Minimal8Clients/real_time", "", 1.0 / 0.9}},
        {{"BM_StandInOneClient/real_time", "p99_over_p50", 2.0, false},
         {"BM_StandInManyClients/256/iterations:1/real_time", "failed", 0.0, false},
         {"BM_MinimalManyClients/256/iterations:1/real_time", "failed", 0.0, false},
         {"BM_StandInBesideSlowClients/iterations:1/real_time", "loaded_over_unloaded_p99", 2.0, false}});
}
