#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/AssetError.hpp"
#include "platform/math/AnimationCurve.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

// The one reader of JSON files (assets, scenarios, string tables, records): a place inside
// a parsed document, with its file and its JSON pointer, so every read that finds the
// wrong thing throws an AssetError naming all three ("file: at /path: expected ...").
class JsonCursor {
public:
    JsonCursor(const nlohmann::json& node, std::string file, std::string path = {})
        : _node(&node), _file(std::move(file)), _path(std::move(path)) {}

    // Parses text. Malformed JSON fails at the place it broke, with the parser's reason;
    // a key given twice in one object fails too (the parser would keep only the last).
    static nlohmann::json Parse(std::string_view text, const std::string& file);
    // The same, for a document whose top level must be an object.
    static nlohmann::json ParseObject(std::string_view text, const std::string& file);
    // The file's bytes; `what` says what the file should have been ("a readable scenario file").
    static std::string ReadFile(const std::filesystem::path& file, const std::string& what = "a readable file");

    const nlohmann::json& node() const { return *_node; }
    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }
    [[noreturn]] void Fail(const std::string& expected) const { throw AssetError(_file, _path, expected); }
    // What a value is, in the words an error uses: "a text", "a list", "null", ...
    static std::string Describe(const nlohmann::json& value);

    // Objects.
    bool Has(std::string_view name) const { return _node->is_object() && _node->contains(std::string(name)); }
    // A required member; a missing one fails at its own path, saying what it should hold.
    JsonCursor At(std::string_view name, const std::string& expected = "a value (required)") const;
    std::optional<JsonCursor> Find(std::string_view name) const;
    // Members other than `known` are mistakes (a misspelt key would otherwise be ignored).
    void OnlyKeys(std::initializer_list<std::string_view> known) const;

    // Arrays.
    size_t Size() const;
    // The size, failing unless it is from `min` to `max` elements.
    size_t Size(size_t min, size_t max) const;
    JsonCursor operator[](size_t i) const;

    // Values.
    std::string String() const;
    bool Bool() const;
    double Number() const;
    double NumberIn(double min, double max) const;
    int Integer() const;
    int IntegerIn(int min, int max) const;
    uint64_t Unsigned() const;  // 0 to 2^64 - 1, a seed's range
    uint64_t UnsignedIn(uint64_t min, uint64_t max) const;
    int64_t Long() const;                        // -2^63 to 2^63 - 1: never wrapped into range
    Vector2 Pair(float min, float max) const;    // [x, y]
    Vector3 Triple(float min, float max) const;  // [x, y, z]
    Color HtmlColour() const;                    // "#RRGGBB", "#RGB", with optional alpha, or a colour name
    // Keys as [time, value] or {"time", "value", "inTangent", "outTangent"}.
    AnimationCurve Curve() const;

    // Optional members with their defaults.
    std::string String(const char* name, std::string fallback) const;
    bool Bool(const char* name, bool fallback) const;
    double Number(const char* name, double fallback) const;
    double Number(const char* name, double fallback, double min, double max) const;

private:
    JsonCursor Child(const nlohmann::json& node, const std::string& step) const;

    const nlohmann::json* _node;
    std::string _file;
    std::string _path;
};
