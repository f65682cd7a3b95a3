/*
 * Turns JSON text into a tree and reads typed values out of it, throwing an AssetError with the
 * file and the JSON pointer where the content is not what the caller asked for. Parsing runs with
 * a tracker that follows the open containers, so syntax errors and repeated keys get a place too.
 * A cursor then walks down from a node: At, Find and the index operator give child cursors with a
 * path one step longer, and the typed readers check kind and range before converting. Cursors
 * point into the tree without owning it, so it must outlive them.
 */
#include "platform/core/JsonCursor.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include "platform/math/ColorUtility.hpp"

namespace {
using json = nlohmann::json;

// Default stream formatting keeps six significant digits, so 1000000 reads as 1e+06 in a message;
// the range checks use the full value.
std::string Text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Follows the parser through the document, so a failure can say where it happened and a
// key given twice is caught before the parser quietly keeps only the last.
class PlaceTracker {
public:
    explicit PlaceTracker(const std::string& file) : _file(file) {}

    // Called by the parser at each event, so the frame stack mirrors the containers open at that
    // moment. Returning true keeps the value in the result: the tracker watches and filters
    // nothing.
    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // The container counts as an element of its parent, so this comes before its own
                // frame is pushed; the other way round a new list would count itself.
                EnterValue();
                _frames.push_back({event == json::parse_event_t::array_start});
                break;
            case json::parse_event_t::key: {
                Frame& f = _frames.back();
                f.key = parsed.get<std::string>();
                f.hasKey = true;
                // The key is already stored in the frame, so Where() ends in the repeated one:
                // {"a":1,"a":2} fails at /a.
                if (!f.keys.insert(f.key).second) throw AssetError(_file, Where(), "each key only once in an object");
                break;
            }
            case json::parse_event_t::value:
                // A plain value begins and ends in one event.
                EnterValue();
                LeaveValue();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // The closed container's frame goes first, so that LeaveValue clears the key in
                // its parent.
                _frames.pop_back();
                LeaveValue();
                break;
        }
        return true;
    }

    // Builds the JSON pointer from the outermost frame inwards. For {"a":[1,x the object gives /a,
    // and the list, whose index is 0 after one complete element, gives /1.
    std::string Where() const {
        std::string path;
        for (const Frame& f : _frames) {
            // An outer list's index is that of the element open inside it; in the innermost
            // list every element counted is complete, so what broke is the next one (before
            // the first is complete, the list itself is the place).
            const long index = &f == &_frames.back() && f.index >= 0 ? f.index + 1 : f.index;
            if (f.array && index >= 0) path += "/" + std::to_string(index);
            if (!f.array && f.hasKey) path += "/" + AssetError::PointerToken(f.key);
        }
        return path;
    }

private:
    struct Frame {
        bool array;
        // -1 until the first element begins; EnterValue then makes it 0.
        long index = -1;
        std::string key{};
        // True from a key's event until its value is complete.
        bool hasKey = false;
        // Keys met so far in this one object; nested and sibling objects have frames of their own,
        // so they may use the same keys.
        std::set<std::string> keys{};
    };
    void EnterValue() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
    }
    // A member's value is complete: what breaks next is no longer inside it.
    void LeaveValue() {
        if (!_frames.empty() && !_frames.back().array) _frames.back().hasKey = false;
    }

    // Held by reference: the string must outlive the tracker.
    const std::string& _file;
    std::vector<Frame> _frames;
};
// The library's message without its "[json.exception...] " prefix.
std::string Reason(const json::exception& e) {
    std::string what = e.what();
    // Cuts through the first "] "; a message without one stays whole.
    if (const auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
    return what;
}
}  // namespace

json JsonCursor::Parse(std::string_view text, const std::string& file) {
    // Stands outside the try block so that the handlers can still ask it where parsing stopped.
    PlaceTracker tracker(file);
    try {
        // The parser takes its callback by value. Without std::ref it would fill a copy, and this
        // tracker's Where() would stay empty.
        return json::parse(text.begin(), text.end(), std::ref(tracker));
    } catch (const json::parse_error& e) {
        throw AssetError(file, tracker.Where(), "well-formed JSON (" + Reason(e) + ")");
    } catch (const json::out_of_range& e) {
        // A number such as 1e400 is well-formed but no double holds it.
        throw AssetError(file, tracker.Where(), "a number no larger than about 1.8e308 (" + Reason(e) + ")");
    }
}

json JsonCursor::ParseObject(std::string_view text, const std::string& file) {
    json root = Parse(text, file);
    // The empty path is the JSON pointer of the whole document.
    if (!root.is_object()) throw AssetError(file, "", "an object");
    return root;
}

std::string JsonCursor::ReadFile(const std::filesystem::path& file, const std::string& what) {
    std::error_code ec;
    // Some platforms let a stream open a folder, which would then read as empty text. With the
    // error code this query does not throw; if it fails, the open below decides.
    if (std::filesystem::is_directory(file, ec)) throw AssetError(file.string(), "", "a file, not a folder");
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "", what);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string JsonCursor::Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a truth value";
        case json::value_t::string:
            return "a text";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        case json::value_t::binary:
            return "binary data";
        // Signed, unsigned and floating-point numbers all end up here.
        default:
            return "a number";
    }
}

// The step is appended as given, so member names must have gone through PointerToken first; list
// indices are plain digits.
JsonCursor JsonCursor::Child(const json& node, const std::string& step) const {
    return JsonCursor(node, _file, _path + "/" + step);
}

JsonCursor JsonCursor::At(std::string_view name, const std::string& expected) const {
    if (!_node->is_object()) Fail("an object");
    auto it = _node->find(std::string(name));
    // Thrown directly because Fail would name this object: with the cursor at /player, a missing
    // "hp" is reported at /player/hp.
    if (it == _node->end()) throw AssetError(_file, _path + "/" + AssetError::PointerToken(name), expected);
    return Child(*it, AssetError::PointerToken(name));
}

// Only a missing member gives nullopt. One that holds null is found, and a typed read of it then
// fails.
std::optional<JsonCursor> JsonCursor::Find(std::string_view name) const {
    if (!_node->is_object()) Fail("an object");
    auto it = _node->find(std::string(name));
    if (it == _node->end()) return std::nullopt;
    return Child(*it, AssetError::PointerToken(name));
}

// Stops at the first unknown member it meets and lists the known names in the message.
void JsonCursor::OnlyKeys(std::initializer_list<std::string_view> known) const {
    if (!_node->is_object()) Fail("an object");
    for (auto it = _node->begin(); it != _node->end(); ++it) {
        bool ok = false;
        for (auto k : known) ok = ok || it.key() == k;
        if (ok) continue;
        std::string names;
        for (auto k : known) names += (names.empty() ? "" : ", ") + std::string(k);
        throw AssetError(_file, _path + "/" + AssetError::PointerToken(it.key()),
                         "no such member here (known: " + names + ")");
    }
}

size_t JsonCursor::Size() const {
    if (!_node->is_array()) Fail("an array");
    return _node->size();
}

size_t JsonCursor::Size(size_t min, size_t max) const {
    // The largest size_t stands for "no upper limit". It only changes the wording, since no size
    // can exceed it.
    const bool bounded = max != std::numeric_limits<size_t>::max();
    const std::string expected = min == max ? "an array of exactly " + std::to_string(min) + " elements"
                                 : min == 0 ? "an array of at most " + std::to_string(max) + " elements"
                                 : !bounded ? "an array of at least " + std::to_string(min) + " elements"
                                            : "an array of at least " + std::to_string(min) + " and at most " +
                                                  std::to_string(max) + " elements";
    // The kind is tested first because size() also answers for other values: an object gives its
    // member count and a plain value gives 1.
    if (!_node->is_array() || _node->size() < min || _node->size() > max) Fail(expected);
    return _node->size();
}

JsonCursor JsonCursor::operator[](size_t i) const {
    if (!_node->is_array()) Fail("an array");
    // The library does not check an index on a const list, so it must be checked here. Index 2 in
    // a list of two asks for "at least 3 elements".
    if (i >= _node->size()) Fail("an array of at least " + std::to_string(i + 1) + " elements");
    return Child((*_node)[i], std::to_string(i));
}

std::string JsonCursor::String() const {
    if (!_node->is_string()) Fail("a text");
    return _node->get<std::string>();
}

bool JsonCursor::Bool() const {
    if (!_node->is_boolean()) Fail("true or false");
    return _node->get<bool>();
}

// Takes whole and floating-point numbers alike; whole numbers beyond 2^53 may be rounded to the
// nearest double.
double JsonCursor::Number() const {
    if (!_node->is_number()) Fail("a number");
    const double v = _node->get<double>();
    if (!std::isfinite(v)) Fail("a finite number");
    return v;
}

// Both ends are allowed, and a wrong kind gives the same message as a value out of range.
double JsonCursor::NumberIn(double min, double max) const {
    const std::string expected = "a number from " + Text(min) + " to " + Text(max);
    if (!_node->is_number()) Fail(expected);
    const double v = _node->get<double>();
    if (!std::isfinite(v) || v < min || v > max) Fail(expected);
    return v;
}

int JsonCursor::Integer() const { return IntegerIn(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

int JsonCursor::IntegerIn(int min, int max) const {
    const std::string expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // The library goes by how the number was written: 5 passes, while 5.0 is a floating-point
    // value and fails.
    if (!_node->is_number_integer()) Fail(expected);
    // Read as signed, 18446744073709551615 would wrap to -1 and could pass, so unsigned values are
    // compared as unsigned.
    if (_node->is_number_unsigned()) {
        const auto v = _node->get<uint64_t>();
        // The signs of the limits are tested before the casts, because a max of -1 would become
        // the largest uint64_t and let everything through. A negative min needs no test, as v is
        // at least 0.
        if (max < 0 || v > static_cast<uint64_t>(max) || (min > 0 && v < static_cast<uint64_t>(min))) Fail(expected);
        return static_cast<int>(v);
    }
    const auto v = _node->get<int64_t>();  // a signed value: unsigned ones were taken above
    if (v < min || v > max) Fail(expected);
    return static_cast<int>(v);
}

uint64_t JsonCursor::Unsigned() const { return UnsignedIn(0, std::numeric_limits<uint64_t>::max()); }

uint64_t JsonCursor::UnsignedIn(uint64_t min, uint64_t max) const {
    // The parser keeps every whole number from 0 up as unsigned, negative ones as signed.
    if (!_node->is_number_unsigned() || _node->get<uint64_t>() < min || _node->get<uint64_t>() > max)
        Fail("a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return _node->get<uint64_t>();
}

// Only unsigned values above 2^63 - 1 need refusing: 9223372036854775808 would otherwise come back
// as the lowest int64_t.
int64_t JsonCursor::Long() const {
    constexpr auto Most = std::numeric_limits<int64_t>::max();
    const bool fits =
        _node->is_number_integer() && !(_node->is_number_unsigned() && _node->get<uint64_t>() > uint64_t(Most));
    if (!fits)
        Fail("a whole number from " + std::to_string(std::numeric_limits<int64_t>::min()) + " to " +
             std::to_string(Most));
    return _node->get<int64_t>();
}

// Each number is checked as a double before it is narrowed to float, and one out of range is
// reported at its own path, ending in /0 or /1.
Vector2 JsonCursor::Pair(float min, float max) const {
    if (!_node->is_array() || _node->size() != 2) Fail("a pair of numbers [x, y]");
    return {static_cast<float>((*this)[0].NumberIn(min, max)), static_cast<float>((*this)[1].NumberIn(min, max))};
}

Vector3 JsonCursor::Triple(float min, float max) const {
    if (!_node->is_array() || _node->size() != 3) Fail("three numbers [x, y, z]");
    return {static_cast<float>((*this)[0].NumberIn(min, max)), static_cast<float>((*this)[1].NumberIn(min, max)),
            static_cast<float>((*this)[2].NumberIn(min, max))};
}

Color JsonCursor::HtmlColour() const {
    const std::string expected = "an HTML colour (\"#RRGGBB\", \"#RGB\", with optional alpha, or a colour name)";
    Color c;
    // The kind is tested first because get<std::string>() on another kind throws the library's own
    // exception, which carries neither file nor path.
    if (!_node->is_string() || !ColorUtility::TryParseHtmlString(_node->get<std::string>(), c)) Fail(expected);
    return c;
}

// Needs at least one key, and the two key forms may be mixed in one list. Failures are raised on
// the key's own cursor, so the message names its index.
AnimationCurve JsonCursor::Curve() const {
    constexpr float Reach = 1e6f;
    const std::string keyForm = "a key [time, value] or {\"time\", \"value\", \"inTangent\", \"outTangent\"}";
    std::vector<Keyframe> keys;
    for (size_t i = 0, n = Size(1, std::numeric_limits<size_t>::max()); i < n; ++i) {
        const JsonCursor k = (*this)[i];
        Keyframe key;
        if (k.node().is_array()) {
            if (k.node().size() != 2) k.Fail(keyForm);
            key.time = static_cast<float>(k[0].NumberIn(-Reach, Reach));
            key.value = static_cast<float>(k[1].NumberIn(-Reach, Reach));
        } else if (k.node().is_object()) {
            k.OnlyKeys({"time", "value", "inTangent", "outTangent"});
            key.time = static_cast<float>(k.At("time", "the key's time").NumberIn(-Reach, Reach));
            key.value = static_cast<float>(k.At("value", "the key's value").NumberIn(-Reach, Reach));
            // A tangent left out keeps the value a new Keyframe starts with.
            key.inTangent = static_cast<float>(k.Number("inTangent", key.inTangent, -Reach, Reach));
            key.outTangent = static_cast<float>(k.Number("outTangent", key.outTangent, -Reach, Reach));
        } else {
            // Fail does not return, so a key of any other kind never reaches the push below.
            k.Fail(keyForm);
        }
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

// The named readers fall back only when the member is missing; one of the wrong kind, null
// included, still throws.
std::string JsonCursor::String(const char* name, std::string fallback) const {
    auto c = Find(name);
    return c ? c->String() : std::move(fallback);
}

bool JsonCursor::Bool(const char* name, bool fallback) const {
    auto c = Find(name);
    return c ? c->Bool() : fallback;
}

double JsonCursor::Number(const char* name, double fallback) const {
    auto c = Find(name);
    return c ? c->Number() : fallback;
}

// The limits apply to a value from the document; the fallback is returned unchecked.
double JsonCursor::Number(const char* name, double fallback, double min, double max) const {
    auto c = Find(name);
    return c ? c->NumberIn(min, max) : fallback;
}
