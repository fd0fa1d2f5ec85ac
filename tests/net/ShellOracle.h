#pragma once
// Runs a short sh script with the openssl command line as an independent oracle and returns its
// standard output without the trailing line break. Inputs go in through TempInput files;
// scripts carry only paths, hex keys and plain test words. A failing script fails the test.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace net_test {

// Writes text to a fresh file in the system's temporary folder and returns its path, so that
// scripts read their inputs from files and no quoting can change them. Removed with the object.
class TempInput {
public:
    explicit TempInput(const std::string& text) {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("runner-oracle-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::ofstream(m_path, std::ios::binary) << text;
    }
    ~TempInput() { std::filesystem::remove(m_path); }
    TempInput(const TempInput&) = delete;
    TempInput& operator=(const TempInput&) = delete;
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

inline std::string RunShell(const std::string& script) {
    std::string output;
    FILE* pipe = ::popen(("sh -c '" + script + "' 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "could not run the shell";
        return output;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << "oracle script failed";
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

} // namespace net_test
