/*
 * Turns a JSON object of key to text into a lookup table: Load reads the file, Parse checks the
 * root and each value, and Find looks entries up.
 */
#include "platform/loc/StringTable.hpp"

#include "platform/core/JsonCursor.hpp"

StringTable StringTable::Parse(std::string_view json, const std::string& file) {
    const nlohmann::json root = JsonCursor::Parse(json, file);
    const JsonCursor top(root, file);
    if (!root.is_object()) top.Fail("an object of entry key to text, found " + JsonCursor::Describe(root));
    StringTable table;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it->is_string()) top.At(it.key()).Fail("a text, found " + JsonCursor::Describe(*it));
        table._entries.emplace(it.key(), it->get<std::string>());
    }
    return table;
}

StringTable StringTable::Load(const std::filesystem::path& file) {
    return Parse(JsonCursor::ReadFile(file, "a readable string table file"), file.string());
}

const std::string* StringTable::Find(std::string_view key) const {
    // The map's transparent comparator lets the string_view be searched without building a
    // std::string.
    const auto it = _entries.find(key);
    // The pointer refers into the map, so it must not outlive the table.
    return it == _entries.end() ? nullptr : &it->second;
}
