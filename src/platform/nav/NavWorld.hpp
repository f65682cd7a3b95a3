#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/nav/NavAgentState.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/nav/NavMeshHit.hpp"

class NavLink;
class NavMeshAgent;
class NavSurface;

// The walkable world: surfaces, the links between them, and the agents on them.
// Steps at Stage::Navigation: re-plans agents whose way has changed (within the
// path-finding budget), steers them with local avoidance and moves them.
class NavWorld : public EngineService {
public:
    explicit NavWorld(Engine& engine);

    // The two global settings a level sets.
    float avoidancePredictionTime = 2.0f;     // seconds ahead agents look for each other
    int pathfindingIterationsPerFrame = 100;  // graph nodes path searches may expand per frame

    float linkSnapDistance = 0.5f;  // a link end joins a surface no farther than this
    float warpDistance = 1.0f;      // Warp finds a surface no farther than this
    float sampleDistance = 50.0f;   // destinations snap to a surface no farther than this

    // The surface point nearest to `position` within `maxDistance`.
    bool SamplePosition(Vector3 position, float maxDistance, NavMeshHit& hit) const;
    void Step();

    int iterationsUsedThisFrame() const { return _iterationsUsed; }

private:
    friend class NavSurface;
    friend class NavLink;
    friend class NavMeshAgent;

    struct LinkNode {
        Ref<NavLink> link;
        Ref<NavSurface> start, end;
        Vector3 startPos, endPos;
        float length = 0;
    };
    // An agent and the navigation state it handed over; the state lives as long as the agent.
    struct Walker {
        Ref<NavMeshAgent> agent;
        NavAgentState* nav = nullptr;
    };
    struct Neighbour {
        Vector3 position, velocity;
        float radius;
        Vector3 goal;  // where its path ends, when it walks its last stretch
        bool hasGoal = false;
        bool standing = false;  // not walking: arrived, or stopped in a crowd
    };

    // Any surface or link appearing, vanishing or switching, or a link end moving
    // onto another surface: every agent re-plans.
    void Changed() { ++_version; }
    void AddSurface(NavSurface& s);
    void AddLink(NavLink& l);
    void AddAgent(NavMeshAgent& a, NavAgentState& nav);
    // Stands `nav` on the surface point nearest `surfacePoint` (within `maxDistance`);
    // without one it is off the mesh at that point. True if on a surface.
    bool Place(NavAgentState& nav, Vector3 surfacePoint, float maxDistance);
    // An agent not yet placed (or off the mesh) takes its place from its transform.
    bool EnsurePlaced(const NavMeshAgent& a, NavAgentState& nav);
    void RefreshGraph();
    void ResetBudgetIfNewFrame();
    // Plans now if this frame's budget has room; otherwise queues the agent.
    void RequestPlan(NavMeshAgent& a, NavAgentState& nav, bool newDestination);
    void Plan(NavAgentState& nav);
    void RunQueue(std::deque<Walker>& queue);
    Vector3 Avoidance(const NavMeshAgent& a, const NavAgentState& nav, size_t self);
    bool MeetsCrowd(const NavMeshAgent& a, const NavAgentState& nav, size_t self);
    void MoveAgent(NavMeshAgent& a, NavAgentState& nav, float dt, Vector3 avoidance);
    void StepOnLink(NavMeshAgent& a, NavAgentState& nav, float dt);
    void Land(NavMeshAgent& a, NavAgentState& nav);

    Engine& _engine;
    std::vector<Ref<NavSurface>> _surfaces;
    std::vector<Ref<NavLink>> _links;
    std::vector<Walker> _agents;
    std::deque<Walker> _requests;      // new destinations waiting for budget, first served first
    std::deque<Walker> _replans;       // paths to refresh after a change, after the requests
    std::vector<LinkNode> _graph;      // usable links whose both ends lie on surfaces
    std::vector<LinkNode> _nextGraph;  // RefreshGraph's scratch, kept for its storage

    // What the surface under a link end depends on besides the end itself: every surface's
    // place, shape and use, and the snap distance. RefreshGraph compares them with the last
    // refresh's, and a link end that has not moved keeps the surface it lay on unless a surface
    // that changed was, or now is, within its reach. So only the ends near cars that travel
    // are sampled again, not every end every frame.
    struct SurfaceState {
        const NavSurface* surface;
        bool usable;
        Vector3 position, scale;
        Quaternion rotation;
        Vector2 center, size;
        float reach;            // see NavSurface::reach
        uint64_t worldChanges;  // the transform's stamp when these were read
    };
    struct Moved {
        Vector3 from, to;
        float reachBefore, reachNow;
    };
    // Whether every surface is the one it was at the last refresh (the changes go to _moved).
    bool SameSurfaces();
    bool MovedNear(Vector3 end) const;
    void SampleEnds(NavLink& l, Vector3 startPos, Vector3 endPos);
    std::vector<SurfaceState> _surfaceStates;
    std::vector<Moved> _moved;
    float _statesSnapDistance = 0;
    uint64_t _refreshes = 0;
    uint64_t _version = 1;
    uint64_t _graphVersion = 0;
    int _iterationsUsed = 0;
    int64_t _budgetFrame = -1;

    // Avoidance scratch, rebuilt every step: the agents' cells in an open-addressed
    // table (a power of two in size, kept at most half full).
    struct GridSlot {
        uint64_t key = kNoCell;
        uint32_t begin = 0, count = 0;  // the cell's run in _gridAgents
        float minY = 0, maxY = 0;       // heights of its agents
        uint32_t standers = 0;          // of them, those standing at a goal (all a crowd is made of)
        int32_t near = -1;              // its block in _gridNear once found
    };
    static constexpr uint64_t kNoCell = ~0ull;  // no cell key has all 64 bits set
    static constexpr uint32_t kNoSlot = ~0u;
    void BuildGrid();
    size_t GridHash(uint64_t key) const;
    const GridSlot* FindCell(uint64_t key) const;
    const uint32_t* NearCells(GridSlot& home, int cx, int cy, int cz);
    float _widestRadius = 0;  // of the agents in the grid
    std::vector<Walker> _active;
    std::vector<Neighbour> _neighbours;
    std::vector<GridSlot> _gridSlots;
    std::vector<uint32_t> _gridSlotOf;  // per neighbour
    std::vector<uint32_t> _gridAgents;  // neighbours grouped by cell
    std::vector<uint32_t> _gridNear;    // 27 slots per occupied cell, see NearCells
};
