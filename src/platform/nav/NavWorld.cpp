/*
 * Keeps the surfaces, links and agents of a scene and moves the agents once per Navigation stage.
 * Changes reach it as a version number: a mismatch makes the link graph refresh and walking agents
 * plan again. Plan turns a destination into legs, one per link to cross, which MoveAgent follows
 * and Land removes one by one. Step has a fixed order: refresh the graph, place agents, run the
 * plan queues within the frame's budget, snapshot the agents into a grid, settle who stops in a
 * crowd, then move them. Crowd and avoidance tests read other agents from that snapshot, not from
 * their live state.
 */
#include "platform/nav/NavWorld.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <queue>

#include "platform/core/GameObject.hpp"
#include "platform/nav/NavLink.hpp"
#include "platform/nav/NavSurface.hpp"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Two gaps to the target within this of each other count as equal, so rounding does not choose the
// surface and the cheaper way wins.
constexpr float kSameGap = 1e-3f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// How hard avoidance pushes, as a share of the agent's speed, and how many nearby agents it takes
// into account.
struct Quality {
    float strength;
    int neighbours;
};

// Zero neighbours switches avoidance off, which is also the answer for a value outside the enum.
Quality QualityOf(ObstacleAvoidanceType t) {
    switch (t) {
        case ObstacleAvoidanceType::None:
            return {0, 0};
        case ObstacleAvoidanceType::Low:
            return {0.25f, 2};
        case ObstacleAvoidanceType::Medium:
            return {0.5f, 4};
        case ObstacleAvoidanceType::High:
            return {1.0f, 8};
    }
    return {0, 0};
}

// Edge of a grid cell and also how far beyond touching Avoidance looks, so the 27 cells around an
// agent reach at least this far on every side.
constexpr float kAvoidCell = 2.0f;
constexpr float kContactGap = 0.1f;  // agents closer than their radii and this touch

// Packs three cell indexes into 21 bits each. The offset of 2^20 makes negative cells distinct: -1
// becomes 1048575 and 0 becomes 1048576. Indexes outside -1048576 to 1048575 wrap round and would
// share keys.
uint64_t GridKey(int x, int y, int z) {
    auto u = [](int v) { return uint64_t(uint32_t(v + (1 << 20)) & 0x1FFFFF); };
    return (u(x) << 42) | (u(y) << 21) | u(z);
}

// Floor rather than a bare cast, which rounds towards zero: -0.5 belongs to cell -1 and 0.5 to
// cell 0, where a cast would put both in cell 0 and make it twice as wide.
int GridCell(float v) { return static_cast<int>(std::floor(v / kAvoidCell)); }

}  // namespace

// The callback holds `this`, so the world must stay at its address for as long as the engine runs
// the stage.
NavWorld::NavWorld(Engine& engine) : _engine(engine) {
    _engine.AddStage(Stage::Navigation, [this] { Step(); });
}

void NavWorld::AddSurface(NavSurface& s) {
    _surfaces.push_back(&s);
    Changed();
}

void NavWorld::AddLink(NavLink& l) {
    _links.push_back(&l);
    Changed();
}

// Stores a plain pointer to the state beside a reference to the agent, so the state must live as
// long as the agent does. An agent alters no surface or link, hence no call to Changed.
void NavWorld::AddAgent(NavMeshAgent& a, NavAgentState& nav) { _agents.push_back({&a, &nav}); }

// Stands the agent on the nearest surface point within maxDistance, kept in the surface's own
// coordinates. On failure the agent has no surface and `free` holds the point asked for.
bool NavWorld::Place(NavAgentState& nav, Vector3 surfacePoint, float maxDistance) {
    NavMeshHit hit;
    if (SamplePosition(surfacePoint, maxDistance, hit)) {
        nav.surface = hit.surface;
        nav.local = nav.surface->ClampLocal(nav.surface->transform().InverseTransformPoint(hit.position));
        nav.free = hit.position;
        return true;
    }
    nav.surface.reset();
    nav.free = surfacePoint;
    return false;
}

// Places an agent on first use and tries again on each call while it has no surface, so one left
// off the mesh joins it once a surface comes within warpDistance. An agent on a link is left
// alone.
bool NavWorld::EnsurePlaced(const NavMeshAgent& a, NavAgentState& nav) {
    if (!nav.placed || (!nav.surface && !nav.OnLink())) {
        nav.placed = true;
        nav.linkState = NavAgentState::LinkState::None;
        Place(nav, a.transform().position() - Vector3::up() * a.baseOffset, warpDistance);
    }
    return a.isOnNavMesh();
}

// Scans the usable surfaces for the nearest point. A distance equal to maxDistance still counts,
// the surface registered first wins a tie, and `hit` is left untouched when the answer is false.
bool NavWorld::SamplePosition(Vector3 position, float maxDistance, NavMeshHit& hit) const {
    float best = kInf;
    for (auto& ref : _surfaces) {
        NavSurface* s = ref.get();
        if (!s || !s->usable()) continue;
        if (!NavSurface::MayReach(s->transform().position(), s->reach(), position, maxDistance)) continue;
        Vector3 q = s->ClosestPoint(position);
        float d = Vector3::Distance(q, position);
        if (d <= maxDistance && d < best) {
            best = d;
            hit.position = q;
            hit.distance = d;
            hit.surface = s;
        }
    }
    return best < kInf;
}

namespace {
// Bit for bit, so a cached answer is reused only where working it out again could not differ.
template <class T>
bool SameBits(const T& a, const T& b) {
    // Unlike ==, this tells 0 from -0 and finds a NaN equal to an identical NaN.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// True only if the list of surfaces and the snap distance are as they were at the last call. A
// surface that moved, changed size or was switched on or off does not make it false but goes into
// _moved, so callers must ask MovedNear as well. Each call overwrites the stored states, so a
// second call in a row would find no moves.
bool NavWorld::SameSurfaces() {
    // Compared before the resize below, after which the two sizes would always match.
    bool same = _surfaceStates.size() == _surfaces.size() && _statesSnapDistance == linkSnapDistance;
    _surfaceStates.resize(_surfaces.size());
    _moved.clear();
    for (size_t i = 0; i < _surfaces.size(); ++i) {
        const NavSurface* s = _surfaces[i].get();
        SurfaceState& was = _surfaceStates[i];
        // The same stamp, rectangle and usability: nothing read below can differ.
        if (s && was.surface == s && was.worldChanges == s->transform().worldChanges() &&
            SameBits(was.center, s->center) && SameBits(was.size, s->size) && was.usable == s->usable())
            continue;
        SurfaceState now{s, false, {}, {}, {}, {}, {}, 0, 0};
        if (s) {
            const Transform& t = s->transform();
            now = {s,         s->usable(), t.position(), t.lossyScale(),  t.rotation(),
                   s->center, s->size,     s->reach(),   t.worldChanges()};
        }
        // States are matched by index, so removing a surface shifts the later ones, and they show
        // up here as different surfaces.
        if (was.surface != now.surface) {
            same = false;
        } else if (was.usable != now.usable || !SameBits(was.position, now.position) ||
                   !SameBits(was.scale, now.scale) || !SameBits(was.rotation, now.rotation) ||
                   !SameBits(was.center, now.center) || !SameBits(was.size, now.size)) {
            // Both places are kept: a link end may lose the surface that left it or gain the one
            // that arrived.
            _moved.push_back({was.position, now.position, was.reach, now.reach});
        }
        was = now;
    }
    _statesSnapDistance = linkSnapDistance;
    return same;
}

bool NavWorld::MovedNear(Vector3 end) const {
    for (const Moved& m : _moved)
        if (NavSurface::MayReach(m.from, m.reachBefore, end, linkSnapDistance) ||
            NavSurface::MayReach(m.to, m.reachNow, end, linkSnapDistance))
            return true;
    return false;
}

// Stores a null surface for an end with nothing in range, so a failed search is remembered like a
// successful one.
void NavWorld::SampleEnds(NavLink& l, Vector3 startPos, Vector3 endPos) {
    NavLink::SampledEnds& c = l._sampled;
    c.startPos = startPos;
    c.endPos = endPos;
    NavMeshHit a, b;
    c.start = SamplePosition(startPos, linkSnapDistance, a) ? a.surface : nullptr;
    c.end = SamplePosition(endPos, linkSnapDistance, b) ? b.surface : nullptr;
}

// Rebuilds the list of links whose two ends both lie on usable surfaces. It fills a spare vector
// and swaps it in, so the old graph is there to compare with and both vectors keep their memory.
void NavWorld::RefreshGraph() {
    const bool sameSurfaces = SameSurfaces();
    ++_refreshes;
    std::vector<LinkNode>& graph = _nextGraph;
    graph.clear();
    for (auto& ref : _links) {
        NavLink* l = ref.get();
        if (!l || !l->usable()) continue;
        const Vector3 startPos = l->startPosition(), endPos = l->endPosition();
        // The ends' surfaces from the last refresh stand if this link was in it and nothing they
        // depend on changed since.
        const NavLink::SampledEnds& c = l->_sampled;
        // _moved covers one refresh only, hence the exact step of one: a link last stamped at
        // refresh 7 cannot be reused at 9, as the moves noted at 8 are gone.
        if (!sameSurfaces || c.refresh + 1 != _refreshes || !SameBits(c.startPos, startPos) ||
            !SameBits(c.endPos, endPos) || MovedNear(startPos) || MovedNear(endPos))
            SampleEnds(*l, startPos, endPos);
        l->_sampled.refresh = _refreshes;
        // `c` refers to the link's own record, so it already shows what SampleEnds may just have
        // written.
        if (!c.start || !c.end) continue;
        LinkNode n;
        n.link = l;
        n.startPos = startPos;
        n.endPos = endPos;
        n.start = c.start;
        n.end = c.end;
        n.length = Vector3::Distance(n.startPos, n.endPos);
        graph.push_back(std::move(n));
    }
    // Positions and lengths are left out on purpose of this test: a link end sliding along the
    // same surface keeps every path's legs valid and must not cause re-plans.
    bool same = graph.size() == _graph.size();
    for (size_t i = 0; same && i < graph.size(); ++i)
        same = graph[i].link == _graph[i].link && graph[i].start == _graph[i].start && graph[i].end == _graph[i].end;
    if (!same && _graphVersion == _version) Changed();  // a link end moved onto another surface
    std::swap(_graph, graph);
    // Read after the possible Changed above; otherwise the graph would look out of date because of
    // its own bump and be refreshed again.
    _graphVersion = _version;
}

// Called by both RequestPlan and Step, so whichever comes first in a frame clears the budget and
// the other shares what is left.
void NavWorld::ResetBudgetIfNewFrame() {
    int64_t frame = _engine.time().frameCount;
    if (_budgetFrame != frame) {
        _budgetFrame = frame;
        _iterationsUsed = 0;
    }
}

// Plans now if any budget is left, else queues. A new destination drops the old path and waits as
// pending, while a re-plan lets the agent walk on along its present path until its turn comes.
void NavWorld::RequestPlan(NavMeshAgent& a, NavAgentState& nav, bool newDestination) {
    ResetBudgetIfNewFrame();
    if (_graphVersion != _version) RefreshGraph();
    // Tested before the plan, not during it, so the last plan may overrun: with 9 of 10 used, a
    // plan of 5 iterations still runs and leaves 14.
    if (_iterationsUsed < pathfindingIterationsPerFrame) {
        Plan(nav);
        return;
    }
    if (newDestination) {
        nav.pathPending = true;
        nav.hasPath = false;
        nav.legs.clear();
        _requests.push_back({&a, &nav});
    } else if (!nav.queued) {
        _replans.push_back({&a, &nav});
    }
    nav.queued = true;
}

void NavWorld::RunQueue(std::deque<Walker>& queue) {
    while (!queue.empty() && _iterationsUsed < pathfindingIterationsPerFrame) {
        Walker w = queue.front();
        queue.pop_front();
        // The agent is tested first because its state goes with it. Plan clears `queued`, so an
        // agent entered twice, or planned directly in the meantime, is popped here at no cost.
        if (w.agent && w.nav->queued) Plan(*w.nav);
    }
}

// Dijkstra over the usable links. A node is a link crossed one way; its cost is the
// walk to its entry plus its length. Surfaces are convex, so each walk is straight.
// The path ends at the point nearest the target on any surface reached: the target
// itself when its surface is reachable.
void NavWorld::Plan(NavAgentState& nav) {
    nav.queued = false;
    nav.pathPending = false;
    // During a crossing plannedVersion stays as it was, so Land can still see that the graph
    // changed and ask for a plan.
    if (!nav.hasDestination || nav.OnLink()) return;
    // Set before the early returns below, so a plan that fails is not tried again every step but
    // waits for the next change.
    nav.plannedVersion = _version;
    nav.legs.clear();
    nav.hasPath = false;
    nav.status = NavMeshPathStatus::Invalid;
    nav.remaining = 0;
    NavSurface* start = nav.surface.get();
    if (!start) return;
    // The target surface is kept while usable, which lets the destination ride on it. Once it is
    // unusable, the requested world point is looked up again, and with nothing in range the status
    // stays Invalid.
    if (!nav.targetSurface || !nav.targetSurface->usable()) {
        NavMeshHit hit;
        if (!SamplePosition(nav.requested, sampleDistance, hit)) return;
        nav.targetSurface = hit.surface;
        nav.targetLocal = hit.surface->ClampLocal(hit.surface->transform().InverseTransformPoint(hit.position));
    }
    NavSurface* target = nav.targetSurface.get();
    const Vector3 T = target->transform().TransformPoint(nav.targetLocal);
    const Vector3 p = nav.SurfacePosition();

    // Node 5, for example, is link 2 backwards: it is entered at the link's end and left at its
    // start.
    const size_t n = _graph.size() * 2;  // node 2k: link k forwards, 2k + 1: backwards
    auto entrySurface = [&](size_t node) { return (node & 1 ? _graph[node / 2].end : _graph[node / 2].start).get(); };
    auto exitSurface = [&](size_t node) { return (node & 1 ? _graph[node / 2].start : _graph[node / 2].end).get(); };
    auto entryPos = [&](size_t node) { return node & 1 ? _graph[node / 2].endPos : _graph[node / 2].startPos; };
    auto exitPos = [&](size_t node) { return node & 1 ? _graph[node / 2].startPos : _graph[node / 2].endPos; };
    auto allowed = [&](size_t node) { return !(node & 1) || _graph[node / 2].link->bidirectional; };

    std::vector<float> dist(n, kInf);
    std::vector<int> prev(n, -1);
    using Item = std::pair<float, size_t>;
    // Costs of queued items are not lowered in place; a cheaper item is pushed beside the old one,
    // which is skipped when popped.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    // Offers every link leaving surface `s` from the point `at`, except the one just crossed. With
    // 4 spent so far, a walk of 3 to the entry and a link of length 5, the cost is 12.
    auto relaxFrom = [&](NavSurface* s, Vector3 at, float base, int from) {
        for (size_t m = 0; m < n; ++m) {
            if (!allowed(m) || entrySurface(m) != s || (from >= 0 && m / 2 == size_t(from) / 2)) continue;
            float c = base + Vector3::Distance(at, entryPos(m)) + _graph[m / 2].length;
            if (c < dist[m]) {
                dist[m] = c;
                prev[m] = from;
                open.push({c, m});
            }
        }
    };

    // Starts with the agent's own surface and no links (node -1), so there is a path even when
    // nothing else can be reached.
    struct Best {
        NavSurface* surface;
        Vector3 point;
        float gap, cost;
        int node;
    } best{start, start->ClosestPoint(T), 0, 0, -1};
    best.gap = Vector3::Distance(best.point, T);
    best.cost = Vector3::Distance(p, best.point);
    // Nearness to the target comes first and cost only settles equal gaps: a gap of 0 at cost 20
    // beats a gap of 3 at cost 5, and is itself replaced by a gap of 0 at cost 12.
    auto consider = [&](NavSurface* s, Vector3 from, float base, int node) {
        Vector3 q = s->ClosestPoint(T);
        float gap = Vector3::Distance(q, T), cost = base + Vector3::Distance(from, q);
        if (gap < best.gap - kSameGap || (gap <= best.gap + kSameGap && cost < best.cost))
            best = {s, q, gap, cost, node};
    };

    // Starts at one so that even a plan without a search uses up budget.
    int iterations = 1;
    // With the target on the agent's own surface the straight walk is already the shortest way, so
    // no links are searched.
    if (start != target || best.gap > kSameGap) {
        relaxFrom(start, p, 0, -1);
        while (!open.empty()) {
            auto [c, k] = open.top();
            open.pop();
            if (c > dist[k]) continue;
            // Items come out in rising cost, so once the target itself is reached nothing later
            // can be cheaper. While a gap remains the search goes on, as a dearer link may lead
            // nearer.
            if (best.gap <= kSameGap && c >= best.cost) break;
            ++iterations;
            consider(exitSurface(k), exitPos(k), c, int(k));
            relaxFrom(exitSurface(k), exitPos(k), c, int(k));
        }
    }
    _iterationsUsed += iterations;

    // prev leads from the last link back to the first. With best.node 6, prev[6] 1 and prev[1] -1,
    // this gathers link 3 forwards, then link 0 backwards, and the reverse below puts link 0
    // first.
    for (int k = best.node; k >= 0; k = prev[k])
        nav.legs.push_back({_graph[k / 2].link, (k & 1) == 0, exitSurface(size_t(k))});
    std::reverse(nav.legs.begin(), nav.legs.end());
    nav.goalSurface = best.surface;
    nav.goalLocal = best.surface->ClampLocal(best.surface->transform().InverseTransformPoint(best.point));
    nav.hasPath = true;
    nav.status =
        best.surface == target && best.gap <= kSameGap ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    nav.RefreshRemaining();
}

void NavWorld::Step() {
    ResetBudgetIfNewFrame();
    auto dead = [](const auto& r) { return !r; };
    // Clears out destroyed objects before anything else, so the loops below can use each agent
    // without a null test.
    std::erase_if(_surfaces, dead);
    std::erase_if(_links, dead);
    std::erase_if(_agents, [](const Walker& w) { return !w.agent; });
    // Runs every step, not just on a new version, because surfaces and links can move without
    // calling Changed.
    RefreshGraph();

    std::vector<Walker>& active = _active;
    active.clear();
    for (const Walker& w : _agents) {
        NavMeshAgent& a = *w.agent.get();
        NavAgentState& nav = *w.nav;
        if (!a.isActiveAndEnabled() || a.destroyPending()) continue;
        EnsurePlaced(a, nav);
        active.push_back(w);
        // Queued rather than planned here, so that new destinations, run first below, get the
        // budget before re-plans. Agents on a link are left to Land.
        if (nav.hasDestination && !nav.queued && !nav.OnLink() && nav.plannedVersion != _version) {
            nav.queued = true;
            _replans.push_back(w);
        }
    }
    RunQueue(_requests);
    RunQueue(_replans);

    // Entry i belongs to active[i]; the `self` index given to MeetsCrowd and Avoidance relies on
    // this.
    _neighbours.clear();
    for (const Walker& w : active) {
        const NavMeshAgent& a = *w.agent.get();
        const NavAgentState& nav = *w.nav;
        Neighbour n{nav.SurfacePosition(), nav.velocity, a.radius, {}};
        // Only an agent with no links left to cross has a goal here, so one still heading for a
        // link neither joins a crowd nor forms one.
        n.hasGoal = nav.hasPath && !nav.pathPending && nav.legs.empty() && !nav.OnLink() && nav.goalSurface;
        if (n.hasGoal) n.goal = nav.goalSurface->transform().TransformPoint(nav.goalLocal);
        // Uses stoppedInCrowd from the step before, so a crowd grows by one layer of touching
        // agents per step.
        n.standing = nav.stoppedInCrowd || a.isStopped || nav.remaining <= a.stoppingDistance;
        _neighbours.push_back(n);
    }
    BuildGrid();
    // Settled for all agents before any moves, since Avoidance gives no push to an agent that has
    // stopped in a crowd.
    for (size_t i = 0; i < active.size(); ++i)
        active[i].nav->stoppedInCrowd = MeetsCrowd(*active[i].agent.get(), *active[i].nav, i);
    float dt = static_cast<float>(_engine.time().deltaTime);
    for (size_t i = 0; i < active.size(); ++i) {
        NavMeshAgent& a = *active[i].agent.get();
        NavAgentState& nav = *active[i].nav;
        MoveAgent(a, nav, dt, Avoidance(a, nav, i));
    }
}

// Buckets the neighbours by grid cell, each cell's agents in agent order: a count
// per cell, then each cell's share of _gridAgents filled in a second pass.
void NavWorld::BuildGrid() {
    // A power of two, so a mask can replace the remainder, and at least twice the number of
    // agents, so a probe always meets an empty slot. 100 agents get 256 slots.
    size_t slots = 16;
    while (slots < _neighbours.size() * 2) slots *= 2;
    _gridSlots.assign(slots, GridSlot{});
    _gridSlotOf.resize(_neighbours.size());
    for (size_t i = 0; i < _neighbours.size(); ++i) {
        Vector3 pos = _neighbours[i].position;
        uint64_t key = GridKey(GridCell(pos.x), GridCell(pos.y), GridCell(pos.z));
        size_t s = GridHash(key);
        while (_gridSlots[s].key != key && _gridSlots[s].key != kNoCell) s = (s + 1) & (slots - 1);
        GridSlot& slot = _gridSlots[s];
        slot.minY = slot.count ? std::min(slot.minY, pos.y) : pos.y;
        slot.maxY = slot.count ? std::max(slot.maxY, pos.y) : pos.y;
        slot.key = key;
        ++slot.count;
        if (_neighbours[i].hasGoal && _neighbours[i].standing) ++slot.standers;
        // The first agent restarts the maximum, so a wide agent that has left does not linger in
        // it.
        _widestRadius = i ? std::max(_widestRadius, _neighbours[i].radius) : _neighbours[i].radius;
        _gridSlotOf[i] = uint32_t(s);
    }
    // The lists hold slot numbers of the previous table and mean nothing in the new one.
    _gridNear.clear();
    uint32_t next = 0;
    // Turns counts into start offsets: 2, 0 and 3 give 0, 2 and 2. The count restarts at zero to
    // serve as the fill position below, and is back at its full value afterwards.
    for (GridSlot& slot : _gridSlots) {
        slot.begin = next;
        next += slot.count;
        slot.count = 0;
    }
    _gridAgents.resize(_neighbours.size());
    for (size_t i = 0; i < _neighbours.size(); ++i) {
        GridSlot& slot = _gridSlots[_gridSlotOf[i]];
        _gridAgents[slot.begin + slot.count++] = uint32_t(i);
    }
}

// The upper half of the product is used because its bits depend on more of the key, which spreads
// adjacent cells over the table.
size_t NavWorld::GridHash(uint64_t key) const {
    return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & (_gridSlots.size() - 1);
}

// Probes in the same order as BuildGrid. Slots are never emptied within a step, so the first empty
// one proves the cell is absent.
const NavWorld::GridSlot* NavWorld::FindCell(uint64_t key) const {
    const size_t mask = _gridSlots.size() - 1;
    for (size_t s = GridHash(key);; s = (s + 1) & mask) {
        const GridSlot& slot = _gridSlots[s];
        if (slot.key == key) return &slot;
        if (slot.key == kNoCell) return nullptr;
    }
}

// The slots of the cell at (cx, cy, cz) and its 26 neighbours in the order
// Avoidance visits them (kNoSlot where empty), found once per occupied cell.
const uint32_t* NavWorld::NearCells(GridSlot& home, int cx, int cy, int cz) {
    // Kept as an index because _gridNear may move as it grows. For the same reason the returned
    // pointer is good only until the next call.
    if (home.near < 0) {
        home.near = int32_t(_gridNear.size());
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dz = -1; dz <= 1; ++dz) {
                    const GridSlot* cell = FindCell(GridKey(cx + dx, cy + dy, cz + dz));
                    _gridNear.push_back(cell ? uint32_t(cell - _gridSlots.data()) : kNoSlot);
                }
    }
    return _gridNear.data() + home.near;
}

// Velocity-based separation: push away from agents that overlap now or will come
// closer than their radii within the prediction time. Better quality looks at more
// neighbours and pushes harder. Agents standing still are never pushed.
Vector3 NavWorld::Avoidance(const NavMeshAgent& a, const NavAgentState& nav, size_t self) {
    Quality q = QualityOf(a.obstacleAvoidanceType);
    bool walking = nav.hasPath && !nav.pathPending && !a.isStopped && !nav.OnLink() &&
                   nav.remaining > a.stoppingDistance && !nav.stoppedInCrowd;
    if (q.neighbours == 0 || !walking) return Vector3::zero();
    const Neighbour& me = _neighbours[self];
    // MoveAgent has not run yet, so this is the heading of the previous step.
    Vector3 heading = Flat(nav.desiredVelocity).normalized();
    // A quarter turn in the ground plane: heading (0, 0, 1) gives (1, 0, 0).
    Vector3 myRight{heading.z, 0, -heading.x};
    Vector3 push;
    int seen = 0;
    int cx = GridCell(me.position.x), cy = GridCell(me.position.y), cz = GridCell(me.position.z);
    const uint32_t* near = NearCells(_gridSlots[_gridSlotOf[self]], cx, cy, cz);
    for (int n = 0; n < 27 && seen < q.neighbours; ++n) {
        if (near[n] == kNoSlot) continue;
        const GridSlot* cell = &_gridSlots[near[n]];
        // A cell whose agents all stand too far above or below holds no neighbour.
        if (cell->minY - me.position.y > 1.0f || me.position.y - cell->maxY > 1.0f) continue;
        for (uint32_t k = cell->begin; k < cell->begin + cell->count && seen < q.neighbours; ++k) {
            const uint32_t j = _gridAgents[k];
            if (j == self) continue;
            const Neighbour& other = _neighbours[j];
            if (std::fabs(other.position.y - me.position.y) > 1.0f) continue;
            Vector3 dp = Flat(me.position - other.position);
            float d = dp.magnitude(), rr = me.radius + other.radius;
            if (d > rr + kAvoidCell) continue;
            ++seen;
            // Two agents on the same spot have no direction apart, so their order decides: one is
            // pushed right and the other left.
            Vector3 away = d > 1e-4f ? dp / d : (j > self ? Vector3::right() : Vector3::left());
            // Passing on the right breaks the deadlock of two agents meeting head-on.
            bool ahead = Vector3::Dot(-dp, me.velocity) > 0;
            // Touching agents push by how deep they overlap. With two radii of 0.5 the limit is
            // 1.1, so a distance of 0.88 weighs 0.2 and a distance of 0 weighs 1.
            if (d < rr + kContactGap) {
                float w = (rr + kContactGap - d) / (rr + kContactGap);
                push += away * w;
                if (ahead) push += myRight * (0.5f * w);
                continue;
            }
            Vector3 dv = Flat(me.velocity - other.velocity);
            float dv2 = dv.sqrMagnitude();
            // At equal velocities the gap never changes, and the division below would be by zero.
            if (dv2 < 1e-6f || avoidancePredictionTime <= 0) continue;
            // Time until the two are closest. With the other 2 ahead and closing at 4 this is 0.5;
            // a prediction time of 2 then gives a weight of 0.75. The closest distance is 0 in
            // that case, so the push goes to the right.
            float tc = -Vector3::Dot(dp, dv) / dv2;
            if (tc <= 0 || tc >= avoidancePredictionTime) continue;
            Vector3 closest = dp + dv * tc;
            float cd = closest.magnitude();
            if (cd >= rr) continue;
            Vector3 side = cd > 0.05f ? closest / cd : myRight;
            push += side * (1 - tc / avoidancePredictionTime);
        }
    }
    // The sum may exceed the agent's speed; MoveAgent caps the final velocity.
    return push * (a.speed * q.strength);
}

// A walker on the last stretch to its goal stops when it touches an agent that
// stands at (or round) the same goal nearer to it than itself: the crowd has taken
// the spot, and pushing on would only pile everyone into one point. The crowd grows
// outward one touching agent at a time, however many gather.
bool NavWorld::MeetsCrowd(const NavMeshAgent& a, const NavAgentState& nav, size_t self) {
    const Neighbour& me = _neighbours[self];
    const bool arrived = a.isStopped || nav.remaining <= a.stoppingDistance;
    if (!me.hasGoal || arrived) return false;
    const float myGap = Flat(me.goal - me.position).magnitude();
    int cx = GridCell(me.position.x), cy = GridCell(me.position.y), cz = GridCell(me.position.z);
    const uint32_t* near = NearCells(_gridSlots[_gridSlotOf[self]], cx, cy, cz);
    // A neighbouring cell whose ground lies beyond touching distance holds no one to touch; the
    // bound is widened for rounding, so skipping never changes the answer. Cells are visited
    // y, then x, then z, as NearCells lists them.
    const float touch = me.radius + _widestRadius + kContactGap;
    const float reach = touch + 1e-3f * (1 + std::fabs(me.position.x) + std::fabs(me.position.z) + std::fabs(touch));
    // Distance along x to the cell before, the agent's own and the one after: x = 2.5 lies in cell
    // 1, from 2 to 4, giving 0.5, 0 and 1.5.
    const float below[3] = {me.position.x - float(cx) * kAvoidCell, 0, float(cx + 1) * kAvoidCell - me.position.x};
    const float behind[3] = {me.position.z - float(cz) * kAvoidCell, 0, float(cz + 1) * kAvoidCell - me.position.z};
    for (int n = 0; n < 27; ++n) {
        if (near[n] == kNoSlot) continue;
        const GridSlot& cell = _gridSlots[near[n]];
        if (cell.standers == 0) continue;
        if (cell.minY - me.position.y > 1.0f || me.position.y - cell.maxY > 1.0f) continue;
        // Undoes the loop order of NearCells: n % 3 is the z step and (n / 3) % 3 the x step. The
        // agent's own column gives 0 for both and is never skipped.
        const float gx = below[(n / 3) % 3], gz = behind[n % 3];
        if (gx * gx + gz * gz > reach * reach) continue;
        for (uint32_t k = cell.begin; k < cell.begin + cell.count; ++k) {
            const uint32_t j = _gridAgents[k];
            const Neighbour& other = _neighbours[j];
            if (j == self || !other.hasGoal || !other.standing) continue;
            if (std::fabs(other.position.y - me.position.y) > 1.0f) continue;
            // The tests hold together or not in any order; most neighbours are plainly too far
            // to touch, which is seen without a square root (with room for rounding).
            const Vector3 apart = Flat(me.position - other.position);
            const float touching = me.radius + other.radius + kContactGap;
            const float loose = touching + 1e-3f * (1 + std::fabs(touching));
            if (apart.sqrMagnitude() > loose * loose) continue;
            if (Vector3::Distance(other.goal, me.goal) > me.radius) continue;
            // Strictly nearer, so two agents at equal distances cannot hold each other up.
            if (Flat(other.goal - other.position).magnitude() >= myGap) continue;
            if (apart.magnitude() < touching) return true;
        }
    }
    return false;
}

void NavWorld::MoveAgent(NavMeshAgent& a, NavAgentState& nav, float dt, Vector3 avoidance) {
    using LinkState = NavAgentState::LinkState;
    if (nav.OnLink()) {
        StepOnLink(a, nav, dt);
        return;
    }
    if (!nav.surface) return;
    // A position other than the one last written means something else moved the transform.
    if (a.updatePosition && nav.wroteTransform && a.transform().position() != nav.lastWritten) {
        // Moved by script: stand where it was put, keeping the destination.
        Ref<NavSurface> before = nav.surface;
        if (!Place(nav, a.transform().position() - Vector3::up() * a.baseOffset, warpDistance)) {
            nav.DropPath();
            return;
        }
        // On the same surface the legs still lead on from the new spot; another surface needs a
        // new path.
        if (nav.surface != before && nav.hasDestination) RequestPlan(a, nav, false);
    }
    NavSurface& surface = *nav.surface;
    const Transform& st = surface.transform();
    // Comes from the point stored in surface coordinates, so a moving platform carries the agent
    // even when it stands still.
    const Vector3 pos = nav.SurfacePosition();

    bool moving = nav.hasPath && !nav.pathPending && !a.isStopped;
    bool toLink = false;
    Vector3 corner = pos;
    if (moving && !nav.legs.empty()) {
        const NavAgentState::Leg& leg = nav.legs.front();
        if (leg.link && leg.link->usable()) {
            corner = leg.Entry();
            toLink = true;
        } else {
            moving = false;  // the way is shut: wait here for the re-plan
        }
    } else if (moving && nav.goalSurface) {
        corner = nav.goalSurface->transform().TransformPoint(nav.goalLocal);
    }
    nav.RefreshRemaining();
    // A link's entry may lie a little off the surface, so the agent heads for the nearest point it
    // can stand on.
    Vector3 cornerOnSurface = st.TransformPoint(surface.ClampLocal(st.InverseTransformPoint(corner)));
    Vector3 to = cornerOnSurface - pos;
    float dist = to.magnitude();
    float desiredSpeed = 0;
    Vector3 dir;
    // The stopping distance and the crowd count only on the last stretch; on the way to a link the
    // agent goes right up to it.
    if (moving && (toLink || (nav.remaining > a.stoppingDistance && !nav.stoppedInCrowd))) {
        desiredSpeed = a.speed;
        // Slows down so as to come to rest at the stopping distance. With acceleration 8 and 0.25
        // to go the limit is sqrt(2 * 8 * 0.25) = 2; with 1 to go it is 4.
        if (!toLink)
            desiredSpeed = std::min(desiredSpeed, std::sqrt(2 * a.acceleration * (nav.remaining - a.stoppingDistance)));
        if (dist > 1e-6f) dir = to / dist;
    }
    nav.desiredVelocity = dir * desiredSpeed;
    float speedNow = Mathf::MoveTowards(nav.velocity.magnitude(), desiredSpeed, a.acceleration * dt);
    // Speed builds up gradually but ends at once when there is nowhere to go.
    if (desiredSpeed <= 0) speedNow = 0;
    Vector3 vel = dir * speedNow + (speedNow > 0 ? avoidance : Vector3::zero());
    if (vel.magnitude() > a.speed) vel = vel.normalized() * a.speed;

    Vector3 next = pos + vel * dt;
    // Measured against this step's length, so the agent lands on the corner instead of
    // overshooting: 3.5 per second over 0.02 seconds covers a corner 0.05 away.
    bool reached = speedNow > 0 && dist <= speedNow * dt + 1e-4f;
    if (reached) next = cornerOnSurface;
    // The clamp keeps an avoidance push from carrying the agent over the edge.
    nav.local = surface.ClampLocal(st.InverseTransformPoint(next));
    nav.velocity = vel;

    if (reached && toLink) {
        // The leg stays at the front during the crossing, as Land needs it to find the far
        // surface.
        const NavAgentState::Leg& leg = nav.legs.front();
        nav.linkFrom = leg.Entry();
        nav.linkTo = leg.Exit();
        nav.free = nav.linkFrom;
        nav.linkState = a.autoTraverseOffMeshLink ? LinkState::Crossing : LinkState::Waiting;
        if (nav.linkState == LinkState::Waiting) nav.velocity = Vector3::zero();
    } else if (reached) {
        nav.velocity = Vector3::zero();
    }
    // With updatePosition off the mark is cleared, so movement from elsewhere is not mistaken for
    // a script's move once it is on again.
    if (a.updatePosition)
        nav.WriteTransform(a.transform(), a.baseOffset);
    else
        nav.wroteTransform = false;
    Vector3 flat = Flat(vel);
    if (a.updateRotation && flat.sqrMagnitude() > 1e-4f && dt > 0) {
        Transform& t = a.transform();
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat), a.angularSpeed * dt));
    }
    nav.RefreshRemaining();
}

void NavWorld::StepOnLink(NavMeshAgent& a, NavAgentState& nav, float dt) {
    if (nav.linkState == NavAgentState::LinkState::Crossing) {
        Vector3 before = nav.free;
        nav.free = Vector3::MoveTowards(nav.free, nav.linkTo, a.speed * dt);
        nav.velocity = dt > 0 ? (nav.free - before) / dt : Vector3::zero();
        // Landing comes before the transform is written, so the agent is shown on the far surface
        // in the same step.
        if ((nav.free - nav.linkTo).sqrMagnitude() < 1e-8f) Land(a, nav);
        if (a.updatePosition) nav.WriteTransform(a.transform(), a.baseOffset);
    } else {
        nav.velocity = nav.desiredVelocity = Vector3::zero();
    }
    nav.RefreshRemaining();
}

void NavWorld::Land(NavMeshAgent& a, NavAgentState& nav) {
    Vector3 end = nav.linkTo;
    Ref<NavSurface> to;
    if (!nav.legs.empty()) {
        const NavAgentState::Leg& leg = nav.legs.front();
        // Read again, since the link may have moved during the crossing; linkTo serves when the
        // link is gone.
        if (leg.link) end = leg.Exit();
        to = leg.to;
        // Erasing invalidates `leg`, so the end and the surface are copied out first.
        nav.legs.erase(nav.legs.begin());
    }
    // Must come before RequestPlan, because Plan does nothing for an agent on a link.
    nav.linkState = NavAgentState::LinkState::None;
    nav.velocity = Vector3::zero();
    // The planned surface counts only if it is still at the link's end. If a platform has left,
    // the agent takes the nearest surface within linkSnapDistance, or none, and EnsurePlaced tries
    // again next step.
    if (to && to->usable() && Vector3::Distance(to->ClosestPoint(end), end) <= linkSnapDistance) {
        nav.surface = to;
        nav.local = to->ClampLocal(to->transform().InverseTransformPoint(end));
    } else {
        Place(nav, end, linkSnapDistance);
    }
    // Catches up on changes that came during the crossing, when no re-plan was queued.
    if (nav.hasDestination && nav.plannedVersion != _version) RequestPlan(a, nav, false);
    nav.RefreshRemaining();
}
