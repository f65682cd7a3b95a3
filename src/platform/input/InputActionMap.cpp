/*
 * Switches a map's actions on and off against the input system. Enable resolves each action's
 * bindings to controls, filtered by the asset's mask and device list, so those settings are read
 * only at that moment. Disable cancels with callbacks; Detach lets go without them.
 */
#include "platform/input/InputActionMap.hpp"

#include <algorithm>

#include "platform/core/AssetError.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputActionAsset.hpp"
#include "platform/input/InputSystem.hpp"

bool InputActionMap::SameId(const std::string& id, std::string_view key) {
    // The size test also ensures at least two characters before front and back are read. A
    // 36-character id thus matches a 38-character key in braces.
    if (key.size() == id.size() + 2 && key.front() == '{' && key.back() == '}') key = key.substr(1, id.size());
    return !id.empty() && key == id;
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& a : _actions)
        if (a->name() == nameOrId || SameId(a->id(), nameOrId)) return a.get();
    if (throwIfNotFound)
        throw AssetError(_asset.file(), "/maps/" + std::to_string(_index) + "/actions",
                         "an action named \"" + std::string(nameOrId) + "\" in map \"" + _name + "\"");
    return nullptr;
}

void InputActionMap::Enable() {
    if (_enabled) return;
    _system = &Engine::current().Service<InputSystem>();
    const auto& mask = _asset.bindingMask();
    const auto& devices = _asset.devices();
    for (const auto& action : _actions) {
        std::vector<const InputControl*> controls;
        for (const InputBinding* b : action->bindings()) {
            const ControlId id = *InputControlPath::Parse(b->path);  // checked when the asset was loaded
            if (mask && !b->Matches(*mask)) continue;
            if (devices &&
                std::find(devices->begin(), devices->end(), InputControlPath::DeviceOf(id)) == devices->end())
                continue;
            const InputControl* c = &_system->control(id);
            // Two bindings on the same path give the action that control once.
            if (std::find(controls.begin(), controls.end(), c) == controls.end()) controls.push_back(c);
        }
        action->Enable(std::move(controls));
    }
    _enabled = true;
    _system->Register(*this);
}

void InputActionMap::Disable() {
    if (!_enabled) return;
    // Cleared before any callback runs, so a callback's Enable takes full effect and the loop
    // below can detect it.
    _enabled = false;
    _system->Unregister(*this);
    const double now = _system->now();
    // Fetched before the loop, since a callback may destroy this map and its asset.
    const std::shared_ptr<Lifetime> life = _asset.lifetime();
    for (const auto& action : _actions) {
        // A cancel callback may dispose the asset, or enable the map again.
        if (!life->alive || _enabled) return;
        action->Disable(now);
    }
}

void InputActionMap::Detach() {
    if (_enabled && _system) _system->Unregister(*this);
    _enabled = false;
    _system = nullptr;
    for (const auto& action : _actions) action->Forget();
}
