#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/save/KeptFile.hpp"

// The key-value store of saved progress: typed values (32- and 64-bit
// integers, truth values) by key, kept in one file of the persistent data
// folder.
//
// Every Set that changes a value writes the file at once (atomically, see
// AtomicFile), so progress is never held only in memory; the file is tiny and
// the game saves at a handful of moments. Changes that belong together (a
// level's result, the reset) are made inside a Batch and reach the disk as one
// file replacement, so a crash leaves all of them or none. Save() writes
// anything still unsaved, which is only the case after a failed write (disk
// full, folder read-only); it is also retried by the next Set. A failure is
// said on stderr once, not again for every Set that fails the same way.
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
// be recovered is overwritten (KeptFile).
class SaveStore {
public:
    static constexpr std::string_view FileName = "progress.dat";
    static constexpr int FormatVersion = 1;

    // Loads the file from `folder` (which need not exist yet).
    // `onWritten`, when set, is called after every change the store has made to
    // the folder: a platform whose files do not last by themselves (the browser)
    // copies them on.
    explicit SaveStore(std::filesystem::path folder, std::function<void()> onWritten = {});
    // A store that lives in memory only and never touches a file: a replay plays its
    // level against the records it started with, and must not change the player's.
    struct Scratch {};
    explicit SaveStore(Scratch);

    const std::filesystem::path& folder() const { return _folder; }
    const std::filesystem::path& FilePath() const { return _file.path(); }
    std::filesystem::path BackupPath() const { return _file.BackupPath(); }
    std::filesystem::path DamagedPath() const { return _file.DamagedPath(); }

    // The stored value, or `defaultValue` when the key is absent or was
    // stored with another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    bool HasKey(std::string_view key) const;
    // The text the file would hold for the values held now: two stores hold
    // the same values exactly when their contents are equal.
    std::string Contents() const;

    // Store a value, replacing any earlier value of any type. Keys must be
    // non-empty and single-line (std::invalid_argument otherwise).
    void SetInt(std::string_view key, std::int32_t value);
    void SetLong(std::string_view key, std::int64_t value);
    void SetBool(std::string_view key, bool value);

    // Writes unsaved changes; false when the write failed (said on stderr).
    // Inside a batch it waits for the batch to end.
    bool Save();
    // True while changes are only in memory because the last write failed.
    bool HasUnsavedChanges() const { return _dirty && _batchDepth == 0; }

    // The game's reset: deletes the store's own files (the save, its backup,
    // a damaged copy, left-over temporary files) and forgets every value;
    // nothing else in the folder is touched. Inside a batch, the values set
    // after it are written first and the old files are removed around the new
    // one when the batch ends, so a crash leaves the old progress or the
    // reset one, never nothing.
    void DeleteAll();

    // Every Set between the construction and the destruction of a Batch is
    // kept in memory and written as one replacement of the file when the
    // Batch ends. Batches nest; the outermost one writes.
    class Batch {
    public:
        explicit Batch(SaveStore& store) : _store(store) { ++_store._batchDepth; }
        ~Batch() {
            if (--_store._batchDepth == 0) _store.Save();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SaveStore& _store;
    };

    using Value = std::variant<std::int32_t, std::int64_t, bool>;
    using Values = std::map<std::string, Value, std::less<>>;
    // Every value held now, by key.
    const Values& values() const { return _values; }

private:
    void Load();
    void Set(std::string_view key, Value value);
    void RemoveOwnFiles(bool keepMainFile);
    template <class T>
    T Get(std::string_view key, T defaultValue) const;

    std::filesystem::path _folder;
    KeptFile _file;
    std::function<void()> _onWritten;
    Values _values;
    bool _dirty = false;
    // The reset asked for, done when the values set after it are written.
    bool _resetPending = false;
    int _batchDepth = 0;
    bool _scratch = false;
};
