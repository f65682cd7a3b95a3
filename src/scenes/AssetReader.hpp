#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/AssetError.hpp"
#include "platform/math/AnimationCurve.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

// Typed reads from a JSON asset. Every failure throws AssetError with the file,
// the JSON pointer of the offending value and what was expected there.
class AssetReader {
public:
    using json = nlohmann::json;

    explicit AssetReader(std::string file) : _file(std::move(file)) {}
    const std::string& file() const { return _file; }

    [[noreturn]] void Fail(const std::string& path, const std::string& expected) const {
        throw AssetError(_file, path, expected);
    }

    // The member `key` of object `obj` (at `path`); fails naming the member when absent.
    const json& Member(const json& obj, const std::string& path, const std::string& key,
                       const std::string& expected) const;
    static bool Has(const json& obj, const std::string& key) { return obj.is_object() && obj.contains(key); }
    // Refuses any member of `obj` not in `allowed`: a misspelt optional field would
    // otherwise be silently ignored.
    void Only(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) const;

    const json& Object(const json& j, const std::string& path) const;
    const json& Array(const json& j, const std::string& path, size_t minSize = 0, size_t maxSize = 100000) const;
    int Int(const json& j, const std::string& path, int lo, int hi) const;
    float Number(const json& j, const std::string& path, float lo, float hi) const;
    bool Bool(const json& j, const std::string& path) const;
    std::string String(const json& j, const std::string& path) const;
    Vector2 Pair(const json& j, const std::string& path) const;  // [x, y]
    Vector3 Vec3(const json& j, const std::string& path) const;  // [x, y, z]
    Color HtmlColour(const json& j, const std::string& path) const;
    // Keys as [time, value] or {"time", "value", "inTangent", "outTangent"}.
    AnimationCurve Curve(const json& j, const std::string& path) const;

private:
    std::string _file;
};
