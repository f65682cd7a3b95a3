#include "platform/anim/Animator.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/anim/AnimatorService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace {
// By their bits: +0 is all zeros, -0 the sign bit alone (memcpy: the browser build's standard
// library has no std::bit_cast).
uint32_t Bits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
bool IsNegativeZero(float v) { return Bits(v) == 0x80000000u; }
bool AllPositiveZero(Vector3 v) { return (Bits(v.x) | Bits(v.y) | Bits(v.z)) == 0; }
bool HasNegativeZero(Vector3 v) { return IsNegativeZero(v.x) || IsNegativeZero(v.y) || IsNegativeZero(v.z); }
bool HasNegativeZero(Quaternion q) {
    return IsNegativeZero(q.x) || IsNegativeZero(q.y) || IsNegativeZero(q.z) || IsNegativeZero(q.w);
}
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;
// More transitions than this in one step means a cycle of zero-length states; the rest waits for the next step.
constexpr int kMaxTransitionsPerStep = 8;
// A clip looping far faster than the frames come fires the events of its last
// passes only, so that no asset or speed can make one step cost more.
constexpr double kMaxPassesPerStep = 64;
const std::string kNoState;
}  // namespace

void Animator::Awake() { Engine::current().Service<AnimatorService>().Register(this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _values.clear();
    _state = -1;
    if (!_controller) return;
    for (const auto& p : _controller->parameters()) _values.push_back(p.defaultValue);
    Enter(_controller->defaultState(), 0);
}

int Animator::ParameterIndex(std::string_view name, Type type) const {
    if (!_controller) return -1;
    const int i = _controller->FindParameter(name);
    return i >= 0 && _controller->parameters()[i].type == type ? i : -1;
}

void Animator::SetValue(std::string_view name, Type type, float value) {
    const int i = ParameterIndex(name, type);
    if (i >= 0) _values[i] = value;
}

void Animator::SetBool(std::string_view name, bool value) { SetValue(name, Type::Bool, value ? 1.0f : 0.0f); }
void Animator::SetFloat(std::string_view name, float value) { SetValue(name, Type::Float, value); }
void Animator::SetInteger(std::string_view name, int value) { SetValue(name, Type::Int, static_cast<float>(value)); }

bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(name, Type::Bool);
    return i >= 0 && _values[i] != 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(name, Type::Float);
    return i >= 0 ? _values[i] : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterIndex(name, Type::Int);
    return i >= 0 ? static_cast<int>(_values[i]) : 0;
}

const std::string& Animator::currentStateName() const {
    return _controller && _state >= 0 ? _controller->states()[_state].name : kNoState;
}

float Animator::normalizedTime() const {
    if (!_controller || _state < 0) return 0;
    if (_controller->states()[_state].loop) return static_cast<float>(_time - std::floor(_time));
    return static_cast<float>(_time);
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!_controller) return;
    const int i = _controller->FindState(state);
    if (i < 0) return;
    Enter(i, normalizedTime);
    _entered = false;  // a jump skips everything before the time it lands on
}

void Animator::Enter(int state, double normalizedTime) {
    _state = state;
    _time = normalizedTime;
    _entered = true;
    ++_entries;
}

void Animator::AddEventHandler(Component* owner, const std::string& function, EventHandler handler) {
    std::erase_if(_handlers, [](const Handler& h) { return !h.owner; });
    _handlers.push_back({Ref<Component>(owner), function, std::move(handler)});
}

void Animator::RemoveEventHandlers(Component* owner) {
    std::erase_if(_handlers, [owner](const Handler& h) { return !h.owner || h.owner.get() == owner; });
}

void Animator::Fire(const std::string& function) {
    std::vector<Handler> matching;  // a handler may add or remove handlers
    for (const auto& h : _handlers)
        if (h.owner && h.function == function) matching.push_back(h);
    for (const auto& h : matching)
        if (h.owner) h.call();
}

float Animator::Rate(const AnimatorController::State& s) const {
    float r = speed * s.speed;
    if (s.speedParameter >= 0) r *= _values[s.speedParameter];
    return r > 0 ? r : 0.0f;  // clips do not run backwards
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const float v = _values[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case Mode::If:
                ok = v != 0.0f;
                break;
            case Mode::IfNot:
                ok = v == 0.0f;
                break;
            case Mode::Greater:
                ok = v > c.threshold;
                break;
            case Mode::Less:
                ok = v < c.threshold;
                break;
            case Mode::Equals:
                ok = v == c.threshold;
                break;
            case Mode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::TakeConditionTransition() {
    // Its own and the any-state ones, less those that would restart the state they lead to.
    for (const int i : _controller->conditionTransitionsFrom(_state)) {
        const auto& t = _controller->transitions()[i];
        if (!ConditionsHold(t)) continue;
        Enter(t.to, t.offset);
        return;
    }
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
    const auto& s = _controller->states()[_state];
    if (s.events.empty() || to < from) return true;
    const uint64_t entries = _entries;
    // Passes through the clip: every pass of a looping clip, only the first of one that does not loop.
    const double lastPass = s.loop ? std::floor(to) : 0.0;
    const double firstPass = std::fmax(std::floor(from), lastPass - kMaxPassesPerStep);
    for (double pass = s.loop ? firstPass : 0.0; pass <= lastPass; pass += 1.0) {
        for (const auto& e : s.events) {
            const double at = pass + e.time;
            const bool after = includeFrom ? at >= from : at > from;
            if (!after || at > to) continue;
            Fire(e.function);
            if (_entries != entries || !_controller) return false;
        }
    }
    return true;
}

void Animator::AccumulateRootMotion(const AnimatorController::State& s, double from, double to, float rate) {
    if (rate <= 0 || to <= from) return;
    if (!s.loop) {  // a clip that has ended holds its last pose and moves no more
        from = std::fmax(from, 0.0);
        to = std::fmin(to, 1.0);
        if (to <= from) return;
    }
    const float seconds = static_cast<float>((to - from) * s.length);  // clip seconds at speed 1
    // Most states neither move nor turn the root. Adding a zero move, or composing with the
    // identity, gives back what was there bit for bit unless a component is -0, so the sum and
    // the products are skipped only then; and a zero angle's turn is the identity exactly as
    // Euler would make it, without its six sines and cosines.
    const Vector3 move = s.rootVelocity * seconds;
    if (!AllPositiveZero(move) || HasNegativeZero(_deltaPosition)) _deltaPosition += _rootRotation * move;
    const Vector3 angles = s.rootAngularVelocity * seconds;
    if (AllPositiveZero(angles) && !HasNegativeZero(_deltaRotation) && !HasNegativeZero(_rootRotation)) return;
    const Quaternion turn = AllPositiveZero(angles) ? Quaternion{0, 0, 0, 1} : Quaternion::Euler(angles);
    _deltaRotation = turn * _deltaRotation;
    _rootRotation = _rootRotation * turn;
}

void Animator::Advance(float dt) {
    double remaining = dt;
    for (int taken = 0; taken <= kMaxTransitionsPerStep; ++taken) {
        const auto& s = _controller->states()[_state];
        const float rate = Rate(s);
        const double from = _time;
        double to = from + remaining * rate / s.length;
        if (s.timeParameter >= 0) {
            to = std::fmax(from, static_cast<double>(_values[s.timeParameter]));
            remaining = 0;
        }
        const bool includeFrom = _entered;

        // The earliest exit-time transition reached in this advance.
        const AnimatorController::Transition* exit = nullptr;
        double exitAt = 0;
        for (const int i : _controller->exitTransitionsFrom(_state)) {
            const auto& t = _controller->transitions()[i];
            if (!ConditionsHold(t)) continue;
            double at = t.exitTime;
            if (s.loop && t.exitTime < 1) {  // every pass of a loop
                at = std::floor(from) + t.exitTime;
                if (includeFrom ? at < from : at <= from) at += 1;
            }
            const bool reached = (includeFrom ? at >= from : at > from) && at <= to;
            if (reached && (!exit || at < exitAt)) {
                exit = &t;
                exitAt = at;
            }
        }
        const double end = exit ? exitAt : to;
        AccumulateRootMotion(s, from, end, rate);
        _entered = false;
        _time = end;
        if (!FireEvents(from, end, includeFrom) || !exit) return;
        if (rate > 0 && s.timeParameter < 0) remaining -= (end - from) * s.length / rate;
        if (remaining < 0) remaining = 0;
        Enter(exit->to, exit->offset);
    }
}

void Animator::Step(float dt) {
    _deltaPosition = {};
    _deltaRotation = Quaternion::identity();
    _velocity = {};
    Transform& tr = transform();
    _rootPosition = tr.position();
    _rootRotation = tr.rotation();
    _stepped = true;
    if (!_controller || _state < 0) return;
    const auto keep = _controller;  // a handler may swap the controller
    TakeConditionTransition();
    Advance(dt);
    _rootPosition = tr.position() + _deltaPosition;
    if (dt > 0) _velocity = _deltaPosition / dt;
    if (!applyRootMotion) return;
    tr.SetPositionAndRotation(_rootPosition, _rootRotation);
    const GameObject::ComponentSnapshot receivers =
        gameObject()->componentSnapshot();  // a receiver may add or remove components
    for (const auto& c : *receivers)
        if (c && c->isActiveAndEnabled()) c->OnAnimatorMove();
}

Vector3 Animator::rootPosition() const { return _stepped ? _rootPosition : transform().position(); }
Quaternion Animator::rootRotation() const { return _stepped ? _rootRotation : transform().rotation(); }
