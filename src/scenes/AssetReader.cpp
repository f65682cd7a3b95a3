/*
 * Checks JSON values one at a time and turns them into the game's types. The compound reads
 * (pairs, vectors, curve keys) extend the caller's path by the element's index or key and pass
 * each element on to Number, so an error points at the exact element and not at its container. The
 * reader keeps no state between calls besides the file name used in errors.
 */
#include "scenes/AssetReader.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/math/ColorUtility.hpp"

namespace {
// Stream formatting keeps limits short in messages: 0.5 stays 0.5 and a million prints as 1e+06,
// where std::to_string would add six decimals.
std::string Text(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

// The presence test must come first: indexing a const JSON object with an absent key is undefined.
// The result is a reference into obj and lives no longer than it does.
const AssetReader::json& AssetReader::Member(const json& obj, const std::string& path, const std::string& key,
                                             const std::string& expected) const {
    if (!obj.is_object() || !obj.contains(key)) Fail(path + "/" + key, expected);
    return obj[key];
}

// Expects obj to be an object already, because key() on an array's iterator throws the JSON
// library's own exception instead of AssetError.
void AssetReader::Only(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) const {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (known) continue;
        std::string names;
        for (const char* k : allowed) names += std::string(names.empty() ? "" : ", ") + k;
        Fail(path + "/" + AssetError::PointerToken(it.key()), "no such field here (known: " + names + ")");
    }
}

const AssetReader::json& AssetReader::Object(const json& j, const std::string& path) const {
    if (!j.is_object()) Fail(path, "an object");
    return j;
}

const AssetReader::json& AssetReader::Array(const json& j, const std::string& path, size_t minSize,
                                            size_t maxSize) const {
    if (!j.is_array()) Fail(path, minSize ? "an array of at least " + std::to_string(minSize) + " elements" : "an array");
    if (j.size() < minSize) Fail(path, "at least " + std::to_string(minSize) + " elements");
    if (j.size() > maxSize) Fail(path, "at most " + std::to_string(maxSize) + " elements");
    return j;
}

// A number written as 3.0 is a float to the JSON library and is refused here, even though its
// value is whole.
int AssetReader::Int(const json& j, const std::string& path, int lo, int hi) const {
    const std::string range = "an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
    if (!j.is_number_integer()) Fail(path, range);
    // Above INT64_MAX the value would wrap to a negative one.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        Fail(path, range);
    const auto v = j.get<int64_t>();
    // Compared at 64 bits before narrowing: 4294967297 cast to a 32-bit int first would become 1
    // and could pass.
    if (v < lo || v > hi) Fail(path, range);
    return static_cast<int>(v);
}

float AssetReader::Number(const json& j, const std::string& path, float lo, float hi) const {
    const std::string range = "a number from " + Text(lo) + " to " + Text(hi);
    if (!j.is_number()) Fail(path, range);
    const double v = j.get<double>();
    // NaN compares false with both limits, so the range tests alone would let it through; isfinite
    // stops it.
    if (!std::isfinite(v) || v < lo || v > hi) Fail(path, range);
    return static_cast<float>(v);
}

bool AssetReader::Bool(const json& j, const std::string& path) const {
    if (!j.is_boolean()) Fail(path, "true or false");
    return j.get<bool>();
}

std::string AssetReader::String(const json& j, const std::string& path) const {
    if (!j.is_string()) Fail(path, "a text");
    return j.get<std::string>();
}

Vector2 AssetReader::Pair(const json& j, const std::string& path) const {
    if (!j.is_array() || j.size() != 2) Fail(path, "a pair of numbers [x, y]");
    return {Number(j[0], path + "/0", -1e6f, 1e6f), Number(j[1], path + "/1", -1e6f, 1e6f)};
}

Vector3 AssetReader::Vec3(const json& j, const std::string& path) const {
    if (!j.is_array() || j.size() != 3) Fail(path, "three numbers [x, y, z]");
    return {Number(j[0], path + "/0", -1e6f, 1e6f), Number(j[1], path + "/1", -1e6f, 1e6f),
            Number(j[2], path + "/2", -1e6f, 1e6f)};
}

Color AssetReader::HtmlColour(const json& j, const std::string& path) const {
    const std::string expected = "an HTML colour (\"#RRGGBB\", \"#RGB\", with optional alpha, or a colour name)";
    if (!j.is_string()) Fail(path, expected);
    Color c;
    if (!ColorUtility::TryParseHtmlString(j.get<std::string>(), c)) Fail(path, expected);
    return c;
}

// Needs at least one key and accepts both key forms mixed in one curve. Keys are handed over in
// file order, and a tangent that is left out keeps Keyframe's default.
AnimationCurve AssetReader::Curve(const json& j, const std::string& path) const {
    Array(j, path, 1);
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const json& k = j[i];
        const std::string kp = path + "/" + std::to_string(i);
        Keyframe key;
        if (k.is_array()) {
            if (k.size() != 2) Fail(kp, "a key [time, value] or {\"time\", \"value\", \"inTangent\", \"outTangent\"}");
            key.time = Number(k[0], kp + "/0", -1e6f, 1e6f);
            key.value = Number(k[1], kp + "/1", -1e6f, 1e6f);
        } else if (k.is_object()) {
            key.time = Number(Member(k, kp, "time", "the key's time"), kp + "/time", -1e6f, 1e6f);
            key.value = Number(Member(k, kp, "value", "the key's value"), kp + "/value", -1e6f, 1e6f);
            if (Has(k, "inTangent")) key.inTangent = Number(k["inTangent"], kp + "/inTangent", -1e6f, 1e6f);
            if (Has(k, "outTangent")) key.outTangent = Number(k["outTangent"], kp + "/outTangent", -1e6f, 1e6f);
        } else {
            Fail(kp, "a key [time, value] or {\"time\", \"value\", \"inTangent\", \"outTangent\"}");
        }
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}
