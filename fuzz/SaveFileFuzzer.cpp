// The save file as the store opens it. Whatever it reads, what it would write
// back must read back as the same values.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "FuzzInput.hpp"
#include "platform/save/SaveStore.hpp"

namespace {
// One folder per fuzzing process, in memory where the system has it.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        auto f = base / ("torvane-fuzz-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return f;
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Damaged files are reported on stderr; millions of those lines help no one.
    std::cerr.setstate(std::ios::failbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = Folder() / SaveStore::FileName;
    std::filesystem::remove(Folder() / (std::string(SaveStore::FileName) + ".bak"));
    WriteFile(file, FuzzText(data, size));
    const std::string contents = SaveStore(Folder()).Contents();
    WriteFile(file, contents);
    if (SaveStore(Folder()).Contents() != contents) std::abort();
    return 0;
}
