#pragma once
#include <fcntl.h>
#include <sys/stat.h>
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
    // The file's bytes, or nothing when it cannot be opened or is not a file.
    static std::optional<std::string> Read(const std::filesystem::path& file) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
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
    // Creates the folder when needed, private to the player (0700), and the
    // file readable by the player only (0600). On failure returns false with
    // the reason in `error`, and the target is unchanged.
    static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
        std::error_code ec;
        const auto folder = file.parent_path();
        if (!folder.empty() && !CreateFolders(folder, error)) return false;

        const auto temp = TempPath(file);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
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
            const std::string reason = ec.message();
            std::filesystem::remove(temp, ec);
            return Fail(error, "cannot replace " + file.string(), reason);
        }
        SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
        return true;
    }

    // The temporary file a write of `file` goes through.
    static std::filesystem::path TempPath(const std::filesystem::path& file) {
        return std::filesystem::path(file).concat(".tmp");
    }

    // Removes what a write of `file` killed half-way left behind; the target
    // itself is whole either way.
    static void RemoveStaleTemp(const std::filesystem::path& file) {
        std::error_code ec;
        std::filesystem::remove(TempPath(file), ec);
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
    // Each missing folder of `folder` is made 0700, as the XDG rules ask of
    // the data folders.
    static bool CreateFolders(const std::filesystem::path& folder, std::string& error) {
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec)) return true;
        const auto parent = folder.parent_path();
        if (!parent.empty() && parent != folder && !CreateFolders(parent, error)) return false;
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return Fail(error, "cannot create folder " + folder.string(), std::strerror(errno));
        if (!std::filesystem::is_directory(folder, ec))
            return Fail(error, "cannot create folder " + folder.string(), "a file of that name is in the way");
        return true;
    }

    static bool Fail(std::string& error, const std::string& what, const std::string& reason) {
        error = what + ": " + reason;
        return false;
    }
};
