#include "platform/loc/StringTable.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/AssetError.hpp"

namespace {

// Reads the table in one pass and stops at the first thing out of shape,
// remembering where it was so the error can point there.
class TableReader : public nlohmann::json_sax<nlohmann::json> {
public:
    TableReader(std::map<std::string, std::string, std::less<>>& entries, const std::string& file)
        : _entries(entries), _file(file) {}

    std::optional<AssetError> error;

    bool null() override { return NotText("null"); }
    bool boolean(bool) override { return NotText("a truth value"); }
    bool number_integer(number_integer_t) override { return NotText("a number"); }
    bool number_unsigned(number_unsigned_t) override { return NotText("a number"); }
    bool number_float(number_float_t, const string_t&) override { return NotText("a number"); }
    bool binary(binary_t&) override { return NotText("binary data"); }
    bool start_array(std::size_t) override { return NotText("a list"); }
    bool end_array() override { return false; }

    bool start_object(std::size_t) override {
        if (_depth == 0) {
            _depth = 1;
            return true;
        }
        return NotText("an object");
    }
    bool end_object() override {
        _depth = 0;
        _key.reset();
        return true;
    }
    bool key(string_t& k) override {
        if (_entries.count(k)) return Fail("/" + AssetError::PointerToken(k), "each entry key only once");
        _key = k;
        return true;
    }
    bool string(string_t& text) override {
        if (_depth == 0) return NotText("a text");
        _entries.emplace(*_key, text);
        _key.reset();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        if (const auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        return Fail(_key ? "/" + AssetError::PointerToken(*_key) : "", "well-formed JSON (" + what + ")");
    }

private:
    // Something other than a text where a text (or, at the top, the table's
    // object) should be.
    bool NotText(const std::string& found) {
        if (_depth == 0) return Fail("", "an object of entry key to text, found " + found);
        return Fail("/" + AssetError::PointerToken(*_key), "a text, found " + found);
    }
    bool Fail(std::string path, std::string expected) {
        error.emplace(_file, std::move(path), std::move(expected));
        return false;
    }

    std::map<std::string, std::string, std::less<>>& _entries;
    const std::string& _file;
    int _depth = 0;
    std::optional<std::string> _key;
};

}  // namespace

StringTable StringTable::Parse(std::string_view json, const std::string& file) {
    StringTable table;
    TableReader reader(table._entries, file);
    const bool ok = nlohmann::json::sax_parse(json.begin(), json.end(), &reader);
    if (reader.error) throw *reader.error;
    if (!ok) throw AssetError(file, "", "an object of entry key to text");
    return table;
}

StringTable StringTable::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "", "a readable string table file");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Parse(bytes.str(), file.string());
}

const std::string* StringTable::Find(std::string_view key) const {
    const auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}
