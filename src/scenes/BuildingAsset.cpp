/*
 * Turns the text of a building file into a BuildingDescription in two stages. BuildingReader walks
 * the JSON with cursors, checking shape, ranges and those geometric rules that need several fields
 * together; Enforced then runs BuildingValidator on the result. The description is filled in step
 * by step, and later steps read what earlier ones stored, such as the storey count, the width and
 * depth and the shafts. The first problem met throws, so a partly filled description does not
 * reach the caller.
 */
#include "scenes/BuildingAsset.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "building/Global_Functions.hpp"
#include "platform/core/JsonCursor.hpp"
#include "scenes/BuildingValidator.hpp"
#include "scenes/PaletteAsset.hpp"

namespace {
constexpr float kMaxCoordinate = 1000;
constexpr float kCameraReach = 250;  // taps are cast 300 units; leave a margin
// Smallest distance in x between two shafts; their z positions play no part in the test.
constexpr float kShaftSpacing = 2;
// What one building may ask the scene builder for; far above any real building.
constexpr size_t kMaxShafts = 16;
// Counted over the shafts together, since each served floor of each shaft becomes one door.
constexpr size_t kMaxLandingDoors = 400;
constexpr size_t kMaxListed = 200;  // exits of a floor, spawn points, kinds, scenery items
// For lists with no cap of their own. A shaft's floor list is still bounded, because repeats are
// refused and floor numbers stop at the storey count.
constexpr size_t kAny = std::numeric_limits<size_t>::max();

// Appends an index to a JSON pointer; nested calls give paths such as /floors/2/exits/0/1, the z
// of the first exit on floor 3.
std::string At(const std::string& path, size_t i) { return path + "/" + std::to_string(i); }

float Number(const JsonCursor& c, float lo, float hi) { return static_cast<float>(c.NumberIn(lo, hi)); }

// Reads one building. It keeps the file name by reference, so the string passed in must outlive
// the reader; the callers here use it within a single expression.
class BuildingReader {
public:
    BuildingReader(const std::string& file, BuildingValidator::Use use)
        : _file(file), _tutorial(use == BuildingValidator::Use::Tutorial) {}

    BuildingDescription Read(const JsonCursor& root) {
        // The tutorial earns no stars, so its file has no thresholds.
        if (_tutorial)
            root.OnlyKeys({"name", "storeys", "floorsThru", "width", "depth", "floors", "shafts", "spawnPoints",
                           "spawnFrequency", "NPC", "VIP", "timeBetweenSpawns", "timeBetweenVIPSpawns", "camera",
                           "lights", "palette", "scenery"});
        else
            root.OnlyKeys({"name", "storeys", "floorsThru", "width", "depth", "floors", "shafts", "spawnPoints",
                           "spawnFrequency", "NPC", "VIP", "timeBetweenSpawns", "timeBetweenVIPSpawns", "camera",
                           "stars", "lights", "palette", "scenery", "orbitalLift"});
        // Starts from the description's own defaults, so an optional key that is absent leaves its
        // default in place.
        BuildingDescription d;
        LevelDescription& lv = d.level;
        lv.name = root.String("name", lv.name);
        // Comes before the play range, floors and shafts, which use the storey count as their
        // upper limit. Width and depth likewise have to be known before points are read.
        d.storeys = root.At("storeys", "the number of storeys").IntegerIn(1, 100);
        ReadPlayRange(root, d);
        if (auto w = root.Find("width")) d.width = Number(*w, 4, kMaxCoordinate);
        if (auto w = root.Find("depth")) d.depth = Number(*w, 2, kMaxCoordinate);
        ReadFloors(root, d);
        ReadShafts(root, d);
        ReadSpawning(root, d);
        // Has to wait until the exits, shafts and spawn points are all in, because the door line
        // depends on the whole set of shafts.
        CheckOnWalkableStorey(d);
        ReadCamera(root, d);
        if (!_tutorial) ReadStars(root, lv);
        ReadLights(root, lv);
        ReadPalette(root, lv);
        ReadScenery(root, lv);
        // In a tutorial file this finds nothing, since OnlyKeys has already refused the
        // orbitalLift key there.
        ReadOrbitalLift(root, d);
        return d;
    }

private:
    const std::string& _file;
    const bool _tutorial;

    // For checks made on the filled description, where no cursor stands at the offending value and
    // the path is put together by hand.
    [[noreturn]] void Fail(const std::string& path, const std::string& expected) const {
        throw AssetError(_file, path, expected);
    }

    static LevelDescription::IntPair IntPair(const JsonCursor& c, int lo, int hi, bool strict) {
        const std::string expected = "a pair of whole numbers [x, y] from " + std::to_string(lo) + " to " +
                                     std::to_string(hi) + " with x " + (strict ? "<" : "<=") + " y";
        if (!c.node().is_array() || c.node().size() != 2) c.Fail(expected);
        LevelDescription::IntPair p{c[0].IntegerIn(lo, hi), c[1].IntegerIn(lo, hi)};
        // Strict refuses equal ends: [5, 5] fails with it and passes without it. Each end has
        // already passed its own range test, so an error here is reported on the pair as a whole.
        if (strict ? p.x >= p.y : p.x > p.y) c.Fail(expected);
        return p;
    }

    void ReadPlayRange(const JsonCursor& root, BuildingDescription& d) const {
        // The strict pair from 1 to storeys means a one-storey building cannot pass: no x below y
        // fits between 1 and 1.
        auto p = IntPair(root.At("floorsThru", "the play range [lowest, highest]"), 1, d.storeys, true);
        d.floorsThruLow = p.x;
        d.floorsThruHigh = p.y;
    }

    // The result carries z in its y member. The limits are centred on the building's middle, so a
    // width of 40 allows x from -20 to 20.
    static Vector2 PointXZ(const JsonCursor& c, const BuildingDescription& d) {
        if (!c.node().is_array() || c.node().size() != 2) c.Fail("a point [x, z]");
        return {Number(c[0], -d.width / 2, d.width / 2), Number(c[1], -d.depth / 2, d.depth / 2)};
    }

    void ReadFloors(const JsonCursor& root, BuildingDescription& d) const {
        const JsonCursor floors = root.At("floors", "one entry per storey, floor 1 first");
        const size_t n = static_cast<size_t>(d.storeys);
        // The count must match exactly, so index i is floor i + 1 and a floor without settings
        // still needs an empty object.
        if (!floors.node().is_array() || floors.node().size() != n)
            floors.Fail("exactly " + std::to_string(d.storeys) + " entries, one per storey");
        for (size_t i = 0; i < n; ++i) {
            const JsonCursor f = floors[i];
            f.OnlyKeys({"exits", "singleRallyPoint"});
            BuildingDescription::Floor floor;
            floor.SingleRallyPoint = f.Bool("singleRallyPoint", floor.SingleRallyPoint);
            if (auto exits = f.Find("exits"))
                for (size_t k = 0, m = exits->Size(0, kMaxListed); k < m; ++k) {
                    Vector2 p = PointXZ((*exits)[k], d);
                    // Puts z back in its own place; height 0 is right because the exit is later
                    // placed relative to its floor.
                    floor.exitPoints.push_back({p.x, 0, p.y});
                }
            d.floors.push_back(std::move(floor));
        }
    }

    void ReadShafts(const JsonCursor& root, BuildingDescription& d) const {
        const JsonCursor shafts = root.At("shafts", "the lift shafts");
        // Lives outside the loop so the door cap holds for the building and not per shaft.
        size_t doors = 0;
        for (size_t i = 0, n = shafts.Size(1, kMaxShafts); i < n; ++i) {
            const JsonCursor s = shafts[i];
            s.OnlyKeys({"x", "z", "floors", "speed", "capacity", "zidivur", "car"});
            BuildingDescription::Shaft shaft;
            shaft.x = Number(s.At("x", "the shaft's horizontal position"), -d.width / 2, d.width / 2);
            if (auto z = s.Find("z")) shaft.z = Number(*z, -d.depth / 2, d.depth / 2);
            const JsonCursor floors = s.At("floors", "the floors it serves");
            for (size_t k = 0, m = floors.Size(2, kAny); k < m; ++k) {
                const int f = floors[k].IntegerIn(1, d.storeys);
                // Looks only within this shaft; another shaft may serve the same floor. With floor
                // numbers limited to the storey count, refusing repeats also bounds the list.
                if (std::find(shaft.floors.begin(), shaft.floors.end(), f) != shaft.floors.end())
                    floors[k].Fail("a floor not already listed for this shaft");
                shaft.floors.push_back(f);
                // Incremented before the test, so the 400th door passes and the 401st fails.
                if (++doors > kMaxLandingDoors)
                    floors[k].Fail("at most " + std::to_string(kMaxLandingDoors) +
                                   " landing doors in the whole building");
            }
            if (auto v = s.Find("speed")) shaft.speed = Number(*v, 0.1f, 100);
            if (auto v = s.Find("capacity")) shaft.capacity = v->IntegerIn(1, 100);
            shaft.zidivur = s.Bool("zidivur", shaft.zidivur);
            shaft.hasCar = s.Bool("car", shaft.hasCar);
            // Compares with the shafts stored so far, so this one must be pushed after the loop or
            // it would fail against itself. Exactly 2 apart is accepted: x 0 and 2 pass, 0 and 1.9
            // do not.
            for (size_t k = 0; k < d.shafts.size(); ++k)
                if (std::fabs(d.shafts[k].x - shaft.x) < kShaftSpacing)
                    s.At("x").Fail("a position at least 2 units from shaft " + std::to_string(k));
            d.shafts.push_back(std::move(shaft));
        }
    }

    // Passengers walk only in front of the landing doors: the storey ends at the door line.
    void CheckOnWalkableStorey(const BuildingDescription& d) const {
        // The door line is the smallest shaft z, starting from the back of the storey. With depth
        // 10 and shafts at z 5 and 3 it is 3, so a point at z 3 fails and one at 2.9 passes.
        // BuildingBuilder derives the end of the walkable surface the same way; a change to one
        // needs the other.
        float doorLine = d.depth / 2;
        for (const auto& s : d.shafts) doorLine = std::min(doorLine, s.z);
        const std::string expected = "a point in front of the landing doors (z below " + std::to_string(doorLine) + ")";
        for (size_t i = 0; i < d.floors.size(); ++i)
            for (size_t k = 0; k < d.floors[i].exitPoints.size(); ++k)
                if (d.floors[i].exitPoints[k].z >= doorLine) Fail(At(At("/floors", i) + "/exits", k) + "/1", expected);
        // Spawn points are stored as x and z in a Vector2, so y is the depth here; in the file it
        // is element 1.
        for (size_t k = 0; k < d.level.spawnPoints.size(); ++k)
            if (d.level.spawnPoints[k].y >= doorLine) Fail(At("/spawnPoints", k) + "/1", expected);
    }

    // Checks the entries and caps the list lengths at 200. The lengths are not compared with the
    // play range in this step, although the messages ask for one entry per floor.
    void ReadSpawning(const JsonCursor& root, BuildingDescription& d) const {
        LevelDescription& lv = d.level;
        const std::string perFloor = "one entry per floor of the play range";
        const JsonCursor points = root.At("spawnPoints", perFloor);
        for (size_t k = 0, n = points.Size(0, kMaxListed); k < n; ++k) lv.spawnPoints.push_back(PointXZ(points[k], d));

        const JsonCursor freq = root.At("spawnFrequency", perFloor);
        for (size_t k = 0, n = freq.Size(0, kMaxListed); k < n; ++k)
            lv.spawnFrequency.push_back(freq[k].IntegerIn(0, 100));

        const JsonCursor npc = root.At("NPC", "the passenger kinds");
        for (size_t k = 0, n = npc.Size(1, kMaxListed); k < n; ++k) lv.NPC.push_back(npc[k].String());
        lv.VIP = root.At("VIP", "the VIP kind").String();

        // The strict pair needs the lower time to be below the upper one, so a fixed interval such
        // as [5, 5] is refused.
        if (auto t = root.Find("timeBetweenSpawns")) lv.timeBetweenSpawns = IntPair(*t, 0, 3600, true);
        if (auto t = root.Find("timeBetweenVIPSpawns")) lv.timeBetweenVIPSpawns = IntPair(*t, 0, 3600, true);
    }

    void ReadCamera(const JsonCursor& root, BuildingDescription& d) const {
        LevelDescription::Camera& c = d.level.camera;
        const JsonCursor cam = root.At("camera", "the camera's rig, sizes, curve and speed");
        cam.OnlyKeys({"rig", "startSize", "CameraValues", "curve", "speed"});
        c.rig = cam.At("rig", "the rig's position [x, y, z]").Triple(-1e6f, 1e6f);
        c.startSize = Number(cam.At("startSize", "the starting orthographic size"), 0.5f, 500);
        if (auto values = cam.Find("CameraValues")) {
            c.CameraValues = values->Pair(-1e6f, 1e6f);
            // Tested apart from the wide range given to Pair, which applies to both elements: x
            // may be negative, while y is an orthographic size and may not be zero or less.
            if (c.CameraValues.y <= 0) (*values)[1].Fail("an orthographic size above 0");
        }
        c.curve = CurveEndingAtOne(cam.At("curve", "the easing curve keys"));
        c.speed = Number(cam.At("speed", "the move's progress per second"), 0.01f, 100);
        // Relies on the shafts being read already. A single landing door that is too far away, or
        // not strictly behind the rig in z, fails the camera.
        for (size_t i = 0; i < d.shafts.size(); ++i) {
            for (int f : d.shafts[i].floors) {
                // Uses the same height function as BuildingBuilder, so the distance is measured to
                // the foot of the door where it will really stand. With the rig at z -100 and a
                // door at z 5 directly behind it, the distance is 105 and passes.
                const Vector3 door{d.shafts[i].x, static_cast<float>(Global_Functions::CalculateHeight(f)),
                                   d.shafts[i].z};
                if (c.rig.z >= door.z || Vector3::Distance(c.rig, door) > kCameraReach)
                    cam.At("rig").Fail(
                        "a position in front of the building (lower z) within 250 units of every "
                        "landing door, so taps reach them");
            }
        }
    }

    // The moves these curves shape (the opening move, the finale's) end only on their
    // targets, i.e. at value 1.
    static AnimationCurve CurveEndingAtOne(const JsonCursor& c) {
        AnimationCurve curve = c.Curve();
        // Compared exactly, with no tolerance: a curve that gives 0.99 at time 1 would leave its
        // move short of the target for good. What the curve does before time 1 is not restricted.
        if (curve.Evaluate(1) != 1.0f) c.Fail("a curve whose value at time 1 is exactly 1");
        return curve;
    }

    // The whole block is optional. It is read last because its limits come from the storey's width
    // and depth and from the shafts' door line.
    static void ReadOrbitalLift(const JsonCursor& root, BuildingDescription& d) {
        const auto o = root.Find("orbitalLift");
        if (!o) return;
        o->OnlyKeys({"position", "size", "insidePoints", "loadingZones", "ascent", "cameraRise", "cameraFollow"});
        BuildingDescription::OrbitalLift lift;
        lift.position = PointXZ(o->At("position", "the cabin's centre [x, z]"), d);
        const JsonCursor size = o->At("size", "the cabin's footprint [x, z]");
        lift.size = size.Pair(1, 1e6f);
        // Compares the size with the whole storey and not with the cabin's position, so this
        // limits the footprint alone.
        if (lift.size.x > d.width || lift.size.y > d.depth)
            size.Fail("a footprint [x, z] of at least 1 by 1 that fits the storey");
        const JsonCursor inside = o->At("insidePoints", "standing points in the cabin");
        for (size_t k = 0, n = inside.Size(1, kMaxListed); k < n; ++k) {
            const Vector2 p = inside[k].Pair(-1e6f, 1e6f);
            // Points are relative to the cabin's centre. A cabin 4 wide allows x from -1.7 to 1.7
            // (half of 4, less 0.3); the smallest cabin, 1 wide, leaves -0.2 to 0.2.
            if (std::fabs(p.x) > lift.size.x / 2 - 0.3f || std::fabs(p.y) > lift.size.y / 2 - 0.3f)
                inside[k].Fail("a point [x, z] inside the cabin, relative to its centre, 0.3 from its walls");
            lift.insidePoints.push_back(p);
        }
        // The same door line as in CheckOnWalkableStorey, recomputed here because that check
        // covers exits and spawn points but not loading zones.
        float doorLine = d.depth / 2;
        for (const auto& s : d.shafts) doorLine = std::min(doorLine, s.z);
        const JsonCursor zones = o->At("loadingZones", "the queueing spots on floor 50");
        for (size_t k = 0, n = zones.Size(1, kMaxListed); k < n; ++k) {
            const Vector2 z = PointXZ(zones[k], d);
            if (z.y >= doorLine)
                zones[k][1].Fail("a point in front of the landing doors (z below " + std::to_string(doorLine) + ")");
            lift.loadingZones.push_back(z);
        }
        const JsonCursor ascent = o->At("ascent", "three easing curves, one per stage");
        if (!ascent.node().is_array() || ascent.node().size() != 3) ascent.Fail("three easing curves, one per stage");
        for (size_t k = 0; k < 3; ++k) lift.ascent[k] = CurveEndingAtOne(ascent[k]);
        lift.cameraRise = CurveEndingAtOne(o->At("cameraRise", "an easing curve"));
        lift.cameraFollow = CurveEndingAtOne(o->At("cameraFollow", "an easing curve"));
        // Stored only after its parts have passed, so the optional is either empty or complete.
        d.orbitalLift = std::move(lift);
    }

    static void ReadStars(const JsonCursor& root, LevelDescription& lv) {
        const JsonCursor s = root.At("stars", "three score thresholds");
        if (!s.node().is_array() || s.node().size() != 3) s.Fail("three whole numbers [one, two, three stars]");
        // Negative thresholds are accepted, and their order relative to one another is not
        // compared here.
        for (size_t i = 0; i < 3; ++i) lv.stars[i] = s[i].IntegerIn(-100000, 100000);
    }

    static void ReadLights(const JsonCursor& root, LevelDescription& lv) {
        const auto l = root.Find("lights");
        if (!l) return;
        l->OnlyKeys({"centred", "key", "fill"});
        lv.lights.centred = l->Bool("centred", lv.lights.centred);
        if (auto v = l->Find("key")) lv.lights.key = v->Triple(-1e6f, 1e6f);
        if (auto v = l->Find("fill")) lv.lights.fill = v->Triple(-1e6f, 1e6f);
    }

    static void ReadPalette(const JsonCursor& root, LevelDescription& lv) {
        const JsonCursor p = root.At("palette", "the name of the building's palette");
        lv.palette = p.String();
        // The name stands for a file in the palettes folder, so it is checked for form before
        // anything can build a path from it.
        if (!PaletteAsset::IsName(lv.palette))
            p.Fail("a palette name: a file of assets/palettes/ without \".json\" (letters, digits, '_', '-')");
    }

    static void ReadScenery(const JsonCursor& root, LevelDescription& lv) {
        const auto items = root.Find("scenery");
        if (!items) return;
        for (size_t i = 0, n = items->Size(0, kMaxListed); i < n; ++i) {
            const JsonCursor it = (*items)[i];
            LevelDescription::Scenery s;
            // Read before the other fields because the kind decides which keys OnlyKeys allows: a
            // colour on a turbine is an error, while a prop must have one.
            const std::string kind = it.At("kind", "the scenery kind").String();
            s.position = it.At("position", "a position [x, y, z]").Triple(-1e6f, 1e6f);
            if (kind == "prop") {
                it.OnlyKeys({"kind", "position", "size", "colour"});
                s.kind = LevelDescription::Scenery::Kind::Prop;
                const JsonCursor size = it.At("size", "a size [x, y, z]");
                s.size = size.Triple(-1e6f, 1e6f);
                // Triple's range lets zero and negative values through, so a flat or inverted box
                // has to be refused separately.
                if (s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0) size.Fail("three sizes above 0");
                s.colour = it.At("colour", "an HTML colour").HtmlColour();
            } else if (kind == "turbine") {
                it.OnlyKeys({"kind", "position", "rotationSpeed"});
                s.kind = LevelDescription::Scenery::Kind::Turbine;
                // The sign is kept, so a turbine may turn either way, up to ten full turns a
                // second.
                s.rotationSpeed = Number(it.At("rotationSpeed", "degrees per second"), -3600, 3600);
            } else if (kind == "metalDetector") {
                it.OnlyKeys({"kind", "position", "litColour"});
                s.kind = LevelDescription::Scenery::Kind::MetalDetector;
                const JsonCursor lit = it.At("litColour", "an HTML colour");
                lit.HtmlColour();  // checked here; the detector parses it when it starts
                s.litColour = lit.String();
            } else {
                it.At("kind").Fail("\"prop\", \"turbine\" or \"metalDetector\"");
            }
            lv.scenery.push_back(s);
        }
    }
};
}  // namespace

BuildingDescription BuildingAsset::ParseFormat(const std::string& text, const std::string& sourceName, Use use) {
    const nlohmann::json root = JsonCursor::ParseObject(text, sourceName);
    // The source name only labels errors here; no file is opened, which lets text from memory take
    // the same path.
    return BuildingReader(sourceName, use).Read(JsonCursor(root, sourceName));
}

BuildingDescription BuildingAsset::LoadFormat(const std::string& path, Use use) {
    // The path does two jobs: it is the file to open and the name that errors carry.
    return ParseFormat(JsonCursor::ReadFile(path, "a readable building file"), path, use);
}

BuildingDescription BuildingAsset::Parse(const std::string& text, const std::string& sourceName, Use use) {
    return Enforced(ParseFormat(text, sourceName, use), sourceName, use);
}

BuildingDescription BuildingAsset::Load(const std::string& path, Use use) {
    return Enforced(LoadFormat(path, use), path, use);
}

// Throws for the first broken rule only, even when the validator lists several. The description is
// taken by value and handed back unchanged when the list is empty.
BuildingDescription BuildingAsset::Enforced(BuildingDescription d, const std::string& file, Use use) {
    const auto broken = BuildingValidator::Check(d, use);
    if (!broken.empty()) throw AssetError(file, broken.front().path, broken.front().expected);
    return d;
}
