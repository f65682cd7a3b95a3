/*
 * Holds the saved values in a sorted map and turns them to and from a checksummed text file. At
 * construction KeptFile hands the candidate copies to Parse, and the values of the accepted one
 * become the map. Set changes the map, marks it dirty and calls Save, which does nothing yet
 * inside a batch and otherwise writes the serialized map through KeptFile. A reset is a second
 * flag that Save carries out; both flags stay set when the write fails, so the next Save tries
 * again.
 */
#include "platform/save/SaveStore.hpp"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/save/AtomicFile.hpp"

namespace {

constexpr std::string_view kHeader = "torvane-save ";
constexpr std::string_view kChecksum = "checksum ";

// The byte is mixed in before the multiplication, and the product wraps modulo 2^64 as unsigned
// arithmetic does. Reading through unsigned char keeps bytes above 127 from being sign-extended,
// which would make the result differ between platforms.
std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Gives sixteen lowercase digits, zero-padded; the terminator makes the buffer 17. Parse compares
// this text exactly, so another case or width would reject existing files.
std::string Hex64(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Accepts a number only when it takes up the whole text and fits T: "12x", "+5", " 5" and, for an
// int32, 2147483648 all fail.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

using ValueMap = std::map<std::string, std::variant<std::int32_t, std::int64_t, bool>, std::less<>>;

// The parsed values, or the reason the bytes are not a good save file.
struct ParseResult {
    ValueMap values;
    std::string problem;
};

ParseResult Parse(std::string_view bytes) {
    ParseResult r;
    auto fail = [&r](std::string why) {
        r.values.clear();
        r.problem = std::move(why);
        return r;
    };
    if (bytes.empty()) return fail("empty file");
    if (!bytes.starts_with(kHeader)) return fail("not a save file (expected \"torvane-save <version>\" first)");
    const auto headerEnd = bytes.find('\n');
    if (headerEnd == std::string_view::npos) return fail("truncated after the header");
    int version = 0;
    if (!ParseWhole(bytes.substr(kHeader.size(), headerEnd - kHeader.size()), version))
        return fail("unreadable version in the header");
    if (version != SaveStore::FormatVersion)
        return fail("version " + std::to_string(version) + " (this game reads version " +
                    std::to_string(SaveStore::FormatVersion) + ")");

    // The checksum line is last; anything cut short loses it or fails it.
    if (bytes.back() != '\n') return fail("truncated (no line end at the end of the file)");
    // The search starts before the final line end, so it finds the one above the last line. With
    // only a header it finds none, npos + 1 wraps to 0, and the test against headerEnd rejects the
    // file.
    const auto lastStart = bytes.rfind('\n', bytes.size() - 2) + 1;
    const std::string_view last = bytes.substr(lastStart, bytes.size() - 1 - lastStart);
    if (lastStart <= headerEnd || !last.starts_with(kChecksum)) return fail("truncated (no checksum line at the end)");
    if (last.substr(kChecksum.size()) != Hex64(Fnv1a64(bytes.substr(0, lastStart))))
        return fail("checksum mismatch (the file is damaged or was edited)");

    // The body ends with a line end whenever it is not empty, so the search for one in the loop
    // succeeds. A store without values has an empty body and is valid.
    std::string_view body = bytes.substr(headerEnd + 1, lastStart - headerEnd - 1);
    for (int lineNo = 2; !body.empty(); ++lineNo) {
        const auto eol = body.find('\n');
        const std::string_view line = body.substr(0, eol);
        body.remove_prefix(eol + 1);
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        // For "i 3 HighestLevel" the search from index 2 finds the space at 3, so the value is "3"
        // and the key starts at 4. Later spaces belong to the key.
        const auto space = line.find(' ', 2);
        if (line.size() < 5 || line[1] != ' ' || space == std::string_view::npos || space + 1 >= line.size())
            return fail(where + "expected \"<i|l|b> <value> <key>\"");
        const std::string_view text = line.substr(2, space - 2);
        const std::string key(line.substr(space + 1));
        std::variant<std::int32_t, std::int64_t, bool> value;
        std::int64_t number = 0;
        bool ok = false;
        switch (line[0]) {
            case 'i': {
                std::int32_t v = 0;
                ok = ParseWhole(text, v);
                value = v;
                break;
            }
            case 'l':
                ok = ParseWhole(text, number);
                value = number;
                break;
            case 'b':
                ok = text == "0" || text == "1";
                value = text == "1";
                break;
            default:
                return fail(where + "unknown type '" + std::string(1, line[0]) + "' (expected i, l or b)");
        }
        if (!ok) return fail(where + "bad value \"" + std::string(text) + "\" for key " + key);
        if (!r.values.emplace(key, value).second) return fail(where + "key " + key + " appears twice");
    }
    return r;
}

std::string Serialize(const ValueMap& values) {
    std::string out(kHeader);
    out += std::to_string(SaveStore::FormatVersion) + "\n";
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            out += "i " + std::to_string(*i);
        else if (const auto* l = std::get_if<std::int64_t>(&value))
            out += "l " + std::to_string(*l);
        else
            out += std::get<bool>(value) ? "b 1" : "b 0";
        out += ' ' + key + '\n';
    }
    // The hash is taken before this line is appended, so it covers exactly the bytes above it, as
    // Parse expects.
    out += std::string(kChecksum) + Hex64(Fnv1a64(out)) + '\n';
    return out;
}

}  // namespace

// _folder must stay declared before _file, whose path is built from it.
SaveStore::SaveStore(std::filesystem::path folder, std::function<void()> onWritten)
    : _folder(std::move(folder)), _file(_folder / FileName, "save"), _onWritten(std::move(onWritten)) {
    Load();
}

SaveStore::SaveStore(Scratch) : _file({}, "save"), _scratch(true) {}

void SaveStore::Load() {
    ParseResult parsed;
    const auto bytes = _file.Load(
        [&parsed](const std::string& candidate) {
            parsed = Parse(candidate);
            return parsed.problem;
        },
        "starting with no saved values");
    // The check ran last on the copy that was returned, so parsed holds that copy's values, be it
    // the main file or the backup.
    if (bytes) _values = std::move(parsed.values);
}

template <class T>
T SaveStore::Get(std::string_view key, T defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

std::int32_t SaveStore::GetInt(std::string_view key, std::int32_t defaultValue) const { return Get(key, defaultValue); }
std::int64_t SaveStore::GetLong(std::string_view key, std::int64_t defaultValue) const {
    return Get(key, defaultValue);
}
bool SaveStore::GetBool(std::string_view key, bool defaultValue) const { return Get(key, defaultValue); }
bool SaveStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

std::string SaveStore::Contents() const { return Serialize(_values); }

void SaveStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void SaveStore::SetLong(std::string_view key, std::int64_t value) { Set(key, value); }
void SaveStore::SetBool(std::string_view key, bool value) { Set(key, value); }

void SaveStore::Set(std::string_view key, Value value) {
    if (key.empty() || key.find_first_of("\r\n") != std::string_view::npos)
        throw std::invalid_argument("save key must be non-empty and on one line: \"" + std::string(key) + "\"");
    const auto it = _values.find(key);
    // Variant equality includes the type, so int32 1 and int64 1 differ and are written. While
    // dirty, even an equal value goes on to Save, which retries a failed write.
    if (it != _values.end() && it->second == value && !_dirty) return;
    if (it != _values.end())
        it->second = value;
    else
        _values.emplace(std::string(key), value);
    _dirty = true;
    Save();
}

bool SaveStore::Save() {
    if (!_dirty || _batchDepth > 0) return true;
    if (_scratch) {
        _dirty = _resetPending = false;
        return true;
    }
    // A reset with no new values deletes the files instead of writing an empty save.
    if (_resetPending && _values.empty()) {
        RemoveOwnFiles(false);
        _resetPending = _dirty = false;
        if (_onWritten) _onWritten();
        return true;
    }
    // After a reset the old progress must not live on as the backup.
    if (_resetPending) _file.Forget();
    if (!_file.Write(Serialize(_values), "progress is kept in memory and saved at the next change")) return false;
    if (_resetPending) {
        // The new file is in place: only now may the old copies go.
        RemoveOwnFiles(true);
        _resetPending = false;
    }
    _dirty = false;
    if (_onWritten) _onWritten();
    return true;
}

void SaveStore::DeleteAll() {
    _values.clear();
    _resetPending = _dirty = true;
    Save();
}

void SaveStore::RemoveOwnFiles(bool keepMainFile) {
    _file.Forget();
    // Only the store's own files: a --data-dir that names a folder holding anything
    // else, or a player's own notes beside the save, must never lose them.
    std::vector<std::filesystem::path> own{BackupPath(), DamagedPath(), AtomicFile::TempPath(FilePath()),
                                           AtomicFile::TempPath(BackupPath())};
    // The main file goes last, so an interruption before that leaves the old save in place, not a
    // lone backup for Load to restore.
    if (!keepMainFile) own.push_back(FilePath());
    for (const auto& file : own) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (ec) _file.Report("save: cannot delete " + file.string() + ": " + ec.message());
    }
}
