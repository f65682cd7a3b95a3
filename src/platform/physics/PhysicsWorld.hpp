#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/Ray.hpp"
#include "platform/physics/RaycastHit.hpp"

class Collider;

// Trigger contacts and ray casts. Steps at Stage::Triggers (so never while the time
// scale is 0): reads every enabled collider's volume from its transform, finds the
// overlapping pairs in which at least one is a trigger (colliders on the same object
// never pair), and sends enter / stay / exit. Notices go out after the whole step has
// been worked out, exits first, then enters, then stays, each in a fixed order, so
// hooks may move, disable or destroy anything. Every component on both objects is
// told, except those on an object that is being destroyed. A collider that is
// disabled, deactivated or destroyed sends its exits at once, even while time is
// stopped (see Collider::OnDisable), so lists kept from triggers never hold the dead.
class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);

    // Edge of the broad-phase grid cells, in world units; about a character's size.
    float cellSize = 2.0f;

    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) const;
    void Step();

    size_t contactCount() const { return _contacts.size(); }
    bool AreTouching(const Collider& a, const Collider& b) const;

private:
    friend class Collider;
    struct Contact {
        Ref<Collider> a, b;  // a has the lower instance id
        uint64_t stamp = 0;
    };
    struct Proxy {
        Collider* collider;  // valid while the collider lives; checked at the start of each step
        ColliderShape shape;
        int minCell[3], maxCell[3];
        bool trigger;
        bool oversized;  // too big for the grid: tested against everything
    };
    struct Cell {
        std::vector<uint32_t> colliders;  // indices into _proxies
    };
    // A collider whose volume stayed the same over a whole step is settled: it joins a grid
    // kept from step to step, and its overlaps with the other settled ones are kept too, so
    // each step tests only what moved (against the settled grid and against each other).
    // Landings, doors and waiting passengers stand still most of the time; cars and walkers move.
    struct Settled {
        Ref<Collider> collider;
        Proxy proxy;
        bool used = false;
        // What the volume was made from, so a step sees it unchanged without making it again.
        uint64_t worldChanges = 0;
        Vector3 center;
        float parameters[3] = {0, 0, 0};
    };
    static void NoteInputs(const Collider& c, Settled& e);
    static bool SameInputs(const Collider& c, const Settled& e);
    static constexpr int32_t kNotSettled = -1;
    enum class Notice : uint8_t { Exit, Enter, Stay };  // in the order they go out
    // Small and plain, so sorting a step's notices moves no references.
    struct PendingNotice {
        uint64_t key;
        uint32_t exit;  // an exit's pair in the batch's exits; an enter or stay reads its contact's
        Notice kind;
        bool deaf;  // a stay that neither object could hear when it was made
        bool operator<(const PendingNotice& o) const { return kind != o.kind ? kind < o.kind : key < o.key; }
    };
    struct ExitPair {
        Ref<Collider> a, b;
    };

    void Register(Collider& c);
    void EndContactsOf(Collider& c);
    Proxy MakeProxy(Collider& c) const;
    void GatherProxies();
    void Settle(const Proxy& p);
    void Unsettle(uint32_t slot);
    static bool FirstShared(const int coord[3], const Proxy& a, const Proxy& b);
    static bool Overlap(const Proxy& a, const Proxy& b);
    void FindOverlaps();
    void TestPair(const Proxy& a, const Proxy& b);
    void Deliver(const std::vector<PendingNotice>& notices, const std::vector<ExitPair>& exits);
    static void Send(Notice kind, Collider& self, Collider& other);
    static uint64_t Key(const Collider& a, const Collider& b);

    Engine& _engine;
    std::vector<Ref<Collider>> _colliders;  // registration order; dead entries pruned each step
    uint64_t _registered = 0;
    uint64_t _steps = 0;
    std::unordered_map<uint64_t, Contact> _contacts;
    uint64_t _stamp = 0;

    std::vector<Settled> _settled;  // by slot
    std::vector<uint32_t> _freeSlots;
    std::unordered_map<uint64_t, std::vector<uint32_t>> _settledCells;  // slots by cell key
    std::vector<std::pair<uint32_t, uint32_t>> _settledPairs;           // overlapping settled slots
    float _settledCellSize = 0;

    // Broad-phase scratch, kept between steps so its storage is reused.
    std::vector<Proxy> _proxies;       // the moving colliders
    std::vector<uint32_t> _oversized;  // indices into _proxies
    // The occupied cells by key, open-addressed (a power of two in size, at most half full):
    // an index into _cells, or kNoCell. Cleared, not freed, each step.
    static constexpr uint32_t kNoCell = ~0u;
    uint32_t& CellSlot(uint64_t key);
    std::vector<uint32_t> _cellSlots;
    std::vector<uint64_t> _cellKeys;  // by index into _cells
    std::vector<Cell> _cells;
    size_t _cellsUsed = 0;
    std::vector<std::pair<Collider*, Collider*>> _overlaps;
    std::vector<PendingNotice> _notices;  // storage for Step's notices, reused
    std::vector<ExitPair> _exits;         // and for their exits' pairs
};
