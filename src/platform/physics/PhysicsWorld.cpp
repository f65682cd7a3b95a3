#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"

namespace {

constexpr int kCellBias = 1 << 20;
constexpr long kMaxCellsPerCollider = 4096;

int CellOf(float v, float size) {
    float c = std::floor(v / size);
    return static_cast<int>(std::clamp(c, float(-kCellBias + 1), float(kCellBias - 1)));
}

uint64_t CellKey(int x, int y, int z) {
    return (uint64_t(x + kCellBias) << 42) | (uint64_t(y + kCellBias) << 21) | uint64_t(z + kCellBias);
}

bool BoundsOverlap(const ColliderShape& a, const ColliderShape& b) {
    return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x && a.boundsMin.y <= b.boundsMax.y &&
           b.boundsMin.y <= a.boundsMax.y && a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
}

bool Participates(const Collider& c) {
    return c.isActiveAndEnabled() && !c.destroyPending() && !c.gameObject()->destroyPending();
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {
    _engine.AddStage(Stage::Triggers, [this] { Step(); });
}

uint64_t PhysicsWorld::Key(const Collider& a, const Collider& b) {
    uint64_t x = a.instanceId(), y = b.instanceId();
    if (x > y) std::swap(x, y);
    return (x << 32) ^ y;
}

void PhysicsWorld::Register(Collider& c) { _colliders.push_back(&c); }

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    return _contacts.count(Key(a, b)) > 0;
}

void PhysicsWorld::GatherProxies() {
    std::erase_if(_colliders, [](const Ref<Collider>& r) { return !r; });
    _proxies.clear();
    _oversized.clear();
    for (auto& ref : _colliders) {
        Collider* c = ref.get();
        if (!Participates(*c)) continue;
        Proxy p{c, c->WorldShape(), {}, {}};
        Vector3 lo = p.shape.boundsMin, hi = p.shape.boundsMax;
        float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
        long cells = 1;
        for (int i = 0; i < 3; ++i) {
            p.minCell[i] = CellOf(l[i], cellSize);
            p.maxCell[i] = CellOf(h[i], cellSize);
            cells *= long(p.maxCell[i]) - p.minCell[i] + 1;
        }
        if (cells > kMaxCellsPerCollider) _oversized.push_back(uint32_t(_proxies.size()));
        _proxies.push_back(std::move(p));
    }
}

void PhysicsWorld::TestPair(uint32_t i, uint32_t j) {
    const Proxy& a = _proxies[i];
    const Proxy& b = _proxies[j];
    if (a.collider->gameObject() == b.collider->gameObject()) return;
    if (!BoundsOverlap(a.shape, b.shape) || !a.shape.Overlaps(b.shape)) return;
    _overlaps.emplace_back(a.collider, b.collider);
}

uint32_t& PhysicsWorld::CellSlot(uint64_t key) {
    const size_t mask = _cellSlots.size() - 1;
    for (size_t s = size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;; s = (s + 1) & mask) {
        uint32_t& slot = _cellSlots[s];
        if (slot == kNoCell || _cellKeys[slot] == key) return slot;
    }
}

void PhysicsWorld::FindOverlaps() {
    _overlaps.clear();
    for (size_t i = 0; i < _cellsUsed; ++i) {
        _cells[i].triggers.clear();
        _cells[i].solids.clear();
    }
    _cellsUsed = 0;
    std::vector<bool>& isOversized = _isOversized;
    isOversized.assign(_proxies.size(), false);
    for (uint32_t o : _oversized) isOversized[o] = true;

    size_t entries = 0;  // at most the number of cells the grid will hold
    for (uint32_t i = 0; i < _proxies.size(); ++i) {
        if (isOversized[i]) continue;
        size_t cells = 1;
        for (int k = 0; k < 3; ++k) cells *= size_t(_proxies[i].maxCell[k] - _proxies[i].minCell[k] + 1);
        entries += cells;
    }
    size_t slots = 64;
    while (slots < entries * 2) slots *= 2;
    _cellSlots.assign(slots, kNoCell);

    for (uint32_t i = 0; i < _proxies.size(); ++i) {
        if (isOversized[i]) continue;
        const Proxy& p = _proxies[i];
        for (int x = p.minCell[0]; x <= p.maxCell[0]; ++x)
            for (int y = p.minCell[1]; y <= p.maxCell[1]; ++y)
                for (int z = p.minCell[2]; z <= p.maxCell[2]; ++z) {
                    uint32_t& slot = CellSlot(CellKey(x, y, z));
                    if (slot == kNoCell) {
                        slot = uint32_t(_cellsUsed);
                        if (_cellsUsed == _cells.size()) {
                            _cells.emplace_back();
                            _cellKeys.push_back(0);
                        }
                        _cellKeys[_cellsUsed] = CellKey(x, y, z);
                        Cell& c = _cells[_cellsUsed++];
                        c.coord[0] = x;
                        c.coord[1] = y;
                        c.coord[2] = z;
                    }
                    Cell& cell = _cells[slot];
                    (p.collider->isTrigger ? cell.triggers : cell.solids).push_back(i);
                }
    }

    // A pair sharing several cells is tested only in the lowest cell they share.
    auto firstShared = [&](const Cell& cell, uint32_t i, uint32_t j) {
        const Proxy& a = _proxies[i];
        const Proxy& b = _proxies[j];
        for (int k = 0; k < 3; ++k)
            if (std::max(a.minCell[k], b.minCell[k]) != cell.coord[k]) return false;
        return true;
    };
    for (size_t ci = 0; ci < _cellsUsed; ++ci) {
        const Cell& cell = _cells[ci];
        for (size_t t = 0; t < cell.triggers.size(); ++t) {
            uint32_t i = cell.triggers[t];
            for (size_t u = t + 1; u < cell.triggers.size(); ++u)
                if (firstShared(cell, i, cell.triggers[u])) TestPair(i, cell.triggers[u]);
            for (uint32_t j : cell.solids)
                if (firstShared(cell, i, j)) TestPair(i, j);
        }
    }

    for (size_t k = 0; k < _oversized.size(); ++k) {
        uint32_t o = _oversized[k];
        for (uint32_t j = 0; j < _proxies.size(); ++j) {
            if (j == o || (isOversized[j] && j < o)) continue;  // oversized pairs once
            if (!_proxies[o].collider->isTrigger && !_proxies[j].collider->isTrigger) continue;
            TestPair(o, j);
        }
    }
}

void PhysicsWorld::Step() {
    GatherProxies();
    FindOverlaps();
    ++_stamp;

    std::vector<PendingNotice> notices = std::move(_notices);  // a hook running Step again gets its own
    notices.clear();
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
        notices.push_back({fresh ? Notice::Enter : Notice::Stay, key, a, b});
    }
    for (auto it = _contacts.begin(); it != _contacts.end();) {
        if (it->second.stamp != _stamp) {
            notices.push_back({Notice::Exit, it->first, it->second.a, it->second.b});
            it = _contacts.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(notices.begin(), notices.end(), [](const PendingNotice& x, const PendingNotice& y) {
        auto rank = [](Notice n) { return n == Notice::Exit ? 0 : (n == Notice::Enter ? 1 : 2); };
        if (rank(x.kind) != rank(y.kind)) return rank(x.kind) < rank(y.kind);
        return x.key < y.key;
    });
    _proxies.clear();  // holds raw pointers; hooks below may destroy colliders
    _overlaps.clear();
    Deliver(notices);
    notices.clear();
    _notices = std::move(notices);
}

void PhysicsWorld::EndContactsOf(Collider& c) {
    std::vector<PendingNotice> notices;
    for (auto it = _contacts.begin(); it != _contacts.end();) {
        if (it->second.a.get() == &c || it->second.b.get() == &c) {
            notices.push_back({Notice::Exit, it->first, it->second.a, it->second.b});
            it = _contacts.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(notices.begin(), notices.end(),
              [](const PendingNotice& x, const PendingNotice& y) { return x.key < y.key; });
    Deliver(notices);
}

void PhysicsWorld::Deliver(const std::vector<PendingNotice>& notices) {
    for (const PendingNotice& n : notices) {
        Collider* a = n.a.get();
        Collider* b = n.b.get();
        if (!a || !b) continue;
        // A hook earlier in this batch may have ended the contact (and sent its exit).
        if (n.kind != Notice::Exit && !_contacts.count(n.key)) continue;
        Send(n.kind, *a, *b);
        a = n.a.get();
        b = n.b.get();
        if (!a || !b || (n.kind != Notice::Exit && !_contacts.count(n.key))) continue;
        Send(n.kind, *b, *a);
    }
}

void PhysicsWorld::Send(Notice kind, Collider& self, Collider& other) {
    Ref<Collider> otherRef(&other);
    const GameObject::ComponentSnapshot targets = self.gameObject()->componentSnapshot();
    for (auto& ref : *targets) {
        Component* c = ref.get();
        if (!c || c->destroyPending() || c->gameObject()->destroyPending() || !otherRef) continue;
        switch (kind) {
            case Notice::Enter: c->OnTriggerEnter(other); break;
            case Notice::Stay: c->OnTriggerStay(other); break;
            case Notice::Exit: c->OnTriggerExit(other); break;
        }
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) const {
    Vector3 dir = ray.direction.normalized();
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
