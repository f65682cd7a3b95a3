#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// One string table of one locale, loaded from
// assets/strings/<locale>/<Table>.json. The file is a single JSON object of
// entry key to text, nothing else:
//     { "speedBonus": "Speed bonus!", "locked_n": "{0} more stars needed" }
// Texts may hold argument places {0}, {1}, ... (see LocalizedString).
// Anything else (another root, a non-text value, a key given twice, broken
// JSON) throws AssetError naming the file, the JSON path and what was expected.
class StringTable {
public:
    static StringTable Load(const std::filesystem::path& file);
    // `file` only names the source in errors.
    static StringTable Parse(std::string_view json, const std::string& file);

    // The entry's text, or null when the table has no such key.
    const std::string* Find(std::string_view key) const;
    std::size_t size() const { return _entries.size(); }

private:
    std::map<std::string, std::string, std::less<>> _entries;
};
