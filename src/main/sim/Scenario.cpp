#include "main/sim/Scenario.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/AssetError.hpp"

namespace {
using json = nlohmann::json;

struct Reader {
    const std::string& file;

    [[noreturn]] void Fail(const std::string& path, const std::string& expected) const {
        throw AssetError(file, path, expected);
    }
    double Number(const json& j, const std::string& path, double lo, double hi) const {
        if (!j.is_number()) Fail(path, "a number");
        double v = j.get<double>();
        if (v < lo || v > hi) Fail(path, "a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return v;
    }
    int Int(const json& j, const std::string& path, int lo, int hi) const {
        if (!j.is_number_integer()) Fail(path, "an integer");
        // Above INT64_MAX the value would wrap to a negative one.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
            Fail(path, "an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
        auto v = j.get<int64_t>();
        if (v < lo || v > hi) Fail(path, "an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
        return static_cast<int>(v);
    }
    ScenarioAction Action(const json& a, const std::string& path) const {
        if (!a.is_object()) Fail(path, "an object with \"t\" and one of tap, pause, resume, appClose");
        ScenarioAction act;
        if (!a.contains("t")) Fail(path + "/t", "the time in seconds");
        act.at = Number(a["t"], path + "/t", 0, 1e7);
        if (a.contains("finger")) act.finger = Int(a["finger"], path + "/finger", 0, 3);
        int kinds = 0;
        if (a.contains("tap")) {
            ++kinds;
            const json& tap = a["tap"];
            std::string tp = path + "/tap";
            if (!tap.is_object()) Fail(tp, "an object {\"shaft\", \"floor\"}, {\"x\", \"y\"} or {\"ui\"}");
            if (tap.contains("ui")) {
                if (!tap["ui"].is_string() || tap["ui"].get<std::string>().empty()) Fail(tp + "/ui", "a UI control's name");
                act.kind = ScenarioAction::Kind::UITap;
                act.ui = tap["ui"].get<std::string>();
            } else if (tap.contains("shaft") || tap.contains("floor")) {
                if (!tap.contains("shaft")) Fail(tp + "/shaft", "a shaft index");
                if (!tap.contains("floor")) Fail(tp + "/floor", "a floor number");
                act.kind = ScenarioAction::Kind::DoorTap;
                act.shaft = Int(tap["shaft"], tp + "/shaft", 0, 1000);
                act.floor = Int(tap["floor"], tp + "/floor", 1, 1000);
            } else if (tap.contains("x") && tap.contains("y")) {
                act.kind = ScenarioAction::Kind::ScreenTap;
                act.point = {static_cast<float>(Number(tap["x"], tp + "/x", 0, 1)),
                             static_cast<float>(Number(tap["y"], tp + "/y", 0, 1))};
            } else {
                Fail(tp, "\"shaft\" and \"floor\", \"x\" and \"y\", or \"ui\"");
            }
        }
        for (auto [key, kind] : {std::pair{"pause", ScenarioAction::Kind::Pause},
                                 std::pair{"resume", ScenarioAction::Kind::Resume},
                                 std::pair{"appClose", ScenarioAction::Kind::AppClose}}) {
            if (!a.contains(key)) continue;
            if (!a[key].is_boolean() || !a[key].get<bool>()) Fail(path + "/" + key, "true");
            ++kinds;
            act.kind = kind;
        }
        if (kinds != 1) Fail(path, "exactly one of tap, pause, resume, appClose");
        return act;
    }
};
}  // namespace

Scenario ParseScenario(const std::string& text, const std::string& sourceName) {
    Reader r{sourceName};
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) r.Fail("", "valid JSON");
    if (!j.is_object()) r.Fail("", "an object");
    Scenario s;
    if (j.contains("building")) {
        if (!j["building"].is_string()) r.Fail("/building", "a file path");
        s.building = j["building"].get<std::string>();
    }
    if (j.contains("scene")) {
        const json& sc = j["scene"];
        if (sc.is_number_integer()) s.scene = std::to_string(r.Int(sc, "/scene", 0, 99));
        else if (sc.is_string() && !sc.get<std::string>().empty()) s.scene = sc.get<std::string>();
        else r.Fail("/scene", "a scene name or build index");
    }
    if (j.contains("seed")) s.seed = static_cast<uint64_t>(r.Int(j["seed"], "/seed", 0, 2147483647));
    if (j.contains("seconds")) s.seconds = r.Number(j["seconds"], "/seconds", 0, 1e7);
    if (j.contains("bot")) {
        const json& b = j["bot"];
        if (!b.is_string() || (b != "none" && b != "casual" && b != "expert")) r.Fail("/bot", "\"none\", \"casual\" or \"expert\"");
        s.bot = b.get<std::string>();
    }
    if (j.contains("actions")) {
        if (!j["actions"].is_array()) r.Fail("/actions", "an array");
        for (size_t i = 0; i < j["actions"].size(); ++i)
            s.actions.push_back(r.Action(j["actions"][i], "/actions/" + std::to_string(i)));
    }
    std::stable_sort(s.actions.begin(), s.actions.end(),
                     [](const ScenarioAction& a, const ScenarioAction& b) { return a.at < b.at; });
    return s;
}

Scenario LoadScenario(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path, "", "a readable scenario file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseScenario(ss.str(), path);
}
