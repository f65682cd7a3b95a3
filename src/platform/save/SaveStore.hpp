#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

// The key-value store of saved progress: typed values (32- and 64-bit
// integers, truth values) by key, kept in one file of the persistent data
// folder.
//
// Every Set that changes a value writes the file at once (atomically, see
// AtomicFile), so progress is never held only in memory; the file is tiny and
// the game saves at a handful of moments. Save() writes anything still unsaved,
// which is only the case after a failed write (disk full, folder read-only); it
// is also retried by the next Set.
//
// File format, text, one entry per line, keys sorted:
//     torvane-save 1
//     i 3 HighestLevel            (i = int32, l = int64, b = bool 0/1)
//     b 1 TutorialPlayed          (the key is the rest of the line)
//     checksum 89abcdef01234567   (FNV-1a 64 of every byte above this line)
//
// Damage: the previous good file is kept as progress.dat.bak. A main file
// that is missing, truncated, garbled or of another version is reported on
// stderr (one line) and the backup is used instead; the damaged file is moved
// aside to progress.dat.damaged before the next write, so nothing that could
// be recovered is overwritten.
class SaveStore {
public:
    static constexpr std::string_view FileName = "progress.dat";
    static constexpr int FormatVersion = 1;

    // Loads the file from `folder` (which need not exist yet). `onWritten`, when
    // set, is called after every change the store has made to the folder: a
    // platform whose files do not last by themselves (the browser) copies them on.
    explicit SaveStore(std::filesystem::path folder, std::function<void()> onWritten = {});

    const std::filesystem::path& folder() const { return _folder; }
    std::filesystem::path FilePath() const { return _folder / FileName; }
    std::filesystem::path BackupPath() const { return _folder / (std::string(FileName) + ".bak"); }
    std::filesystem::path DamagedPath() const { return _folder / (std::string(FileName) + ".damaged"); }

    // The stored value, or `defaultValue` when the key is absent or was
    // stored with another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    bool HasKey(std::string_view key) const;

    // Store a value, replacing any earlier value of any type. Keys must be
    // non-empty and single-line (std::invalid_argument otherwise).
    void SetInt(std::string_view key, std::int32_t value);
    void SetLong(std::string_view key, std::int64_t value);
    void SetBool(std::string_view key, bool value);

    // Writes unsaved changes; false when the write failed (said on stderr).
    bool Save();

    // The game's reset: deletes every file directly in the folder, then every
    // folder in it with its contents, and forgets every value. Refuses (on
    // stderr) to empty a file-system root or the home folder, which a
    // mistyped --data-dir would otherwise wipe.
    void DeleteAll();

private:
    using Value = std::variant<std::int32_t, std::int64_t, bool>;
    using Values = std::map<std::string, Value, std::less<>>;

    void Load();
    void Set(std::string_view key, Value value);
    template <class T>
    T Get(std::string_view key, T defaultValue) const;

    std::filesystem::path _folder;
    std::function<void()> _onWritten;
    Values _values;
    bool _dirty = false;
    // The bytes of the main file when it holds a good copy; they become the
    // backup at the next write. Empty when the main file is absent or damaged.
    std::string _mainBytes;
    bool _mainDamaged = false;
};
