#include "bot/BotPlayer.hpp"

#include <cmath>
#include <cstdlib>

const BotPlayer::Habits& BotPlayer::HabitsOf(Skill skill) {
    static const Habits expert{.reaction = 0.35,
                               .minInterval = 0.25,
                               .settle = 0.8,
                               .glance = {0, 0},
                               .forgetChance = 0,
                               .forgetFor = {0, 0},
                               .scatter = 0,
                               .readsRoutes = true};
    // A newcomer's first games: a choice among many things on screen takes about a second,
    // the eyes rest on one part of the building for a few seconds, one call in four slips
    // the mind for a while, and a quick tap lands with about 2 mm of spread (16 px on the
    // 540-px-wide screen of a phone some 68 mm wide).
    static const Habits casual{.reaction = 1.1,
                               .minInterval = 0.7,
                               .settle = 1.5,
                               .glance = {2.0, 4.0},
                               .forgetChance = 0.25,
                               .forgetFor = {6.0, 15.0},
                               .scatter = 16,
                               .readsRoutes = false};
    return skill == Skill::Expert ? expert : casual;
}

BotPlayer::BotPlayer(Skill skill, uint64_t seed)
    : _skill(skill), _habits(HabitsOf(skill)), _random(seed ^ 0x9e3779b97f4a7c15ULL) {}

double BotPlayer::ReactionDelay() {
    // Human reactions vary by about a third either way.
    double jitter = 0.67 + 0.66 * _random.Value();
    return _habits.reaction * jitter;
}

float BotPlayer::Gaussian() {
    // Box-Muller; the first value is kept away from 0 so that the logarithm stays finite.
    const float u = 1.0f - _random.Value();
    const float v = _random.Value();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

// The eyes move on when they have rested long enough, most often to where something shows:
// a body colouring with impatience, a VIP, a car standing open with people inside.
void BotPlayer::LookAround(const BotView& view) {
    const int n = static_cast<int>(view.shafts.size());
    if (_habits.glance[1] <= 0 || n == 0) return;
    if (_focus >= n) _focus = 0;
    if (view.time < _focusUntil) return;
    std::vector<float> weight(n, 1.0f);
    for (int s = 0; s < n; ++s) {
        const BotView::Shaft& sh = view.shafts[s];
        if (sh.carOpen && sh.riders > 0) weight[s] += 2;
        for (auto& d : sh.doors)
            if (d.standing > 0 && (d.longestWait >= ImpatientShows || d.vipWaiting)) {
                weight[s] += 3;
                break;
            }
    }
    if (n > 1) weight[_focus] = 0;  // a glance elsewhere
    float sum = 0;
    for (float w : weight) sum += w;
    float pick = _random.Value() * sum;
    for (int s = 0; s < n; ++s) {
        pick -= weight[s];
        if (pick < 0 || s == n - 1) {
            if (weight[s] > 0) _focus = s;
            break;
        }
    }
    _focusUntil = view.time + _habits.glance[0] + (_habits.glance[1] - _habits.glance[0]) * _random.Value();
}

std::optional<BotPlayer::Tap> BotPlayer::Observe(const BotView& view) {
    LookAround(view);
    _openSince.resize(view.shafts.size(), -1);
    _ridersAtOpening.resize(view.shafts.size(), 0);
    for (size_t s = 0; s < view.shafts.size(); ++s) {
        const BotView::Shaft& sh = view.shafts[s];
        if (!sh.carOpen) {
            _openSince[s] = -1;
            continue;
        }
        if (_openSince[s] < 0) {
            _openSince[s] = view.time;
            _ridersAtOpening[s] = sh.riders;
        }
        // Waiting people who let an open car stand there want another one.
        for (auto& d : sh.doors)
            if (d.floor == sh.carFloor && Waiting(d) > 0 && sh.riders <= _ridersAtOpening[s] &&
                view.time - _openSince[s] > BoardingPatience(d))
                _futileUntil[{static_cast<int>(s), d.floor}] = view.time + 20;
    }

    if (view.statement == WatchStatement) {
        _planned.reset();
        return std::nullopt;
    }
    if (_planned && view.time >= _plannedAt) {
        Tap t = *_planned;
        _planned.reset();
        // A player glances once more before the finger lands: a tap the building no longer calls for is held back.
        auto still = ForShaft(view, t.shaft);
        if (!still || still->tap.floor != t.floor) return std::nullopt;
        _lastTapAt = view.time;
        t.dx = _habits.scatter * Gaussian();
        t.dy = _habits.scatter * Gaussian();
        return t;
    }
    if (_planned || view.time - _lastTapAt < _habits.minInterval) return std::nullopt;

    if (auto best = Best(view)) {
        _planned = best->tap;
        _plannedAt = std::max(view.time + ReactionDelay(), _lastTapAt + _habits.minInterval);
    }
    return std::nullopt;
}

float BotPlayer::VipUrgency(const BotView::Door& d) const {
    if (!d.vipWaiting) return 0;
    // A VIP costs nothing until its patience runs out, and delivering it brings the level's end
    // nearer: an expert lets it wait a little while serving the others, then fetches it first.
    if (_skill == Skill::Expert) return d.vipWait >= ExpertVipHold ? 12.0f : -1.0f;
    return 6.0f;
}

double BotPlayer::BoardingPatience(const BotView::Door& d) const {
    // People at a rally point need a walk to reach the car.
    if (d.crowdAway) return _skill == Skill::Expert ? 7.0 : 3.0;
    return _habits.settle * (_skill == Skill::Expert ? 4 : 1.5);
}

bool BotPlayer::Forgotten(int shaft, const BotView::Door& d, double now) const {
    if (d.longestWait >= ImpatientShows) return false;
    auto it = _forgottenUntil.find({shaft, d.floor});
    return it != _forgottenUntil.end() && it->second > now;
}

bool BotPlayer::Futile(int shaft, int floor, double now) const {
    auto it = _futileUntil.find({shaft, floor});
    return it != _futileUntil.end() && it->second > now;
}

std::optional<BotPlayer::Candidate> BotPlayer::Best(const BotView& view) {
    std::optional<Candidate> best;
    for (int s = 0; s < static_cast<int>(view.shafts.size()); ++s) {
        if (focus() >= 0 && s != focus()) continue;
        auto c = ForShaft(view, s);
        if (c && (!best || c->urgency > best->urgency)) best = c;
    }
    if (best && best->answersCall && _habits.forgetChance > 0 && _random.Value() < _habits.forgetChance) {
        const double f = _habits.forgetFor[0] + (_habits.forgetFor[1] - _habits.forgetFor[0]) * _random.Value();
        _forgottenUntil[{best->tap.shaft, best->tap.floor}] = view.time + f;
        return std::nullopt;
    }
    return best;
}

std::optional<BotPlayer::Candidate> BotPlayer::ForShaft(const BotView& view, int shaftIndex) {
    const BotView::Shaft& sh = view.shafts[shaftIndex];
    if (sh.doors.empty() || sh.carTravelling) return std::nullopt;
    bool expert = _skill == Skill::Expert;

    auto doorAt = [&](int floor) -> const BotView::Door* {
        for (auto& d : sh.doors)
            if (d.floor == floor) return &d;
        return nullptr;
    };
    // The expert sends a car to its nearest lit floor; a casual player to the lowest one lit.
    auto nearestLit = [&]() -> int {
        std::vector<int> lit;
        int best = -1;
        for (auto& d : sh.doors) {
            if (!d.lit || d.floor == sh.carFloor) continue;
            lit.push_back(d.floor);
            if (best < 0 || std::abs(d.floor - sh.carFloor) < std::abs(best - sh.carFloor)) best = d.floor;
        }
        if (!expert && !lit.empty()) return lit.front();
        return best;
    };
    auto busiestCall = [&](float& urgency) -> int {
        int best = -1;
        urgency = 0;
        for (auto& d : sh.doors) {
            if (Waiting(d) == 0 || d.floor == sh.carFloor || Futile(shaftIndex, d.floor, view.time) ||
                Forgotten(shaftIndex, d, view.time))
                continue;
            float u = static_cast<float>(Waiting(d)) + d.longestWait * (expert ? 0.4f : 0.1f) + VipUrgency(d) +
                      (d.executiveWaiting ? 2.0f : 0.0f) - 0.15f * static_cast<float>(std::abs(d.floor - sh.carFloor));
            if (best < 0 || u > urgency) {
                best = d.floor;
                urgency = u;
            }
        }
        return best;
    };
    auto isCalled = [&](int floor) {
        return sh.calledDoor >= 0 && sh.calledDoor < static_cast<int>(sh.doors.size()) &&
               sh.doors[sh.calledDoor].floor == floor;
    };

    if (sh.carOpen) {
        double open = view.time - _openSince[shaftIndex];
        const BotView::Door* here = doorAt(sh.carFloor);
        bool boardingHere = here && Waiting(*here) > 0 && sh.riders < sh.capacity + 3 && !sh.vipRiding &&
                            !Futile(shaftIndex, here->floor, view.time);
        if (open < _habits.settle || sh.someoneCrossing) return std::nullopt;
        // An expert lets the people at the door step in; a casual player is quicker to send the car on.
        if (boardingHere && open < BoardingPatience(*here)) return std::nullopt;
        int lit = nearestLit();
        if (sh.riders > 0 && lit > 0) {
            if (isCalled(lit)) return std::nullopt;  // already asked; the car leaves once riders are sorted
            float u = 5.0f + static_cast<float>(sh.riders) + (sh.vipRiding ? 8.0f : 0.0f);
            return Candidate{{shaftIndex, lit}, u};
        }
        float u;
        int call = busiestCall(u);
        if (call > 0 && !isCalled(call)) return Candidate{{shaftIndex, call}, u, true};
        return std::nullopt;
    }

    if (!sh.carShut) return std::nullopt;  // the doors are opening or closing
    int lit = nearestLit();
    if (sh.riders > 0 && lit > 0 && !isCalled(lit)) return Candidate{{shaftIndex, lit}, 6.0f + sh.riders};
    float u;
    int call = busiestCall(u);
    if (call > 0 && !isCalled(call)) return Candidate{{shaftIndex, call}, u + 1.0f, true};
    if (sh.riders == 0) {
        const BotView::Door* here = doorAt(sh.carFloor);
        if (here && Waiting(*here) > 0 && !sh.carOpen) return Candidate{{shaftIndex, sh.carFloor}, 1.0f, true};
    }
    if (view.statement == TapAnyDoorStatement)
        for (auto& d : sh.doors)
            if (d.floor != sh.carFloor) return Candidate{{shaftIndex, d.floor}, 0.1f};
    return std::nullopt;
}
