/*
 * Turns scenario JSON into a Scenario and checks types and ranges as it reads. ParseScenario takes
 * the top-level fields, has Action convert each entry of the action list, and sorts the result by
 * time. Optional fields that are absent keep the defaults of their struct. Problems are reported
 * through the cursor's Fail, at the value concerned.
 */
#include "main/sim/Scenario.hpp"

#include <algorithm>

#include "main/sim/LevelRun.hpp"
#include "platform/core/JsonCursor.hpp"

namespace {
// The latest an action may come: the longest run there is.
constexpr double kLatest = LevelRun::LongestRun;

ScenarioAction Action(const JsonCursor& a) {
    if (!a.node().is_object()) a.Fail("an object with \"t\" and one of tap, swipe, key, pause, resume, appClose");
    ScenarioAction act;
    act.at = a.At("t", "the time in seconds").NumberIn(0, kLatest);
    if (auto finger = a.Find("finger")) act.finger = finger->IntegerIn(0, 3);
    // Counts the kinds found, so that an entry with none and an entry with two, such as tap and
    // key, are both refused at the end. Until then a later kind overwrites act.kind.
    int kinds = 0;
    if (auto tap = a.Find("tap")) {
        ++kinds;
        if (!tap->node().is_object()) tap->Fail("an object {\"shaft\", \"floor\"}, {\"x\", \"y\"} or {\"ui\"}");
        // The forms are tried in order: "ui" wins over a door, and a door over a point.
        if (auto ui = tap->Find("ui")) {
            act.kind = ScenarioAction::Kind::UITap;
            act.ui = ui->String();
            if (act.ui.empty()) ui->Fail("a UI control's name");
        } else if (tap->Has("shaft") || tap->Has("floor")) {
            act.kind = ScenarioAction::Kind::DoorTap;
            // Shafts count from 0, floors from 1.
            act.shaft = tap->At("shaft", "a shaft index").IntegerIn(0, 1000);
            act.floor = tap->At("floor", "a floor number").IntegerIn(1, 1000);
        } else if (tap->Has("x") && tap->Has("y")) {
            act.kind = ScenarioAction::Kind::ScreenTap;
            // Points lie between 0 and 1 on both axes, so a pixel value such as 270 is refused.
            act.point = {static_cast<float>(tap->At("x").NumberIn(0, 1)),
                         static_cast<float>(tap->At("y").NumberIn(0, 1))};
        } else {
            tap->Fail("\"shaft\" and \"floor\", \"x\" and \"y\", or \"ui\"");
        }
    }
    if (auto swipe = a.Find("swipe")) {
        ++kinds;
        if (!swipe->node().is_object()) swipe->Fail("an object {\"from\": [x, y], \"to\": [x, y], \"seconds\": S}");
        act.kind = ScenarioAction::Kind::Swipe;
        act.point = swipe->At("from", "a screen point [x, y]").Pair(0, 1);
        act.to = swipe->At("to", "a screen point [x, y]").Pair(0, 1);
        if (auto seconds = swipe->Find("seconds")) act.seconds = seconds->NumberIn(0.02, 10);
    }
    if (auto key = a.Find("key")) {
        ++kinds;
        const auto named = key->node().is_string() ? Keyboard::Named(key->String()) : std::nullopt;
        // Fail must not return here, because *named is read just below.
        if (!named) key->Fail("one of \"Up\", \"Down\", \"PageUp\", \"PageDown\", \"Enter\", \"Escape\"");
        act.kind = ScenarioAction::Kind::Key;
        act.key = *named;
    }
    for (auto [key, kind] :
         {std::pair{"pause", ScenarioAction::Kind::Pause}, std::pair{"resume", ScenarioAction::Kind::Resume},
          std::pair{"appClose", ScenarioAction::Kind::AppClose}}) {
        const auto flag = a.Find(key);
        if (!flag) continue;
        // Only true is accepted: "pause": false is an error, not an action that does nothing.
        if (!flag->node().is_boolean() || !flag->Bool()) flag->Fail("true");
        ++kinds;
        act.kind = kind;
    }
    if (kinds != 1) a.Fail("exactly one of tap, swipe, key, pause, resume, appClose");
    return act;
}
}  // namespace

Scenario ParseScenario(const std::string& text, const std::string& sourceName) {
    const nlohmann::json root = JsonCursor::ParseObject(text, sourceName);
    const JsonCursor j(root, sourceName);
    Scenario s;
    if (auto b = j.Find("building")) s.building = b->String();
    if (auto sc = j.Find("scene")) {
        // An integer is kept as its decimal text, so 3 and "3" select the same scene.
        if (sc->node().is_number_integer())
            s.scene = std::to_string(sc->IntegerIn(0, 99));
        else if (sc->node().is_string() && !sc->String().empty())
            s.scene = sc->String();
        else
            sc->Fail("a scene name or build index");
    }
    if (auto seed = j.Find("seed")) s.seed = seed->Unsigned();
    if (auto seconds = j.Find("seconds")) s.seconds = seconds->NumberIn(0, LevelRun::LongestRun);
    if (auto b = j.Find("bot")) {
        // A value that is not a string ends in the same error as an unknown name.
        const std::string bot = b->node().is_string() ? b->String() : "";
        if (bot != "none" && bot != "casual" && bot != "expert") b->Fail("\"none\", \"casual\" or \"expert\"");
        s.bot = bot;
    }
    if (auto actions = j.Find("actions"))
        for (size_t i = 0; i < actions->Size(); ++i) s.actions.push_back(Action((*actions)[i]));
    // Actions are played by moving an index forward through the list, so they must be in time
    // order. The stable sort keeps the file's order for equal times: with t of 5, 2 and 5, the
    // entry at 2 comes first and the two at 5 stay as written.
    std::stable_sort(s.actions.begin(), s.actions.end(),
                     [](const ScenarioAction& a, const ScenarioAction& b) { return a.at < b.at; });
    return s;
}

Scenario LoadScenario(const std::string& path) {
    // The path doubles as the source name in error messages.
    return ParseScenario(JsonCursor::ReadFile(path, "a readable scenario file"), path);
}
