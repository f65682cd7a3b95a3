/*
 * Turns a JSON description into the read-only state machine that Animator plays. Parse works in
 * order of dependence: parameters first, then states, which may refer to parameters, then
 * transitions, which refer to both. Names are resolved to indices on the way, and Animator later
 * uses those indices without range checks, so a bad reference has to be stopped here through Fail.
 * The last step sorts the transitions into lists for each state, so that a running animator
 * doesn't search them all. Parameter values in play are kept by each Animator, which lets several
 * share one controller.
 */
#include "platform/anim/AnimatorController.hpp"

#include <algorithm>

#include "platform/core/JsonCursor.hpp"

namespace {

// Animator walks the whole event list for each pass of a clip, so this cap bounds the work of one
// step.
constexpr size_t kMaxEventsPerState = 64;

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

Type ParseType(const JsonCursor& c) {
    const std::string t = c.String();
    if (t == "bool") return Type::Bool;
    if (t == "float") return Type::Float;
    if (t == "int") return Type::Int;
    // Nothing is returned after this, so Fail must not come back to its caller. ParseMode and the
    // index lookups in Parse rely on the same.
    c.Fail("\"bool\", \"float\" or \"int\"");
}

Vector3 ParseVector(const JsonCursor& c) {
    // The size is checked before the three elements are indexed.
    if (!c.node().is_array() || c.node().size() != 3) c.Fail("an array of three numbers");
    return {static_cast<float>(c[0].Number()), static_cast<float>(c[1].Number()), static_cast<float>(c[2].Number())};
}

// Which modes suit which parameter type, and whether they need a threshold.
Mode ParseMode(const JsonCursor& c, Type type) {
    const std::string m = c.String();
    if (type == Type::Bool) {
        if (m == "if") return Mode::If;
        if (m == "ifNot") return Mode::IfNot;
        c.Fail("\"if\" or \"ifNot\" for a bool parameter");
    }
    // Shared by int and float, hence tested before the two part. A float parameter with "equals"
    // falls through to the last Fail.
    if (m == "greater") return Mode::Greater;
    if (m == "less") return Mode::Less;
    if (type == Type::Int) {
        if (m == "equals") return Mode::Equals;
        if (m == "notEqual") return Mode::NotEqual;
        c.Fail("\"greater\", \"less\", \"equals\" or \"notEqual\" for an int parameter");
    }
    c.Fail("\"greater\" or \"less\" for a float parameter");
}

}  // namespace

// Returns the index that conditions and Animator's value array use, or -1. Parse refuses repeated
// names, so the first match is the only one. Parse also calls this while the list is still
// growing, to detect such repeats.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives -1 for an unknown name, which Parse reports as an error and Animator::Play ignores.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::filesystem::path& file) {
    return Parse(JsonCursor::ReadFile(file), file.string());
}

// The file argument is not opened here; it gives errors their source and the controller its
// fallback name.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json, const std::string& file) {
    const nlohmann::json root = JsonCursor::ParseObject(json, file);
    const JsonCursor top(root, file);
    top.OnlyKeys({"name", "parameters", "states", "defaultState", "transitions"});

    auto ctl = std::make_shared<AnimatorController>();
    // Without a "name" key, a file called door.json yields "door".
    ctl->_name = top.String("name", std::filesystem::path(file).stem().string());

    if (auto params = top.Find("parameters")) {
        for (size_t i = 0; i < params->Size(); ++i) {
            const JsonCursor p = (*params)[i];
            p.OnlyKeys({"name", "type", "default"});
            Parameter param;
            param.name = p.At("name").String();
            if (param.name.empty()) p.At("name").Fail("a non-empty name");
            // The new parameter is not in the list yet, so a hit can only be an earlier one.
            if (ctl->FindParameter(param.name) >= 0) p.At("name").Fail("a parameter name not used before");
            param.type = ParseType(p.At("type"));
            if (auto d = p.Find("default")) {
                // All three types end up as a float because Animator keeps its values in one float
                // array. Whole numbers beyond 16777216 may therefore be rounded: 16777217 becomes
                // 16777216.
                switch (param.type) {
                    case Type::Bool:
                        param.defaultValue = d->Bool() ? 1.0f : 0.0f;
                        break;
                    case Type::Int:
                        param.defaultValue = static_cast<float>(d->Integer());
                        break;
                    case Type::Float:
                        param.defaultValue = static_cast<float>(d->Number());
                        break;
                }
            }
            ctl->_parameters.push_back(std::move(param));
        }
    }

    const JsonCursor states = top.At("states");
    // Animator enters the default state as soon as it is given a controller, so there must be one
    // to enter.
    if (states.Size() == 0) states.Fail("at least one state");
    // Looks only among the parameters read above, so it must not be used before that loop has
    // finished.
    auto floatParameter = [&](const JsonCursor& c) {
        const int idx = ctl->FindParameter(c.String());
        if (idx < 0 || ctl->_parameters[idx].type != Type::Float) c.Fail("the name of a float parameter");
        return idx;
    };
    for (size_t i = 0; i < states.Size(); ++i) {
        const JsonCursor s = states[i];
        s.OnlyKeys({"name", "length", "loop", "speed", "speedParameter", "timeParameter", "rootVelocity",
                    "rootAngularVelocity", "events"});
        State st;
        st.name = s.At("name").String();
        if (st.name.empty()) s.At("name").Fail("a non-empty name");
        if (ctl->FindState(st.name) >= 0) s.At("name").Fail("a state name not used before");
        // The lower bound keeps the length above zero, since Animator::Advance divides by it.
        st.length = static_cast<float>(s.Number("length", 1.0, 0.01, 1e6));
        st.loop = s.Bool("loop", false);
        // Negative speeds are accepted, but Animator multiplies the factors first and then treats
        // a negative product as 0. With an animator speed of 1, -2 alone stands still, while -2
        // with a speed parameter at -1 plays at 2.
        st.speed = static_cast<float>(s.Number("speed", 1.0, -100, 100));
        if (auto c = s.Find("speedParameter")) st.speedParameter = floatParameter(*c);
        if (auto c = s.Find("timeParameter")) st.timeParameter = floatParameter(*c);
        if (auto c = s.Find("rootVelocity")) st.rootVelocity = ParseVector(*c);
        if (auto c = s.Find("rootAngularVelocity")) st.rootAngularVelocity = ParseVector(*c);
        if (auto events = s.Find("events")) {
            if (events->Size() > kMaxEventsPerState)
                events->Fail("at most " + std::to_string(kMaxEventsPerState) + " events in a state");
            for (size_t e = 0; e < events->Size(); ++e) {
                const JsonCursor ev = (*events)[e];
                ev.OnlyKeys({"time", "function"});
                ClipEvent ce;
                // A fraction of the clip, to which Animator adds the pass number: 0.5 in the third
                // pass of a loop falls at 2.5.
                ce.time = static_cast<float>(ev.At("time").NumberIn(0, 1));
                ce.function = ev.At("function").String();
                if (ce.function.empty()) ev.At("function").Fail("the name of an operation");
                st.events.push_back(std::move(ce));
            }
            // Animator fires events in list order within a pass, so they must be ascending in
            // time. The stable sort keeps events with equal times in file order.
            std::stable_sort(st.events.begin(), st.events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
        ctl->_states.push_back(std::move(st));
    }

    if (auto d = top.Find("defaultState")) {
        ctl->_defaultState = ctl->FindState(d->String());
        if (ctl->_defaultState < 0) d->Fail("the name of a state");
    }

    // Used only after every state has been read, so a transition may lead to a state listed
    // anywhere in the file.
    auto stateIndex = [&](const JsonCursor& c) {
        const int idx = ctl->FindState(c.String());
        if (idx < 0) c.Fail("the name of a state");
        return idx;
    };
    if (auto transitions = top.Find("transitions")) {
        std::vector<Transition> any, own;
        for (size_t i = 0; i < transitions->Size(); ++i) {
            const JsonCursor t = (*transitions)[i];
            t.OnlyKeys({"from", "to", "conditions", "exitTime", "offset"});
            Transition tr;
            const JsonCursor from = t.At("from");
            // As a source the word "any" is tested first and becomes -1, even if a state bears
            // that name.
            tr.from = from.String() == "any" ? -1 : stateIndex(from);
            tr.to = stateIndex(t.At("to"));
            if (auto e = t.Find("exitTime")) {
                tr.hasExitTime = true;
                // Counted in clip lengths. In a looping state a value below 1 comes round in every
                // pass, while 2.5 is reached once, halfway through the third.
                tr.exitTime = static_cast<float>(e->NumberIn(0, 1e6));
                // The exit lists built below match an exact source state, so such a transition
                // would end up in none of them.
                if (tr.from < 0) e->Fail("no exit time on a transition from any state");
            }
            // Where the target state starts: 0.25 enters it a quarter of the way through.
            tr.offset = static_cast<float>(t.Number("offset", 0.0, 0, 1));
            if (auto conds = t.Find("conditions")) {
                for (size_t c = 0; c < conds->Size(); ++c) {
                    const JsonCursor cc = (*conds)[c];
                    cc.OnlyKeys({"parameter", "mode", "threshold"});
                    Condition cond;
                    const JsonCursor pname = cc.At("parameter");
                    cond.parameter = ctl->FindParameter(pname.String());
                    if (cond.parameter < 0) pname.Fail("the name of a parameter");
                    // The parameter's type decides which modes are allowed and whether a threshold
                    // is required or refused.
                    const Type type = ctl->_parameters[cond.parameter].type;
                    cond.mode = ParseMode(cc.At("mode"), type);
                    if (type != Type::Bool) {
                        const JsonCursor th = cc.At("threshold");
                        cond.threshold = static_cast<float>(type == Type::Int ? th.Integer() : th.Number());
                    } else if (cc.Has("threshold")) {
                        cc.At("threshold").Fail("no threshold on a bool condition");
                    }
                    tr.conditions.push_back(cond);
                }
            }
            if (!tr.hasExitTime && tr.conditions.empty())
                t.Fail("conditions or an exit time (a transition with neither would be taken every frame)");
            (tr.from < 0 ? any : own).push_back(std::move(tr));
        }
        // Animator takes the first condition transition that holds, so placing these in front
        // gives them precedence over a state's own. Within each group the file order decides.
        ctl->_transitions = std::move(any);
        ctl->_transitions.insert(ctl->_transitions.end(), own.begin(), own.end());
    }
    // One entry for each state, even one without transitions, because Animator looks up its
    // current state here directly.
    ctl->_fromState.resize(ctl->_states.size());
    for (int s = 0; s < static_cast<int>(ctl->_states.size()); ++s)
        for (int i = 0; i < static_cast<int>(ctl->_transitions.size()); ++i) {
            const Transition& t = ctl->_transitions[i];
            // An any-state transition is left out for the state it leads to, which it would
            // otherwise keep restarting. With states A and B, any to B is listed for A only. A
            // transition naming the same state at both ends passes the first test and stays.
            if (!t.hasExitTime && (t.from == s || (t.from < 0 && t.to != s)))
                ctl->_fromState[s].onConditions.push_back(i);
            if (t.hasExitTime && t.from == s) ctl->_fromState[s].atExitTime.push_back(i);
        }
    return ctl;
}
