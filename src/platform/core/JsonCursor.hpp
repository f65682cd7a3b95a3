#pragma once
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/AssetError.hpp"

// A place inside a parsed JSON asset: the node, its file and its JSON pointer,
// so every read that finds the wrong thing throws an AssetError naming all three.
// Header-only: only the facilities that read JSON assets (and link the JSON
// library) include it.
class JsonCursor {
public:
    JsonCursor(const nlohmann::json& node, std::string file, std::string path = {})
        : _node(&node), _file(std::move(file)), _path(std::move(path)) {}

    // Parses text; malformed JSON or a top level that is not an object is an AssetError.
    static nlohmann::json ParseObject(std::string_view text, const std::string& file) {
        auto root = nlohmann::json::parse(text, nullptr, false);
        if (root.is_discarded()) throw AssetError(file, "", "well-formed JSON");
        if (!root.is_object()) throw AssetError(file, "", "an object");
        return root;
    }
    static std::string ReadFile(const std::filesystem::path& file) {
        std::error_code ec;
        if (std::filesystem::is_directory(file, ec)) throw AssetError(file.string(), "", "a file, not a folder");
        std::ifstream in(file, std::ios::binary);
        if (!in) throw AssetError(file.string(), "", "a readable file");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const nlohmann::json& node() const { return *_node; }
    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }
    [[noreturn]] void Fail(const std::string& expected) const { throw AssetError(_file, _path, expected); }

    bool Has(const char* name) const { return _node->is_object() && _node->contains(name); }
    JsonCursor At(const char* name) const {
        if (!_node->is_object()) Fail("an object");
        auto it = _node->find(name);
        if (it == _node->end()) throw AssetError(_file, _path + "/" + name, "a value (required)");
        return JsonCursor(*it, _file, _path + "/" + name);
    }
    std::optional<JsonCursor> Find(const char* name) const {
        if (!_node->is_object()) Fail("an object");
        auto it = _node->find(name);
        if (it == _node->end()) return std::nullopt;
        return JsonCursor(*it, _file, _path + "/" + name);
    }
    // Members other than `known` are mistakes (a misspelt key would otherwise be ignored).
    void OnlyKeys(std::initializer_list<std::string_view> known) const {
        if (!_node->is_object()) Fail("an object");
        for (auto it = _node->begin(); it != _node->end(); ++it) {
            bool ok = false;
            for (auto k : known) ok = ok || it.key() == k;
            if (!ok) throw AssetError(_file, _path + "/" + AssetError::PointerToken(it.key()), "no such member here");
        }
    }

    size_t Size() const {
        if (!_node->is_array()) Fail("an array");
        return _node->size();
    }
    JsonCursor operator[](size_t i) const {
        if (!_node->is_array()) Fail("an array");
        if (i >= _node->size()) Fail("an array of at least " + std::to_string(i + 1) + " elements");
        return JsonCursor((*_node)[i], _file, _path + "/" + std::to_string(i));
    }

    std::string String() const {
        if (!_node->is_string()) Fail("a string");
        return _node->get<std::string>();
    }
    bool Bool() const {
        if (!_node->is_boolean()) Fail("true or false");
        return _node->get<bool>();
    }
    double Number() const {
        if (!_node->is_number()) Fail("a number");
        double v = _node->get<double>();
        if (!std::isfinite(v)) Fail("a finite number");
        return v;
    }
    double NumberIn(double min, double max) const {
        double v = Number();
        if (v < min || v > max) Fail("a number from " + Text(min) + " to " + Text(max));
        return v;
    }
    int Integer() const {
        if (!_node->is_number_integer()) Fail("a whole number");
        // Above INT64_MAX the value would wrap to a negative one.
        if (_node->is_number_unsigned() && _node->get<unsigned long long>() > std::numeric_limits<long long>::max())
            Fail("a 32-bit whole number");
        auto v = _node->get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("a 32-bit whole number");
        return static_cast<int>(v);
    }

    // Optional members with their defaults.
    std::string String(const char* name, std::string fallback) const {
        auto c = Find(name);
        return c ? c->String() : std::move(fallback);
    }
    bool Bool(const char* name, bool fallback) const {
        auto c = Find(name);
        return c ? c->Bool() : fallback;
    }
    double Number(const char* name, double fallback) const {
        auto c = Find(name);
        return c ? c->Number() : fallback;
    }
    double Number(const char* name, double fallback, double min, double max) const {
        auto c = Find(name);
        return c ? c->NumberIn(min, max) : fallback;
    }

private:
    static std::string Text(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    const nlohmann::json* _node;
    std::string _file;
    std::string _path;
};
