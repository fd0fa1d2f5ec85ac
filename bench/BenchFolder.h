#pragma once
// BenchFolder: a data folder of one benchmark's own, removed with it, so no benchmark touches the
// player's data. In memory (/dev/shm) when asked for and available, so file timings measure the
// code and not the disk. Header-only; any thread.

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

class BenchFolder {
public:
    explicit BenchFolder(std::string_view name, bool inMemory = false) {
        std::random_device random;
        const std::filesystem::path base = inMemory && std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        m_path = base / ("runner-bench-" + std::string(name) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
