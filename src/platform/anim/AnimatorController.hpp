#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector3.hpp"

// A state machine asset (assets/anim/<name>.json, format in docs/animators.md):
// typed parameters, states that stand for clips (length, loop, speed, root
// motion, events at normalised times) and transitions on parameter conditions.
// Immutable once loaded and shared by every Animator that uses it.
class AnimatorController {
public:
    enum class ParameterType { Bool, Float, Int };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0;  // bools: 0 or 1; ints: a whole number
    };

    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        int parameter = 0;  // index into parameters()
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };

    struct ClipEvent {
        float time = 0;        // normalised, 0..1
        std::string function;  // the named operation to call
    };

    struct State {
        std::string name;
        float length = 1;  // clip length in seconds at speed 1 (> 0)
        bool loop = false;
        float speed = 1;
        int speedParameter = -1;        // float parameter multiplying speed, or -1
        int timeParameter = -1;         // float parameter that sets the normalised time directly, or -1
        Vector3 rootVelocity{};         // local units per second at speed 1
        Vector3 rootAngularVelocity{};  // degrees per second about the local axes at speed 1
        std::vector<ClipEvent> events;  // sorted by time
    };

    struct Transition {
        int from = -1;  // state index; -1 for "any state"
        int to = 0;
        std::vector<Condition> conditions;  // all must hold
        bool hasExitTime = false;
        float exitTime = 1;  // normalised time of the source state
        float offset = 0;    // normalised time at which the destination starts
    };

    // Throw AssetError (file, JSON pointer, what was expected) on a bad asset.
    static std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& file);
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json, const std::string& file);

    const std::string& name() const { return _name; }
    const std::vector<Parameter>& parameters() const { return _parameters; }
    const std::vector<State>& states() const { return _states; }
    // In asset order; any-state transitions are listed first in evaluation.
    const std::vector<Transition>& transitions() const { return _transitions; }
    // For one state, indices into transitions() in that order: those it may take on conditions
    // (its own, and any-state ones that lead elsewhere), and its exit-time ones.
    const std::vector<int>& conditionTransitionsFrom(int state) const { return _fromState[state].onConditions; }
    const std::vector<int>& exitTransitionsFrom(int state) const { return _fromState[state].atExitTime; }
    int defaultState() const { return _defaultState; }

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    std::string _name;
    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    struct FromState {
        std::vector<int> onConditions, atExitTime;
    };
    std::vector<FromState> _fromState;  // by state
    int _defaultState = 0;
};
