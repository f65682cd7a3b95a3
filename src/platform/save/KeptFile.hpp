#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A small file the player must never lose (saved progress, game-service
// records), kept with its previous good copy beside it as <name>.bak.
//
// Every write replaces the file atomically (AtomicFile) after the copy it
// replaces has become the backup. A main file that is missing or damaged is
// reported on stderr (one line) and the backup is read instead; the damaged
// file is moved aside to <name>.damaged before the next write, so nothing
// that could be recovered is overwritten. What a killed write left behind
// (<name>.tmp) is removed when the file is loaded.
class KeptFile {
public:
    // Why `bytes` are not a good copy; empty when they are.
    using Check = std::function<std::string(const std::string& bytes)>;

    // `who` begins every message ("save", "service").
    KeptFile(std::filesystem::path file, std::string who);

    const std::filesystem::path& path() const { return _file; }
    std::filesystem::path BackupPath() const { return std::filesystem::path(_file).concat(".bak"); }
    std::filesystem::path DamagedPath() const { return std::filesystem::path(_file).concat(".damaged"); }

    // The newest copy that `check` accepts: the main file, else the backup.
    // Nothing for a fresh folder (silently) or when neither copy is good
    // (said on stderr, ending with `whenNothing`).
    std::optional<std::string> Load(const Check& check, std::string_view whenNothing);

    // Replaces the file with `bytes`. False when it could not: the reason is
    // said on stderr with `whenFailed` after it, once for as long as the same
    // failure repeats.
    bool Write(const std::string& bytes, std::string_view whenFailed);

    // The present copy must not become the backup at the next write (after
    // the game's reset, the old progress must be gone).
    void Forget();

    // Says `message` on stderr unless it was the last thing said; a good
    // write clears the memory.
    void Report(const std::string& message);

private:
    std::filesystem::path _file;
    std::string _who;
    // The bytes of the main file when it holds a good copy; they become the
    // backup at the next write. Empty when the main file is absent or damaged.
    std::string _goodBytes;
    bool _damaged = false;
    std::string _lastReport;
};
