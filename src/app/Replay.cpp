/*
 * Turns a finished level into JSON text and back. Text() writes the head fields and then the
 * inputs; Load() limits the file's size and hands the content to Parse(), which stops at the first
 * value that breaks a rule. Writing and reading mirror each other, so a change to what InputJson()
 * or Text() writes needs its match in ParseInput(), ParseRecords() or Parse().
 */
#include "app/Replay.hpp"

#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/AssetError.hpp"
#include "platform/core/JsonCursor.hpp"
#include "platform/input/Keyboard.hpp"

namespace {
using json = nlohmann::ordered_json;
using Kind = Replay::Input::Kind;
using Device = InputEvent::Kind;

// A clock reading far beyond any session: a day of play, many times over.
constexpr double LatestTime = 1e7;
// Also the limit for the first object id. At 2^40 it leaves ample room in int64_t for adding
// MostFrames to a start frame.
constexpr uint64_t LatestFrame = uint64_t{1} << 40;

struct DeviceName {
    Device kind;
    const char* device;
    const char* phase;
};
// Used in both directions: InputJson() looks up the words for a kind, ParseInput() the kind for
// the words. A device kind without a row here would be written with no device field. Keys have no
// row, as they are stored by name.
constexpr DeviceName DeviceNames[] = {
    {Device::TouchDown, "touch", "down"}, {Device::TouchMove, "touch", "move"}, {Device::TouchUp, "touch", "up"},
    {Device::MouseDown, "mouse", "down"}, {Device::MouseMove, "mouse", "move"}, {Device::MouseUp, "mouse", "up"},
    {Device::PenDown, "pen", "down"},     {Device::PenMove, "pen", "move"},     {Device::PenUp, "pen", "up"},
};

// An up event is stored without a position, so both the writer and the reader ask this before they
// handle x and y.
bool IsUp(Device k) { return k == Device::TouchUp || k == Device::MouseUp || k == Device::PenUp; }
bool IsTouch(Device k) { return k == Device::TouchDown || k == Device::TouchMove || k == Device::TouchUp; }

// The ordered JSON type keeps fields in the order they are added, so "frame" leads every input
// line.
json InputJson(const Replay::Input& in) {
    json j{{"frame", in.frame}};
    switch (in.kind) {
        case Kind::Pause:
            j["pause"] = true;
            break;
        case Kind::Resume:
            j["resume"] = true;
            break;
        case Kind::AppPause:
            j["appPause"] = in.on;
            break;
        case Kind::AppFocus:
            j["appFocus"] = in.on;
            break;
        case Kind::Screen:
            j["screen"] = {in.width, in.height};
            break;
        case Kind::Device:
            if (in.event.kind == Device::KeyDown) {
                j["key"] = std::string(Keyboard::NameOf(in.event.key));
            } else {
                // A first finger's touch down in frame 12 becomes frame 12, "touch": "down",
                // "finger": 0, then x, y and time.
                for (const DeviceName& d : DeviceNames)
                    if (d.kind == in.event.kind) j[d.device] = d.phase;
                if (IsTouch(in.event.kind)) j["finger"] = in.event.finger;
                if (!IsUp(in.event.kind)) {
                    j["x"] = in.event.position.x;
                    j["y"] = in.event.position.y;
                }
            }
            j["time"] = in.event.time;
            break;
    }
    return j;
}

// Reads one input and insists that it holds exactly one kind of move. `kinds` counts the moves
// found along the way and is judged at the end. `previous` is the frame of the input before it,
// which keeps the list in frame order.
Replay::Input ParseInput(const JsonCursor& c, int64_t firstFrame, int64_t lastFrame, int64_t previous) {
    if (!c.node().is_object()) c.Fail("an object with \"frame\" and one input");
    Replay::Input in;
    const JsonCursor frame = c.At("frame", "the frame the input took effect in");
    // Several inputs may share a frame, but none may go back: after one in frame 140, 140 is
    // accepted and 139 refused.
    in.frame = static_cast<int64_t>(
        frame.UnsignedIn(static_cast<uint64_t>(std::max(firstFrame, previous)), static_cast<uint64_t>(lastFrame)));
    int kinds = 0;
    // A device field with an unknown phase matches no row and is not counted here; the next loop
    // deals with it.
    for (const DeviceName& d : DeviceNames) {
        auto phase = c.Find(d.device);
        if (!phase || !phase->node().is_string() || phase->String() != d.phase) continue;
        ++kinds;
        in.event.kind = d.kind;
    }
    // With nothing matched, a device field that is present must hold a bad phase. Failing on that
    // field gives a more exact message than the count at the end would.
    for (const char* device : {"touch", "mouse", "pen"})
        if (auto phase = c.Find(device); phase && kinds == 0) phase->Fail("\"down\", \"move\" or \"up\"");
    if (auto key = c.Find("key")) {
        ++kinds;
        // The type is tested first so that a number in "key" gets the same message as an unknown
        // name.
        const auto named = key->node().is_string() ? Keyboard::Named(key->String()) : std::nullopt;
        if (!named) key->Fail("a key's name, such as \"Escape\"");
        in.event.kind = Device::KeyDown;
        in.event.key = *named;
    }
    // The details are read only when one device or key event was found. With none there is nothing
    // to read, and with two the kind would be ambiguous, so both cases are left to the later
    // checks.
    if (kinds == 1) {
        if (IsTouch(in.event.kind)) in.event.finger = c.At("finger", "the touch's finger 0 to 2").IntegerIn(0, 2);
        if (in.event.kind != Device::KeyDown && !IsUp(in.event.kind)) {
            const auto largest = static_cast<double>(Replay::LargestScreen);
            in.event.position = {static_cast<float>(c.At("x", "a screen x in pixels").NumberIn(0, largest)),
                                 static_cast<float>(c.At("y", "a screen y in pixels").NumberIn(0, largest))};
        }
        in.event.time = c.At("time", "the event's time in seconds").NumberIn(0, LatestTime);
    }
    // Reads one of the true or false moves; a missing field is no error. Pause and resume accept
    // true alone, as their presence is the whole message, while appPause and appFocus carry their
    // state in the value.
    auto flag = [&](const char* name, Kind kind, bool mustBeTrue) {
        auto f = c.Find(name);
        if (!f) return;
        if (!f->node().is_boolean() || (mustBeTrue && !f->Bool())) f->Fail(mustBeTrue ? "true" : "true or false");
        ++kinds;
        in.kind = kind;
        in.on = f->Bool();
    };
    flag("pause", Kind::Pause, true);
    flag("resume", Kind::Resume, true);
    flag("appPause", Kind::AppPause, false);
    flag("appFocus", Kind::AppFocus, false);
    if (auto screen = c.Find("screen")) {
        ++kinds;
        in.kind = Kind::Screen;
        screen->Size(2, 2);
        in.width = (*screen)[0].IntegerIn(1, Replay::LargestScreen);
        in.height = (*screen)[1].IntegerIn(1, Replay::LargestScreen);
    }
    // An input with both "touch": "down" and "pause": true counts 2, and one with only a frame
    // counts 0; both are refused.
    if (kinds != 1) c.Fail("exactly one of touch, mouse, pen, key, pause, resume, appPause, appFocus, screen");
    return in;
}

// Each record is a list of type, key and value, as Text() writes it. The type is stored beside the
// value because a JSON number alone does not tell an int from a long.
void ParseRecords(const JsonCursor& list, SaveStore::Values& out) {
    const size_t n = list.Size(0, Replay::MostRecords);
    for (size_t i = 0; i < n; ++i) {
        const JsonCursor r = list[i];
        r.Size(3, 3);
        const std::string type = r[0].String();
        const std::string key = r[1].String();
        // The length is counted in bytes, so a key with letters outside ASCII reaches the limit
        // with fewer letters.
        if (key.empty() || key.size() > Replay::LongestKey || key.find_first_of("\r\n") != std::string::npos)
            r[1].Fail("a key of 1 to " + std::to_string(Replay::LongestKey) + " characters on one line");
        SaveStore::Value value;
        if (type == "int")
            value = static_cast<std::int32_t>(r[2].IntegerIn(INT32_MIN, INT32_MAX));
        else if (type == "long")
            value = r[2].Long();
        else if (type == "bool")
            value = r[2].Bool();
        else
            r[0].Fail("\"int\", \"long\" or \"bool\"");
        // emplace() leaves an existing entry alone and reports false, so a repeated key is an
        // error and never overwrites the first value.
        if (!out.emplace(key, value).second) r[1].Fail("a key not given before");
    }
}
}  // namespace

std::string Replay::Text() const {
    json records = json::array();
    for (const auto& [key, value] : this->records) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            records.push_back({"int", key, *i});
        else if (const auto* l = std::get_if<std::int64_t>(&value))
            records.push_back({"long", key, *l});
        else
            records.push_back({"bool", key, std::get<bool>(value)});
    }
    const json head{
        {"format", FormatVersion},
        {"version", version},
        {"building", building},
        {"buildingName", buildingName},
        {"seed", seed},
        {"player", player},
        {"score", score},
        {"stars", stars},
        {"screen", {screenWidth, screenHeight}},
        {"start",
         {{"frame", start.frameCount},
          {"time", start.time},
          {"unscaledTime", start.unscaledTime},
          {"timeScale", start.timeScale},
          {"random", {{"state", random.state}, {"inc", random.inc}}},
          {"nextId", nextId}}},
        {"records", records},
        {"endFrame", endFrame},
    };
    // The head on one line a field, the inputs one a line: readable, and small.
    std::string out = "{\n";
    // The outer object is put together by hand because dump() would give either one long line or a
    // line for every nested value. Each field can end in a comma since "inputs" always follows.
    for (auto it = head.begin(); it != head.end(); ++it)
        out += "  " + json(it.key()).dump() + ": " + it.value().dump() + ",\n";
    out += "  \"inputs\": [";
    // The separator goes before each input, with a comma from the second on, so the last one has
    // no trailing comma. An empty list closes on the same line.
    for (size_t i = 0; i < inputs.size(); ++i) out += (i ? ",\n    " : "\n    ") + InputJson(inputs[i]).dump();
    out += inputs.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

Replay Replay::Parse(std::string_view text, const std::string& file, const std::string& gameVersion) {
    const nlohmann::json root = JsonCursor::ParseObject(text, file);
    const JsonCursor j(root, file);
    j.OnlyKeys({"format", "version", "building", "buildingName", "seed", "player", "score", "stars", "screen", "start",
                "records", "endFrame", "inputs"});
    const JsonCursor format = j.At("format", "the replay format's number");
    // The format is settled before any other value is read, so a file in another format fails for
    // that reason and not for some field that differs. The type test makes 1.0 or "1" fail with
    // this message too.
    if (!format.node().is_number_integer() || format.Integer() != FormatVersion)
        format.Fail(std::to_string(FormatVersion) + " (the replay format this game reads)");
    Replay r;
    const JsonCursor version = j.At("version", "the game version that recorded it");
    r.version = version.String();
    // The match is exact, since another version may play the same inputs differently. ReplayShelf
    // relies on this refusal to mark a replay as not playable.
    if (r.version != gameVersion)
        version.Fail("\"" + gameVersion +
                     "\" (this game's version; a replay plays only in the version that recorded it)");
    r.building = j.At("building", "a building's number").IntegerIn(1, 10);
    r.buildingName = j.At("buildingName", "the building's name").String();
    if (r.buildingName.size() > 200) j.At("buildingName").Fail("a name of at most 200 characters");
    r.seed = j.At("seed", "the run's seed").Unsigned();
    r.player = j.At("player", "who played").String();
    if (r.player != "none" && r.player != "casual" && r.player != "expert")
        j.At("player").Fail("\"none\", \"casual\" or \"expert\"");
    r.score = j.At("score", "the level's score").IntegerIn(-1000000, 1000000);
    r.stars = j.At("stars", "the stars won").IntegerIn(0, 3);
    const JsonCursor screen = j.At("screen", "the screen's size [width, height] in pixels");
    screen.Size(2, 2);
    r.screenWidth = screen[0].IntegerIn(1, LargestScreen);
    r.screenHeight = screen[1].IntegerIn(1, LargestScreen);

    const JsonCursor start = j.At("start", "the state the level started from");
    start.OnlyKeys({"frame", "time", "unscaledTime", "timeScale", "random", "nextId"});
    r.start.frameCount = static_cast<int64_t>(start.At("frame").UnsignedIn(0, LatestFrame));
    r.start.time = start.At("time").NumberIn(0, LatestTime);
    r.start.unscaledTime = start.At("unscaledTime").NumberIn(0, LatestTime);
    r.start.timeScale = start.At("timeScale").NumberIn(0, 100);
    const JsonCursor random = start.At("random", "the random generator {\"state\", \"inc\"}");
    random.OnlyKeys({"state", "inc"});
    r.random.state = random.At("state").Unsigned();
    r.random.inc = random.At("inc").Unsigned();
    // The lowest bit decides: 7 passes and 6 is refused.
    if ((r.random.inc & 1u) == 0) random.At("inc").Fail("an odd whole number");
    r.nextId = start.At("nextId", "the first object id the level hands out").UnsignedIn(1, LatestFrame);

    ParseRecords(j.At("records", "the saved progress the level started with"), r.records);
    const auto first = r.start.frameCount;
    // The level must finish at least one frame after its start and within MostFrames of it. A
    // start at frame 100 allows 101 to 5184100.
    r.endFrame = static_cast<int64_t>(
        j.At("endFrame", "the frame the level finished in")
            .UnsignedIn(static_cast<uint64_t>(first) + 1, static_cast<uint64_t>(first + MostFrames)));
    const JsonCursor inputs = j.At("inputs", "the list of inputs");
    // The count is checked before memory is reserved for it, so a huge list is refused first.
    const size_t n = inputs.Size(0, MostInputs);
    r.inputs.reserve(n);
    // The start frame is the moment before the scene was built, so the first input can take effect
    // one frame later at the earliest.
    int64_t previous = first + 1;
    for (size_t i = 0; i < n; ++i) {
        r.inputs.push_back(ParseInput(inputs[i], first + 1, r.endFrame, previous));
        previous = r.inputs.back().frame;
    }
    return r;
}

Replay Replay::Load(const std::filesystem::path& file, const std::string& gameVersion) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The size is checked before the content is read into memory. If the size cannot be had, the
    // test is skipped and ReadFile() deals with the file. The shift by 20 turns bytes into the 8
    // MB of the message.
    if (!ec && size > LargestFile)
        throw AssetError(file.string(), "", "a replay of at most " + std::to_string(LargestFile >> 20) + " MB");
    return Parse(JsonCursor::ReadFile(file, "a readable replay file"), file.string(), gameVersion);
}
