#include "scenes/BuildingValidator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "building/Global_Functions.hpp"
#include "scenes/PassengerKinds.hpp"

namespace {
using Violation = BuildingValidator::Violation;

constexpr const char* kVIPKind = "VIP";
constexpr const char* kTutorialPrefix = "Tutorial_";
constexpr const char* kTutorialKind = "Tutorial_NPC";
constexpr const char* kTutorialVIPKind = "Tutorial_VIP";
constexpr float kDoorHalfWidth = 1.0f;     // a landing door with its frame, either side of the shaft
constexpr float kLiftOffAxis = 1.0f;       // how far the orbital lift's cabin may stand from x = z = 0
constexpr float kLiftWallGap = 0.3f;       // between the cabin and a wall or a zone
constexpr float kLiftDoorway = 0.7f;       // the cabin's threshold, out in front of its door
constexpr float kWaitingSpotDepth = 2.2f;  // in front of a landing door: its waiting spot and threshold

std::string At(const std::string& path, size_t i) { return path + "/" + std::to_string(i); }

std::string FloorList(const std::vector<int>& floors) {
    std::string out;
    for (int f : floors) out += (out.empty() ? "" : ", ") + std::to_string(f);
    return out;
}

class Rules {
public:
    Rules(const BuildingDescription& d, BuildingValidator::Use use)
        : d(d), lo(d.floorsThruLow), hi(d.floorsThruHigh), tutorial(use == BuildingValidator::Use::Tutorial) {}

    std::vector<Violation> Check() {
        PlayRange();
        FloorManagers();
        Spawning();
        Exits();
        // Routes and framing read floors and spawn points by play floor; they need a sound play range.
        if (_playRangeSound) {
            Routes();
            Framing();
        }
        if (tutorial) {
            TutorialKinds();
        } else {
            Kinds();
            Stars();
        }
        if (d.orbitalLift) OrbitalLift(*d.orbitalLift);
        return std::move(_found);
    }

private:
    const BuildingDescription& d;
    const int lo, hi;
    const bool tutorial;
    bool _playRangeSound = true;
    std::vector<Violation> _found;

    void Add(std::string path, std::string expected) { _found.push_back({std::move(path), std::move(expected)}); }
    bool InPlay(int f) const { return f >= lo && f <= hi; }
    int PlayFloors() const { return hi - lo + 1; }

    void PlayRange() {
        if (lo < 1 || hi > d.storeys || lo > hi) {
            _playRangeSound = false;
            Add("/floorsThru", "a play range [x, y] with 1 <= x <= y <= " + std::to_string(d.storeys) + " (storeys)");
            return;
        }
        // A VIP that is not the last starts below the top floor and wants a floor below the
        // top other than its own: with only two floors in play it would have none to want.
        if (PlayFloors() < 3)
            Add("/floorsThru",
                "a play range of at least three floors (y - x >= 2): two for the VIPs below the top "
                "floor, which is the final VIP's goal");
    }

    // The builder makes one floor manager per storey, at its own height; every floor a
    // car, door or passenger names must be one of them.
    void FloorManagers() {
        if (static_cast<int>(d.floors.size()) != d.storeys)
            Add("/floors", "exactly " + std::to_string(d.storeys) + " entries, one per storey");
        for (size_t s = 0; s < d.shafts.size(); ++s) {
            const auto& floors = d.shafts[s].floors;
            if (floors.size() < 2) Add(At("/shafts", s) + "/floors", "at least two floors to travel between");
            for (size_t k = 0; k < floors.size(); ++k) {
                if (floors[k] < 1 || floors[k] > d.storeys)
                    Add(At(At("/shafts", s) + "/floors", k),
                        "a floor number from 1 to " + std::to_string(d.storeys) + " (storeys)");
                else if (std::find(floors.begin(), floors.begin() + k, floors[k]) != floors.begin() + k)
                    Add(At(At("/shafts", s) + "/floors", k), "a floor not already listed for this shaft");
            }
        }
    }

    void Spawning() {
        const auto& lv = d.level;
        if (_playRangeSound && lv.spawnPoints.size() != static_cast<size_t>(PlayFloors()))
            Add("/spawnPoints",
                std::to_string(PlayFloors()) + " entries, one per floor of the play range, lowest first");
        if (lv.spawnFrequency.size() != lv.spawnPoints.size())
            Add("/spawnFrequency", std::to_string(lv.spawnPoints.size()) + " entries, one per spawn point");
        for (size_t k = 0; k < lv.spawnFrequency.size(); ++k)
            if (lv.spawnFrequency[k] < 0) Add(At("/spawnFrequency", k), "a frequency of 0 or more");
        if (std::none_of(lv.spawnFrequency.begin(), lv.spawnFrequency.end(), [](int f) { return f > 0; }))
            Add("/spawnFrequency", "at least one frequency above 0, or no passenger would ever spawn");
    }

    // Delivered passengers leave from their floor (the play range); angry ones from wherever
    // they stand, which includes every floor they may change cars at. A floor without exits
    // is scenery: it loses its trigger volume, so passengers there would never hear of a car.
    void Exits() {
        for (int f = 1; f <= std::min<int>(d.storeys, static_cast<int>(d.floors.size())); ++f) {
            if (!d.floors[f - 1].exitPoints.empty()) continue;
            if (_playRangeSound && InPlay(f))
                Add(At("/floors", f - 1) + "/exits",
                    "at least one exit point on floor " + std::to_string(f) + " of the play range");
            else if (DoorsOn(f) > 1)
                Add(At("/floors", f - 1) + "/exits",
                    "at least one exit point on floor " + std::to_string(f) + ", where passengers can change cars");
        }
    }

    int DoorsOn(int floor) const {
        int n = 0;
        for (const auto& s : d.shafts) n += static_cast<int>(std::count(s.floors.begin(), s.floors.end(), floor));
        return n;
    }

    // Fewest cars from `origin` to each floor (index floor; max() for none), over the shafts
    // that have a car: riding one shaft, changing at any floor two of them share.
    std::vector<int> CarsFrom(int origin) const {
        constexpr int none = std::numeric_limits<int>::max();
        std::vector<int> shaftCars(d.shafts.size(), none);
        std::vector<size_t> frontier;
        auto serves = [&](size_t s, int f) {
            return std::find(d.shafts[s].floors.begin(), d.shafts[s].floors.end(), f) != d.shafts[s].floors.end();
        };
        for (size_t s = 0; s < d.shafts.size(); ++s)
            if (d.shafts[s].hasCar && serves(s, origin)) {
                shaftCars[s] = 1;
                frontier.push_back(s);
            }
        for (int cars = 2; !frontier.empty(); ++cars) {
            std::vector<size_t> next;
            for (size_t a : frontier)
                for (size_t b = 0; b < d.shafts.size(); ++b) {
                    if (shaftCars[b] != none || !d.shafts[b].hasCar) continue;
                    const auto& fa = d.shafts[a].floors;
                    if (std::any_of(fa.begin(), fa.end(), [&](int f) { return serves(b, f); })) {
                        shaftCars[b] = cars;
                        next.push_back(b);
                    }
                }
            frontier = std::move(next);
        }
        std::vector<int> floorCars(d.storeys + 1, none);
        for (size_t s = 0; s < d.shafts.size(); ++s)
            for (int f : d.shafts[s].floors)
                if (f >= 1 && f <= d.storeys) floorCars[f] = std::min(floorCars[f], shaftCars[s]);
        return floorCars;
    }

    // Ordinary passengers start on floors with a spawn frequency above 0; VIPs on every play
    // floor but the top, whatever its frequency. Each may want any floor of the play range
    // (the final VIP the top one), and looks at most two changes of car ahead.
    void Routes() {
        std::vector<int> unserved;
        for (int f = lo; f <= hi; ++f)
            if (std::none_of(d.shafts.begin(), d.shafts.end(), [&](const auto& s) {
                    return s.hasCar && std::find(s.floors.begin(), s.floors.end(), f) != s.floors.end();
                }))
                unserved.push_back(f);
        if (!unserved.empty()) {
            Add("/shafts", std::string("a shaft with a car serving floor") + (unserved.size() > 1 ? "s " : " ") +
                               FloorList(unserved) + " of the play range");
            return;  // every route to those floors fails too; one message says it
        }
        const auto& freq = d.level.spawnFrequency;
        for (int origin = lo; origin <= hi; ++origin) {
            const size_t k = static_cast<size_t>(origin - lo);
            const bool ordinary = k < freq.size() && freq[k] > 0;
            const bool vip = origin < hi;
            if (!ordinary && !vip) continue;
            const std::vector<int> cars = CarsFrom(origin);
            std::vector<int> unreachable;
            for (int f = lo; f <= hi; ++f)
                if (f != origin && cars[f] > BuildingValidator::MaxCarsPerRoute) unreachable.push_back(f);
            if (unreachable.empty()) continue;
            Add(At("/spawnPoints", k), std::string("a route of at most three cars (two changes) from floor ") +
                                           std::to_string(origin) + (ordinary ? "" : ", where VIPs start,") +
                                           " to every floor of the play range; none to floor" +
                                           (unreachable.size() > 1 ? "s " : " ") + FloorList(unreachable));
        }
    }

    // At the opening move's target the portrait screen must show every play storey and the
    // landing doors on them, or the player could not see (or tap) where passengers wait.
    void Framing() {
        const auto& cam = d.level.camera;
        const float halfHeight = cam.CameraValues.y;
        const float halfWidth = halfHeight * BuildingValidator::ScreenAspect;
        const float centreX = cam.rig.x + cam.CameraValues.x;
        const float bottom = static_cast<float>(Global_Functions::CalculateHeight(lo));
        const float top = static_cast<float>(Global_Functions::CalculateHeight(hi + 1));
        if (cam.rig.y - halfHeight > bottom || cam.rig.y + halfHeight < top)
            Add("/camera/CameraValues/1", "an orthographic size (half the visible height) that shows heights " +
                                              std::to_string(int(bottom)) + " to " + std::to_string(int(top)) +
                                              " (the play range) from the rig's height " + std::to_string(cam.rig.y));
        for (size_t s = 0; s < d.shafts.size(); ++s) {
            const auto& sh = d.shafts[s];
            if (std::none_of(sh.floors.begin(), sh.floors.end(), [&](int f) { return InPlay(f); })) continue;
            if (sh.x - kDoorHalfWidth < centreX - halfWidth || sh.x + kDoorHalfWidth > centreX + halfWidth)
                Add(At("/shafts", s) + "/x", "a shaft within the portrait view at the camera's target (x from " +
                                                 std::to_string(centreX - halfWidth + kDoorHalfWidth) + " to " +
                                                 std::to_string(centreX + halfWidth - kDoorHalfWidth) +
                                                 "; camera.CameraValues moves it)");
        }
    }

    void Kinds() {
        const std::string known = "a passenger kind (" + PassengerKinds::KnownNames() + ")";
        const auto& lv = d.level;
        if (lv.NPC.empty()) Add("/NPC", "at least 1 passenger kind");
        for (size_t k = 0; k < lv.NPC.size(); ++k) {
            if (!PassengerKinds::Has(lv.NPC[k])) Add(At("/NPC", k), known);
            // The level manager spawns and counts VIPs itself; one among the ordinary kinds
            // would end the level early and place the next VIP while one is still about.
            else if (lv.NPC[k] == kVIPKind)
                Add(At("/NPC", k), "an ordinary passenger kind, not the VIP");
            // The tutorial's kinds wait for its manager's permission, which a building never gives.
            else if (lv.NPC[k].rfind(kTutorialPrefix, 0) == 0)
                Add(At("/NPC", k), "a passenger kind for a building, not one of the tutorial's");
            // A tourist only scores when delivered with its guide.
            else if (lv.NPC[k] == "Tourist" && std::find(lv.NPC.begin(), lv.NPC.end(), "Tour_Guide") == lv.NPC.end())
                Add(At("/NPC", k), "a \"Tour_Guide\" among the kinds for this tourist to follow");
        }
        if (!PassengerKinds::Has(lv.VIP))
            Add("/VIP", known);
        else if (lv.VIP != kVIPKind)
            Add("/VIP", std::string("the VIP kind (\"") + kVIPKind + "\")");
    }

    // The closing sequence's camera and ascent aim at fixed points over floor 50 on the
    // vertical axis; the lift there must leave room for the floor's landing doors, and
    // the loading zones for the cabin and the doors' waiting spots.
    void OrbitalLift(const BuildingDescription::OrbitalLift& lift) {
        using Lift = BuildingDescription::OrbitalLift;
        const std::string op = "/orbitalLift";
        if (hi != Lift::Floor)
            Add("/floorsThru/1",
                "50 as the top of the play range: the orbital lift stands on floor 50, the final "
                "VIP's goal");
        if (lift.position.magnitude() > kLiftOffAxis)
            Add(op + "/position",
                "a cabin centre within 1 unit of x = 0, z = 0: the ascent climbs that axis, and a "
                "cabin elsewhere would lurch sideways as it lifts off");
        const float halfX = lift.size.x / 2, halfZ = lift.size.y / 2;
        float doorLine = d.depth / 2;
        for (const auto& s : d.shafts) doorLine = std::min(doorLine, s.z);
        if (lift.position.y + halfZ > doorLine - kLiftWallGap)
            Add(op + "/position", "a cabin ending 0.3 in front of the landing doors (back at z " +
                                      std::to_string(doorLine - kLiftWallGap) + " or less)");
        if (lift.position.y - halfZ - kLiftDoorway < -d.depth / 2)
            Add(op + "/position", "room in front of the cabin's door, on the storey (front at z " +
                                      std::to_string(-d.depth / 2 + kLiftDoorway) + " or more)");
        const auto servesTop = [](const BuildingDescription::Shaft& s) {
            return std::find(s.floors.begin(), s.floors.end(), Lift::Floor) != s.floors.end();
        };
        for (size_t s = 0; s < d.shafts.size(); ++s)
            if (servesTop(d.shafts[s]) &&
                std::fabs(d.shafts[s].x - lift.position.x) < halfX + kDoorHalfWidth + kLiftWallGap)
                Add(At("/shafts", s) + "/x",
                    "a landing door on floor 50 clear of the orbital lift's cabin (x at least " +
                        std::to_string(halfX + kDoorHalfWidth + kLiftWallGap) + " from the cabin's centre)");
        for (size_t k = 0; k < lift.loadingZones.size(); ++k) {
            const Vector2 z = lift.loadingZones[k];
            const bool inCabin = std::fabs(z.x - lift.position.x) < halfX + kLiftWallGap + kLiftDoorway &&
                                 std::fabs(z.y - lift.position.y) < halfZ + kLiftWallGap + kLiftDoorway;
            const bool inDoorway = std::any_of(d.shafts.begin(), d.shafts.end(), [&](const auto& s) {
                return servesTop(s) && std::fabs(z.x - s.x) < kDoorHalfWidth && z.y > s.z - kWaitingSpotDepth;
            });
            if (inCabin || inDoorway)
                Add(At(op + "/loadingZones", k),
                    "a queueing spot clear of the cabin and its doorway (1 unit) and of "
                    "the landing doors' waiting spots");
        }
        const auto& freq = d.level.spawnFrequency;
        if (!freq.empty() && std::none_of(freq.begin(), freq.end() - 1, [](int f) { return f > 0; }))
            Add("/spawnFrequency",
                "a frequency above 0 below the top floor: the final level spawns nobody on floor 50");
    }

    // The script reports to the tutorial manager through its own kinds only.
    void TutorialKinds() {
        const auto& lv = d.level;
        if (lv.NPC.empty()) Add("/NPC", "at least 1 passenger kind");
        for (size_t k = 0; k < lv.NPC.size(); ++k)
            if (lv.NPC[k] != kTutorialKind)
                Add(At("/NPC", k), std::string("the tutorial's passenger (\"") + kTutorialKind + "\")");
        if (lv.VIP != kTutorialVIPKind) Add("/VIP", std::string("the tutorial's VIP (\"") + kTutorialVIPKind + "\")");
    }

    void Stars() {
        const auto& s = d.level.stars;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] < 1)
                Add(At("/stars", i), "a score threshold of 1 or more");
            else if (i > 0 && s[i] <= s[i - 1])
                Add(At("/stars", i), "a threshold above the one before (" + std::to_string(s[i - 1]) + ")");
        }
    }
};
}  // namespace

std::vector<BuildingValidator::Violation> BuildingValidator::Check(const BuildingDescription& d, Use use) {
    return Rules(d, use).Check();
}
