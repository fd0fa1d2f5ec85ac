// runner-backend: the local stand-in of the game's REST backend, on its own. Reads the machine's
// backend settings (written by scripts/setup) and serves HTTPS on loopback until interrupted.

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "backend/BackendServer.h"
#include "engine/storage/Paths.h"

namespace {

// A signal handler may portably write a volatile sig_atomic_t; the main loop does the actual
// stopping, since locks, allocation and printing are not allowed in a handler.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{
        "runner-backend: the local stand-in of the runner game's REST backend.\n"
        "Serves sign-in, statistics, wallet, run attempts, energy refills and the jar requests over\n"
        "HTTPS on loopback, for clients whose certificate the development authority signed; state is\n"
        "kept in SQLite under the data folder. Run scripts/setup first: it writes the development\n"
        "certificates, keys and <data>/settings/backend.json (mode 0600). The game connects to the\n"
        "address in that file's \"baseUrl\"; when it is empty the game starts the stand-in in process.\n"
        "Stops on Ctrl-C or SIGTERM."};
    std::string data = engine::Paths::DefaultPersistentDataPath().string();
    // -1 means the option was not given, because 0 is a valid request.
    int port = -1;
    cli.add_option("--data", data, "Data folder holding settings/backend.json")->capture_default_str();
    cli.add_option("--port", port, "Port on 127.0.0.1 (default: the settings' port; 0 picks a free one)");
    // Returns from main on --help or a bad argument, before any settings are read.
    CLI11_PARSE(cli, argc, argv);

    try {
        backend::BackendServerOptions options;
        options.dataFolder = data;
        options.settings = net::BackendSettings::Read(data);
        if (port >= 0)
            options.settings.port = port;
        options.protocol = net::BackendProtocol::Shared();
        options.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
        backend::BackendServer server(std::move(options));
        // Installed before Start, so an interrupt during startup is remembered and still leads to
        // Stop.
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        server.Start();
        // Log lines go to stderr, which leaves stdout with the address alone. The flush matters
        // when stdout is a pipe, where the line would otherwise sit in the buffer while the loop
        // runs.
        std::printf("%s\n", server.BaseUrl().c_str());
        std::fflush(stdout);
        // Polling bounds the delay between a signal and the shutdown to about 100 ms.
        while (!g_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.Stop();
    } catch (const std::exception& error) {
        // Failed settings or a failed start end here, with exit code 1.
        std::fprintf(stderr, "runner-backend: %s\n", error.what());
        return 1;
    }
    return 0;
}
