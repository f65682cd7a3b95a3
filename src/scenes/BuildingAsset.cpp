#include "scenes/BuildingAsset.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "building/Global_Functions.hpp"
#include "scenes/AssetReader.hpp"
#include "scenes/BuildingValidator.hpp"

namespace {
using json = nlohmann::json;

constexpr float kMaxCoordinate = 1000;
constexpr float kCameraReach = 250;   // taps are cast 300 units; leave a margin
constexpr float kShaftSpacing = 2;

std::string At(const std::string& path, size_t i) { return path + "/" + std::to_string(i); }

class BuildingReader {
public:
    BuildingReader(const std::string& file, BuildingValidator::Use use)
        : r(file), tutorial(use == BuildingValidator::Use::Tutorial) {}

    BuildingDescription Read(const json& root) {
        r.Object(root, "");
        // The tutorial earns no stars, so its file has no thresholds.
        if (tutorial)
            Only(root, "", {"name", "storeys", "floorsThru", "width", "depth", "floors", "shafts", "spawnPoints",
                            "spawnFrequency", "NPC", "VIP", "timeBetweenSpawns", "timeBetweenVIPSpawns", "camera",
                            "lights", "palette", "scenery"});
        else
            Only(root, "", {"name", "storeys", "floorsThru", "width", "depth", "floors", "shafts", "spawnPoints",
                            "spawnFrequency", "NPC", "VIP", "timeBetweenSpawns", "timeBetweenVIPSpawns", "camera",
                            "stars", "lights", "palette", "scenery"});
        BuildingDescription d;
        LevelDescription& lv = d.level;
        if (r.Has(root, "name")) lv.name = r.String(root["name"], "/name");
        d.storeys = r.Int(r.Member(root, "", "storeys", "the number of storeys"), "/storeys", 1, 100);
        ReadPlayRange(root, d);
        if (r.Has(root, "width")) d.width = r.Number(root["width"], "/width", 4, kMaxCoordinate);
        if (r.Has(root, "depth")) d.depth = r.Number(root["depth"], "/depth", 2, kMaxCoordinate);
        ReadFloors(root, d);
        ReadShafts(root, d);
        ReadSpawning(root, d);
        CheckOnWalkableStorey(d);
        ReadCamera(root, d);
        if (!tutorial) ReadStars(root, lv);
        ReadLights(root, lv);
        ReadPalette(root, lv);
        ReadScenery(root, lv);
        return d;
    }

private:
    AssetReader r;
    const bool tutorial;

    void Only(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const bool known = std::any_of(allowed.begin(), allowed.end(),
                                           [&](const char* k) { return it.key() == k; });
            if (known) continue;
            std::string names;
            for (const char* k : allowed) names += std::string(names.empty() ? "" : ", ") + k;
            r.Fail(path + "/" + it.key(), "no such field here (known: " + names + ")");
        }
    }

    LevelDescription::IntPair IntPair(const json& j, const std::string& path, int lo, int hi, bool strict) const {
        if (!j.is_array() || j.size() != 2) Fail2(path, lo, hi, strict);
        LevelDescription::IntPair p{r.Int(j[0], path + "/0", lo, hi), r.Int(j[1], path + "/1", lo, hi)};
        if (strict ? p.x >= p.y : p.x > p.y) Fail2(path, lo, hi, strict);
        return p;
    }
    [[noreturn]] void Fail2(const std::string& path, int lo, int hi, bool strict) const {
        r.Fail(path, "a pair of integers [x, y] from " + std::to_string(lo) + " to " + std::to_string(hi) + " with x " +
                         (strict ? "<" : "<=") + " y");
    }

    void ReadPlayRange(const json& root, BuildingDescription& d) const {
        auto p = IntPair(r.Member(root, "", "floorsThru", "the play range [lowest, highest]"), "/floorsThru", 1,
                         d.storeys, true);
        d.floorsThruLow = p.x;
        d.floorsThruHigh = p.y;
    }

    Vector2 PointXZ(const json& j, const std::string& path, const BuildingDescription& d) const {
        if (!j.is_array() || j.size() != 2) r.Fail(path, "a point [x, z]");
        return {r.Number(j[0], path + "/0", -d.width / 2, d.width / 2),
                r.Number(j[1], path + "/1", -d.depth / 2, d.depth / 2)};
    }

    void ReadFloors(const json& root, BuildingDescription& d) const {
        const json& floors = r.Member(root, "", "floors", "one entry per storey, floor 1 first");
        r.Array(floors, "/floors");
        if (floors.size() != static_cast<size_t>(d.storeys))
            r.Fail("/floors", "exactly " + std::to_string(d.storeys) + " entries, one per storey");
        for (size_t i = 0; i < floors.size(); ++i) {
            const std::string fp = At("/floors", i);
            const json& f = r.Object(floors[i], fp);
            Only(f, fp, {"exits", "singleRallyPoint"});
            BuildingDescription::Floor floor;
            if (r.Has(f, "singleRallyPoint")) floor.SingleRallyPoint = r.Bool(f["singleRallyPoint"], fp + "/singleRallyPoint");
            if (r.Has(f, "exits")) {
                const json& exits = r.Array(f["exits"], fp + "/exits");
                for (size_t k = 0; k < exits.size(); ++k) {
                    Vector2 p = PointXZ(exits[k], At(fp + "/exits", k), d);
                    floor.exitPoints.push_back({p.x, 0, p.y});
                }
            }
            d.floors.push_back(std::move(floor));
        }
    }

    void ReadShafts(const json& root, BuildingDescription& d) const {
        const json& shafts = r.Array(r.Member(root, "", "shafts", "the lift shafts"), "/shafts", 1);
        for (size_t i = 0; i < shafts.size(); ++i) {
            const std::string sp = At("/shafts", i);
            const json& s = r.Object(shafts[i], sp);
            Only(s, sp, {"x", "z", "floors", "speed", "capacity", "zidivur", "car"});
            BuildingDescription::Shaft shaft;
            shaft.x = r.Number(r.Member(s, sp, "x", "the shaft's horizontal position"), sp + "/x", -d.width / 2,
                               d.width / 2);
            if (r.Has(s, "z")) shaft.z = r.Number(s["z"], sp + "/z", -d.depth / 2, d.depth / 2);
            const json& floors = r.Array(r.Member(s, sp, "floors", "the floors it serves"), sp + "/floors", 2);
            for (size_t k = 0; k < floors.size(); ++k) {
                const std::string fp = At(sp + "/floors", k);
                const int f = r.Int(floors[k], fp, 1, d.storeys);
                if (std::find(shaft.floors.begin(), shaft.floors.end(), f) != shaft.floors.end())
                    r.Fail(fp, "a floor not already listed for this shaft");
                shaft.floors.push_back(f);
            }
            if (r.Has(s, "speed")) shaft.speed = r.Number(s["speed"], sp + "/speed", 0.1f, 100);
            if (r.Has(s, "capacity")) shaft.capacity = r.Int(s["capacity"], sp + "/capacity", 1, 100);
            if (r.Has(s, "zidivur")) shaft.zidivur = r.Bool(s["zidivur"], sp + "/zidivur");
            if (r.Has(s, "car")) shaft.hasCar = r.Bool(s["car"], sp + "/car");
            for (size_t k = 0; k < d.shafts.size(); ++k)
                if (std::fabs(d.shafts[k].x - shaft.x) < kShaftSpacing)
                    r.Fail(sp + "/x", "a position at least 2 units from shaft " + std::to_string(k));
            d.shafts.push_back(std::move(shaft));
        }
    }

    // Passengers walk only in front of the landing doors: the storey ends at the door line.
    void CheckOnWalkableStorey(const BuildingDescription& d) const {
        float doorLine = d.depth / 2;
        for (const auto& s : d.shafts) doorLine = std::min(doorLine, s.z);
        const std::string expected = "a point in front of the landing doors (z below " + std::to_string(doorLine) + ")";
        for (size_t i = 0; i < d.floors.size(); ++i)
            for (size_t k = 0; k < d.floors[i].exitPoints.size(); ++k)
                if (d.floors[i].exitPoints[k].z >= doorLine) r.Fail(At(At("/floors", i) + "/exits", k) + "/1", expected);
        for (size_t k = 0; k < d.level.spawnPoints.size(); ++k)
            if (d.level.spawnPoints[k].y >= doorLine) r.Fail(At("/spawnPoints", k) + "/1", expected);
    }

    void ReadSpawning(const json& root, BuildingDescription& d) const {
        LevelDescription& lv = d.level;
        const std::string perFloor = "one entry per floor of the play range";
        const json& points = r.Array(r.Member(root, "", "spawnPoints", perFloor), "/spawnPoints");
        for (size_t k = 0; k < points.size(); ++k) lv.spawnPoints.push_back(PointXZ(points[k], At("/spawnPoints", k), d));

        const json& freq = r.Array(r.Member(root, "", "spawnFrequency", perFloor), "/spawnFrequency");
        for (size_t k = 0; k < freq.size(); ++k) lv.spawnFrequency.push_back(r.Int(freq[k], At("/spawnFrequency", k), 0, 100));

        const json& npc = r.Array(r.Member(root, "", "NPC", "the passenger kinds"), "/NPC", 1);
        for (size_t k = 0; k < npc.size(); ++k) lv.NPC.push_back(r.String(npc[k], At("/NPC", k)));
        lv.VIP = r.String(r.Member(root, "", "VIP", "the VIP kind"), "/VIP");

        if (r.Has(root, "timeBetweenSpawns"))
            lv.timeBetweenSpawns = IntPair(root["timeBetweenSpawns"], "/timeBetweenSpawns", 0, 3600, true);
        if (r.Has(root, "timeBetweenVIPSpawns"))
            lv.timeBetweenVIPSpawns = IntPair(root["timeBetweenVIPSpawns"], "/timeBetweenVIPSpawns", 0, 3600, true);
    }

    void ReadCamera(const json& root, BuildingDescription& d) const {
        LevelDescription::Camera& c = d.level.camera;
        const json& cam = r.Object(r.Member(root, "", "camera", "the camera's rig, sizes, curve and speed"), "/camera");
        Only(cam, "/camera", {"rig", "startSize", "CameraValues", "curve", "speed"});
        c.rig = r.Vec3(r.Member(cam, "/camera", "rig", "the rig's position [x, y, z]"), "/camera/rig");
        c.startSize = r.Number(r.Member(cam, "/camera", "startSize", "the starting orthographic size"),
                               "/camera/startSize", 0.5f, 500);
        if (r.Has(cam, "CameraValues")) {
            c.CameraValues = r.Pair(cam["CameraValues"], "/camera/CameraValues");
            if (c.CameraValues.y <= 0) r.Fail("/camera/CameraValues/1", "an orthographic size above 0");
        }
        c.curve = r.Curve(r.Member(cam, "/camera", "curve", "the easing curve keys"), "/camera/curve");
        // The opening move ends only when the size lands on its target, i.e. at value 1.
        if (c.curve.Evaluate(1) != 1.0f) r.Fail("/camera/curve", "a curve whose value at time 1 is exactly 1");
        c.speed = r.Number(r.Member(cam, "/camera", "speed", "the move's progress per second"), "/camera/speed",
                           0.01f, 100);
        for (size_t i = 0; i < d.shafts.size(); ++i) {
            for (int f : d.shafts[i].floors) {
                const Vector3 door{d.shafts[i].x, static_cast<float>(Global_Functions::CalculateHeight(f)),
                                   d.shafts[i].z};
                if (c.rig.z >= door.z || Vector3::Distance(c.rig, door) > kCameraReach)
                    r.Fail("/camera/rig", "a position in front of the building (lower z) within 250 units of every "
                                          "landing door, so taps reach them");
            }
        }
    }

    void ReadStars(const json& root, LevelDescription& lv) const {
        const json& s = r.Member(root, "", "stars", "three score thresholds");
        if (!s.is_array() || s.size() != 3) r.Fail("/stars", "three integers [one, two, three stars]");
        for (size_t i = 0; i < 3; ++i) {
            lv.stars[i] = r.Int(s[i], At("/stars", i), -100000, 100000);
        }
    }

    void ReadLights(const json& root, LevelDescription& lv) const {
        if (!r.Has(root, "lights")) return;
        const json& l = r.Object(root["lights"], "/lights");
        Only(l, "/lights", {"centred", "key", "fill"});
        if (r.Has(l, "centred")) lv.lights.centred = r.Bool(l["centred"], "/lights/centred");
        if (r.Has(l, "key")) lv.lights.key = r.Vec3(l["key"], "/lights/key");
        if (r.Has(l, "fill")) lv.lights.fill = r.Vec3(l["fill"], "/lights/fill");
    }

    void ReadPalette(const json& root, LevelDescription& lv) const {
        const json& p = r.Object(r.Member(root, "", "palette", "the building's colours"), "/palette");
        Only(p, "/palette", {"building", "doors", "background", "fog", "bloom"});
        auto& pal = lv.palette;
        for (auto [key, colour] : {std::pair{"building", &pal.building}, std::pair{"doors", &pal.doors},
                                   std::pair{"background", &pal.background}, std::pair{"fog", &pal.fog},
                                   std::pair{"bloom", &pal.bloom}}) {
            const std::string path = std::string("/palette/") + key;
            *colour = r.HtmlColour(r.Member(p, "/palette", key, "an HTML colour"), path);
        }
    }

    void ReadScenery(const json& root, LevelDescription& lv) const {
        if (!r.Has(root, "scenery")) return;
        const json& items = r.Array(root["scenery"], "/scenery");
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string ip = At("/scenery", i);
            const json& it = r.Object(items[i], ip);
            LevelDescription::Scenery s;
            const std::string kind = r.String(r.Member(it, ip, "kind", "the scenery kind"), ip + "/kind");
            s.position = r.Vec3(r.Member(it, ip, "position", "a position [x, y, z]"), ip + "/position");
            if (kind == "prop") {
                Only(it, ip, {"kind", "position", "size", "colour"});
                s.kind = LevelDescription::Scenery::Kind::Prop;
                s.size = r.Vec3(r.Member(it, ip, "size", "a size [x, y, z]"), ip + "/size");
                if (s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0) r.Fail(ip + "/size", "three sizes above 0");
                s.colour = r.HtmlColour(r.Member(it, ip, "colour", "an HTML colour"), ip + "/colour");
            } else if (kind == "turbine") {
                Only(it, ip, {"kind", "position", "rotationSpeed"});
                s.kind = LevelDescription::Scenery::Kind::Turbine;
                s.rotationSpeed = r.Number(r.Member(it, ip, "rotationSpeed", "degrees per second"),
                                           ip + "/rotationSpeed", -3600, 3600);
            } else if (kind == "metalDetector") {
                Only(it, ip, {"kind", "position", "litColour"});
                s.kind = LevelDescription::Scenery::Kind::MetalDetector;
                s.colour = r.HtmlColour(r.Member(it, ip, "litColour", "an HTML colour"), ip + "/litColour");
            } else {
                r.Fail(ip + "/kind", "\"prop\", \"turbine\" or \"metalDetector\"");
            }
            lv.scenery.push_back(s);
        }
    }
};
}  // namespace

BuildingDescription BuildingAsset::ParseFormat(const std::string& text, const std::string& sourceName, Use use) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) throw AssetError(sourceName, "", "valid JSON");
    return BuildingReader(sourceName, use).Read(root);
}

BuildingDescription BuildingAsset::LoadFormat(const std::string& path, Use use) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path, "", "a readable building file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseFormat(ss.str(), path, use);
}

BuildingDescription BuildingAsset::Parse(const std::string& text, const std::string& sourceName, Use use) {
    return Enforced(ParseFormat(text, sourceName, use), sourceName, use);
}

BuildingDescription BuildingAsset::Load(const std::string& path, Use use) {
    return Enforced(LoadFormat(path, use), path, use);
}

BuildingDescription BuildingAsset::Enforced(BuildingDescription d, const std::string& file, Use use) {
    const auto broken = BuildingValidator::Check(d, use);
    if (!broken.empty()) throw AssetError(file, broken.front().path, broken.front().expected);
    return d;
}
