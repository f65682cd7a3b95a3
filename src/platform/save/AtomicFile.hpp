#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

// Whole-file reads and crash-safe writes for the small files players keep
// (saved progress, game-service records). Header-only so that every store can
// use it without a link dependency on another facility.
class AtomicFile {
public:
    // The file's bytes, or nothing when it cannot be opened.
    static std::optional<std::string> Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return std::move(bytes).str();
    }

    // Writes `bytes` to `file` so that a crash at any moment leaves either the
    // old file or the new one, never a mix: write a temporary file beside it,
    // flush it to the disk, rename it over the target, flush the folder.
    // Creates the folder when needed. On failure returns false with the reason
    // in `error`, and the target is unchanged.
    static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
        std::error_code ec;
        const auto folder = file.parent_path();
        // A new folder and every file are the player's alone (0700 and 0600).
        if (!folder.empty() && std::filesystem::create_directories(folder, ec))
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        if (ec) return Fail(error, "cannot create folder " + folder.string(), ec.message());

        const auto temp = std::filesystem::path(file).concat(".tmp");
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return Fail(error, "cannot create " + temp.string(), std::strerror(errno));
        std::size_t written = 0;
        while (written < bytes.size()) {
            const auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const std::string reason = std::strerror(errno);
                ::close(fd);
                std::filesystem::remove(temp, ec);
                return Fail(error, "cannot write " + temp.string(), reason);
            }
            written += static_cast<std::size_t>(n);
        }
        const bool synced = ::fsync(fd) == 0;
        const std::string syncReason = synced ? "" : std::strerror(errno);
        if (::close(fd) != 0 || !synced) {
            std::filesystem::remove(temp, ec);
            return Fail(error, "cannot flush " + temp.string(), synced ? std::strerror(errno) : syncReason);
        }
        std::filesystem::rename(temp, file, ec);
        if (ec) {
            std::filesystem::remove(temp, ec);
            return Fail(error, "cannot replace " + file.string(), ec.message());
        }
        SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
        return true;
    }

    // Makes a rename inside `folder` durable. Best effort: some file systems
    // cannot sync a folder, and the data itself is already on the disk.
    static void SyncFolder(const std::filesystem::path& folder) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
    }

private:
    static bool Fail(std::string& error, const std::string& what, const std::string& reason) {
        error = what + ": " + reason;
        return false;
    }
};
