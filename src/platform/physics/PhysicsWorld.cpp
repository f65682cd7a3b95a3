/*
 * Each step turns the participating colliders into proxies with bounds and grid cells, and splits
 * them into settled ones, whose cells and overlaps are kept, and moving ones, which are gridded
 * afresh. The pairs found are matched with the contact table by key: a stamp tells new, continuing
 * and ended contacts apart, and the resulting notices are sorted and then delivered. GatherProxies
 * must run before FindOverlaps, because it removes dead colliders that the settled lists still
 * point to. Ending one collider's contacts uses the same delivery path, while ray casts skip the
 * grid and read volumes directly from the registered colliders.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"

namespace {

constexpr int kCellBias = 1 << 20;
constexpr long kMaxCellsPerCollider = 4096;

// Rounds down, so negative positions get cells of their own: with a size of 2, -0.5 falls in cell
// -1 and 3 in cell 1. The clamp gathers far positions in the outermost cells, within the range
// CellKey can pack.
int CellOf(float v, float size) {
    float c = std::floor(v / size);
    return static_cast<int>(std::clamp(c, float(-kCellBias + 1), float(kCellBias - 1)));
}

// Packs three cell numbers into 21 bits each. The bias makes them positive first: CellOf yields
// -1048575 to 1048575, which becomes 1 to 2097151 and just fits, so two different cells never
// share a key.
uint64_t CellKey(int x, int y, int z) {
    return (uint64_t(x + kCellBias) << 42) | (uint64_t(y + kCellBias) << 21) | uint64_t(z + kCellBias);
}

bool BoundsOverlap(const ColliderShape& a, const ColliderShape& b) {
    return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x && a.boundsMin.y <= b.boundsMax.y &&
           b.boundsMin.y <= a.boundsMax.y && a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
}

// A collider waiting to be destroyed, or whose object is, counts as gone already, even while a
// reference still reaches it.
bool Participates(const Collider& c) {
    return c.isActiveAndEnabled() && !c.destroyPending() && !c.gameObject()->destroyPending();
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {
    _engine.AddStage(Stage::Triggers, [this] { Step(); });
}

// The ids are ordered first, so both argument orders give one key: 7 and 3 make 3 in the upper
// half and 7 in the lower. Keys are distinct as long as ids fit in 32 bits.
uint64_t PhysicsWorld::Key(const Collider& a, const Collider& b) {
    uint64_t x = a.instanceId(), y = b.instanceId();
    if (x > y) std::swap(x, y);
    return (x << 32) ^ y;
}

// The number given here breaks ties in Overlap, so two alike colliders are tested the same way
// round whichever of them moves.
void PhysicsWorld::Register(Collider& c) {
    c._order = ++_registered;
    _colliders.push_back(&c);
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const { return _contacts.count(Key(a, b)) > 0; }

namespace {
// Bit for bit: a collider counts as still only where testing it again could not differ.
bool SameShape(const ColliderShape& a, const ColliderShape& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

PhysicsWorld::Proxy PhysicsWorld::MakeProxy(Collider& c) const {
    Proxy p{&c, c.WorldShape(), {}, {}, c.isTrigger, false};
    Vector3 lo = p.shape.boundsMin, hi = p.shape.boundsMax;
    float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    long cells = 1;
    for (int i = 0; i < 3; ++i) {
        p.minCell[i] = CellOf(l[i], cellSize);
        p.maxCell[i] = CellOf(h[i], cellSize);
        cells *= long(p.maxCell[i]) - p.minCell[i] + 1;
    }
    // A volume spanning 16 cells on each axis makes 4096 and stays in the grid; 17 by 16 by 16
    // makes 4352 and is tested against everything instead.
    p.oversized = cells > kMaxCellsPerCollider;
    return p;
}

void PhysicsWorld::GatherProxies() {
    ++_steps;
    // Dropping dead references here lets the second loop below use the rest without a null test.
    std::erase_if(_colliders, [](const Ref<Collider>& r) { return !r; });
    _proxies.clear();
    _oversized.clear();

    // Settled colliders that died, stopped taking part or changed leave first, so their pairs
    // are gone before anything settles in this step.
    const bool sameCells = _settledCellSize == cellSize;
    _settledCellSize = cellSize;
    bool left = false;
    for (uint32_t slot = 0; slot < _settled.size(); ++slot) {
        Settled& e = _settled[slot];
        if (!e.used) continue;
        Collider* c = e.collider.get();
        // A change of cell size unsettles everything, since the stored cells were worked out with
        // the old size. A collider that has not moved settles again further down, in the same
        // step.
        if (sameCells && c && Participates(*c) && c->isTrigger == e.proxy.trigger) {
            bool same = SameInputs(*c, e);
            if (!same && SameShape(c->WorldShape(), e.proxy.shape)) {  // moved back, or set to what it was
                // Recording the new inputs lets the next step pass the cheap comparison instead of
                // building the volume again.
                NoteInputs(*c, e);
                same = true;
            }
            if (same) {
                c->_lastStep = _steps;
                continue;
            }
        }
        Unsettle(slot);
        left = true;
    }
    // This must come before anything settles below: Settle reuses freed slots, and a stale pair
    // would then name the slot's new occupant.
    if (left)
        std::erase_if(_settledPairs,
                      [&](const auto& pair) { return !_settled[pair.first].used || !_settled[pair.second].used; });

    // The rest settle once they have stood still for a whole step, or move.
    for (auto& ref : _colliders) {
        Collider* c = ref.get();
        if (!Participates(*c) || c->_settledSlot != kNotSettled) continue;
        Proxy p = MakeProxy(*c);
        // Still means having taken part in the step just before with the same volume and trigger
        // flag. A collider first seen in step 10 counts as moving there and can settle in step 11;
        // one that sat out a step starts over.
        const bool still =
            c->_lastStep + 1 == _steps && c->_lastTrigger == p.trigger && SameShape(c->_lastShape, p.shape);
        c->_lastStep = _steps;
        c->_lastShape = p.shape;
        c->_lastTrigger = p.trigger;
        if (still && !p.oversized) {
            Settle(p);
            continue;
        }
        // The index is read before the push, so it is the place the proxy is about to take.
        if (p.oversized) _oversized.push_back(uint32_t(_proxies.size()));
        _proxies.push_back(p);
    }
}

// Takes a free slot, then enters it in each cell the volume spans and records overlaps with the
// settled colliders already there. The proxy must not be oversized, or this would fill more cells
// than the limit allows.
void PhysicsWorld::Settle(const Proxy& p) {
    uint32_t slot;
    if (_freeSlots.empty()) {
        slot = uint32_t(_settled.size());
        _settled.emplace_back();
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    Settled& s = _settled[slot];
    s = Settled{};  // the inputs come next
    s.collider = p.collider;
    s.proxy = p;
    s.used = true;
    NoteInputs(*p.collider, s);
    p.collider->_settledSlot = slot;
    for (int x = p.minCell[0]; x <= p.maxCell[0]; ++x)
        for (int y = p.minCell[1]; y <= p.maxCell[1]; ++y)
            for (int z = p.minCell[2]; z <= p.maxCell[2]; ++z) {
                std::vector<uint32_t>& cell = _settledCells[CellKey(x, y, z)];
                const int coord[3] = {x, y, z};
                for (uint32_t other : cell)
                    if (FirstShared(coord, p, _settled[other].proxy) && Overlap(p, _settled[other].proxy))
                        _settledPairs.emplace_back(slot, other);
                // Joining after the loop over the cell keeps the slot from being paired with
                // itself, and means that of two settled colliders only the later one records the
                // pair.
                cell.push_back(slot);
            }
}

void PhysicsWorld::NoteInputs(const Collider& c, Settled& e) {
    e.worldChanges = c.transform().worldChanges();
    e.center = c.center;
    c.VolumeParameters(e.parameters);
}

// Compares bits, not values, so 0 and -0 count as different; that costs only one rebuild of the
// volume, which SameShape then judges.
bool PhysicsWorld::SameInputs(const Collider& c, const Settled& e) {
    float parameters[3];
    c.VolumeParameters(parameters);
    const Vector3 center = c.center;
    return c.transform().worldChanges() == e.worldChanges && std::memcmp(&center, &e.center, sizeof center) == 0 &&
           std::memcmp(parameters, e.parameters, sizeof parameters) == 0;
}

// Walks the cells stored in the proxy, the same ones Settle filled, so the slot is found in each.
// The proxy lives inside the entry, which is why the entry is reset only after the walk. Pairs
// naming the slot are left for the caller to remove.
void PhysicsWorld::Unsettle(uint32_t slot) {
    Settled& e = _settled[slot];
    const Proxy& p = e.proxy;
    for (int x = p.minCell[0]; x <= p.maxCell[0]; ++x)
        for (int y = p.minCell[1]; y <= p.maxCell[1]; ++y)
            for (int z = p.minCell[2]; z <= p.maxCell[2]; ++z) {
                std::vector<uint32_t>& cell = _settledCells[CellKey(x, y, z)];
                cell.erase(std::find(cell.begin(), cell.end(), slot));
            }
    if (Collider* c = e.collider.get()) c->_settledSlot = kNotSettled;
    e = Settled{};
    _freeSlots.push_back(slot);
}

// A pair sharing several cells is tested only in the lowest cell they share.
bool PhysicsWorld::FirstShared(const int coord[3], const Proxy& a, const Proxy& b) {
    // The lowest shared cell has the larger of the two minimums on each axis: spans 2 to 5 and 4
    // to 7 meet in cells 4 and 5, and only 4 passes.
    for (int k = 0; k < 3; ++k)
        if (std::max(a.minCell[k], b.minCell[k]) != coord[k]) return false;
    return true;
}

bool PhysicsWorld::Overlap(const Proxy& a, const Proxy& b) {
    if (!a.trigger && !b.trigger) return false;
    if (a.collider->gameObject() == b.collider->gameObject()) return false;
    // The narrow phase is not exactly symmetric in floating point, so a pair is always tested
    // the same way round: an oversized one first, then a trigger, then the earlier registered.
    const bool swap = a.oversized != b.oversized ? b.oversized
                      : a.trigger != b.trigger   ? b.trigger
                                                 : b.collider->_order < a.collider->_order;
    const ColliderShape& x = swap ? b.shape : a.shape;
    const ColliderShape& y = swap ? a.shape : b.shape;
    // The bounds test is cheap and spares most distant pairs the exact shape test.
    return BoundsOverlap(x, y) && x.Overlaps(y);
}

void PhysicsWorld::TestPair(const Proxy& a, const Proxy& b) {
    if (Overlap(a, b)) _overlaps.emplace_back(a.collider, b.collider);
}

// Probes onward from the hashed position until it meets the key or an empty slot, wrapping at the
// end through the mask, which needs a power-of-two size. The empty slots guarantee that the search
// ends. On kNoCell the caller fills the returned slot itself.
uint32_t& PhysicsWorld::CellSlot(uint64_t key) {
    const size_t mask = _cellSlots.size() - 1;
    for (size_t s = size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;; s = (s + 1) & mask) {
        uint32_t& slot = _cellSlots[s];
        if (slot == kNoCell || _cellKeys[slot] == key) return slot;
    }
}

void PhysicsWorld::FindOverlaps() {
    _overlaps.clear();
    for (const auto& [a, b] : _settledPairs)
        _overlaps.emplace_back(_settled[a].proxy.collider, _settled[b].proxy.collider);

    // The moving colliders in a grid of this step's own.
    for (size_t i = 0; i < _cellsUsed; ++i) _cells[i].colliders.clear();
    _cellsUsed = 0;
    size_t entries = 0;  // at most the number of cells the grid will hold
    for (const Proxy& p : _proxies) {
        if (p.oversized) continue;
        size_t cells = 1;
        for (int k = 0; k < 3; ++k) cells *= size_t(p.maxCell[k] - p.minCell[k] + 1);
        entries += cells;
    }
    // Doubling until at least twice the entries keeps the table half empty at worst: 24 entries
    // fit in 64 slots, while 40 need 128.
    size_t slots = 64;
    while (slots < entries * 2) slots *= 2;
    _cellSlots.assign(slots, kNoCell);

    for (uint32_t i = 0; i < _proxies.size(); ++i) {
        const Proxy& p = _proxies[i];
        if (p.oversized) continue;
        for (int x = p.minCell[0]; x <= p.maxCell[0]; ++x)
            for (int y = p.minCell[1]; y <= p.maxCell[1]; ++y)
                for (int z = p.minCell[2]; z <= p.maxCell[2]; ++z) {
                    const int coord[3] = {x, y, z};
                    // Against the settled ones in this cell.
                    if (auto it = _settledCells.find(CellKey(x, y, z)); it != _settledCells.end())
                        for (uint32_t other : it->second)
                            if (FirstShared(coord, p, _settled[other].proxy)) TestPair(p, _settled[other].proxy);
                    // The reference stays valid while cells are added, because the slot table was
                    // sized before this loop and does not grow in it.
                    uint32_t& slot = CellSlot(CellKey(x, y, z));
                    if (slot == kNoCell) {
                        slot = uint32_t(_cellsUsed);
                        if (_cellsUsed == _cells.size()) {
                            _cells.emplace_back();
                            _cellKeys.push_back(0);
                        }
                        // The key is written for reused cells too, since CellSlot compares against
                        // it and the old one belongs to an earlier step.
                        _cellKeys[_cellsUsed++] = CellKey(x, y, z);
                    }
                    // Against the moving ones before it in this cell.
                    std::vector<uint32_t>& cell = _cells[slot].colliders;
                    for (uint32_t j : cell)
                        if (FirstShared(coord, p, _proxies[j])) TestPair(_proxies[j], p);
                    // Added only after the tests, so each moving pair comes up once, from its
                    // later member.
                    cell.push_back(i);
                }
    }

    // Too big for the grid: against everything, and each other once.
    for (uint32_t o : _oversized) {
        // Two oversized proxies are tested only from the lower index: for 2 and 5, the pair is
        // taken at 2 and skipped at 5.
        for (uint32_t j = 0; j < _proxies.size(); ++j)
            if (j != o && !(_proxies[j].oversized && j < o)) TestPair(_proxies[o], _proxies[j]);
        for (const Settled& e : _settled)
            if (e.used) TestPair(_proxies[o], e.proxy);
    }
}

void PhysicsWorld::Step() {
    GatherProxies();
    FindOverlaps();
    // A contact carrying this new number was seen in this step; one left with an older number has
    // ended.
    ++_stamp;

    std::vector<PendingNotice> notices = std::move(_notices);  // a hook running Step again gets its own
    std::vector<ExitPair> exits = std::move(_exits);
    notices.clear();
    exits.clear();
    for (auto& [ca, cb] : _overlaps) {
        Collider* a = ca;
        Collider* b = cb;
        if (a->instanceId() > b->instanceId()) std::swap(a, b);
        uint64_t key = Key(*a, *b);
        auto it = _contacts.find(key);
        const bool fresh = it == _contacts.end();
        if (fresh)
            _contacts.emplace(key, Contact{a, b, _stamp});
        else
            it->second.stamp = _stamp;
        // An enter is never marked deaf, and a stay is marked only if neither side may hear it;
        // Deliver can then skip it without looking up the contact.
        const bool deaf = !fresh && !a->gameObject()->mayHearTriggerStay() && !b->gameObject()->mayHearTriggerStay();
        notices.push_back({key, 0, fresh ? Notice::Enter : Notice::Stay, deaf});
    }
    for (auto it = _contacts.begin(); it != _contacts.end();) {
        if (it->second.stamp != _stamp) {
            // The references move to the exits list because the contact is erased before its
            // notice goes out, and the index finds them again after sorting.
            notices.push_back({it->first, uint32_t(exits.size()), Notice::Exit, false});
            exits.push_back({it->second.a, it->second.b});
            it = _contacts.erase(it);
        } else {
            ++it;
        }
    }
    // Sorting makes the order depend on kind and key alone, not on how the hash map happens to
    // iterate.
    std::sort(notices.begin(), notices.end());
    _proxies.clear();  // holds raw pointers; hooks below may destroy colliders
    _overlaps.clear();
    Deliver(notices, exits);
    notices.clear();
    exits.clear();
    // Hands the emptied storage back for the next step; clearing it first also lets go of the
    // collider references.
    _notices = std::move(notices);
    _exits = std::move(exits);
}

// Uses lists of its own, since it can run from a hook while Step is still walking its batch. The
// contacts are erased before hooks are called, so later enters and stays in that batch find
// nothing to report.
void PhysicsWorld::EndContactsOf(Collider& c) {
    std::vector<PendingNotice> notices;
    std::vector<ExitPair> exits;
    for (auto it = _contacts.begin(); it != _contacts.end();) {
        if (it->second.a.get() == &c || it->second.b.get() == &c) {
            notices.push_back({it->first, uint32_t(exits.size()), Notice::Exit, false});
            exits.push_back({it->second.a, it->second.b});
            it = _contacts.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(notices.begin(), notices.end());
    Deliver(notices, exits);
}

void PhysicsWorld::Deliver(const std::vector<PendingNotice>& notices, const std::vector<ExitPair>& exits) {
    // An enter or stay goes to the pair its contact holds, as long as there is one: a hook
    // earlier in this batch may have ended the contact (and sent its exit).
    auto pairOf = [&](const PendingNotice& n) -> std::pair<Collider*, Collider*> {
        if (n.kind == Notice::Exit) return {exits[n.exit].a.get(), exits[n.exit].b.get()};
        auto it = _contacts.find(n.key);
        if (it == _contacts.end()) return {nullptr, nullptr};
        return {it->second.a.get(), it->second.b.get()};
    };
    // Most stays are between objects that hear none, and stay so unless a hook adds a component.
    const uint64_t added = GameObject::componentsAdded();
    for (const PendingNotice& n : notices) {
        // One added component might have a stay hook, so from then on deaf stays take the full
        // path, where Send asks each object again.
        if (n.deaf && GameObject::componentsAdded() == added) continue;
        auto [a, b] = pairOf(n);
        if (!a || !b) continue;
        Send(n.kind, *a, *b);
        // Looked up again because the first side's hooks may have destroyed a collider or ended
        // the contact; the second side is then not told.
        std::tie(a, b) = pairOf(n);
        if (!a || !b) continue;
        Send(n.kind, *b, *a);
    }
}

void PhysicsWorld::Send(Notice kind, Collider& self, Collider& other) {
    // Settled pairs stay in touch step after step; most objects have no stay hook to tell.
    if (kind == Notice::Stay && !self.gameObject()->mayHearTriggerStay()) return;
    Ref<Collider> otherRef(&other);
    // Hooks may add or remove components, so the loop runs over a snapshot, and each entry is
    // checked again just before its call.
    const GameObject::ComponentSnapshot targets = self.gameObject()->componentSnapshot();
    for (auto& ref : *targets) {
        Component* c = ref.get();
        // Once a hook has destroyed the other collider, the remaining components are skipped, as
        // they would receive a dangling reference.
        if (!c || c->destroyPending() || c->gameObject()->destroyPending() || !otherRef) continue;
        switch (kind) {
            case Notice::Enter:
                c->OnTriggerEnter(other);
                break;
            case Notice::Stay:
                if (!c->ignoresTriggerStay()) c->OnTriggerStay(other);
                break;
            case Notice::Exit:
                c->OnTriggerExit(other);
                break;
        }
    }
}

// Reads volumes as they are now, not as the last step saw them, so movement since then counts. The
// hit is written only when something is struck and is otherwise left as it was.
bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) const {
    Vector3 dir = ray.direction.normalized();
    // A unit direction has a squared length of 1, so the first test rejects one that could not be
    // normalised, such as zero. The negated comparison also turns away a NaN distance.
    if (dir.sqrMagnitude() < 0.5f || !(maxDistance > 0)) return false;
    bool found = false;
    float best = maxDistance;
    for (auto& ref : _colliders) {
        Collider* c = ref.get();
        if (!c || !Participates(*c)) continue;
        if (!(layerMask & (1 << (c->layer() & 31)))) continue;
        ColliderShape shape = c->WorldShape();
        if (shape.Contains(ray.origin)) continue;
        float d;
        Vector3 normal;
        // Passing the best distance as the limit shortens the search with each hit. At equal
        // distances the earlier registered collider wins, because a later one must be strictly
        // nearer.
        if (shape.Raycast(ray.origin, dir, best, d, normal) && (!found || d < best)) {
            found = true;
            best = d;
            hit.collider = c;
            hit.distance = d;
            hit.point = ray.origin + dir * d;
            hit.normal = normal;
        }
    }
    return found;
}
