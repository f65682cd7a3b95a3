#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.hpp"
#include "platform/input/InputBinding.hpp"

class InputActionAsset;
class InputSystem;

// A named set of actions and their bindings, enabled and disabled together.
// Enabling attaches it to the current engine's InputSystem, which then calls
// its actions back at each input stage.
class InputActionMap {
public:
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionAsset& asset() const { return _asset; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }
    // Every binding of the map, in the asset's order.
    const std::vector<InputBinding>& bindings() const { return _bindings; }

    // By name or id; null when absent, or AssetError when `throwIfNotFound`.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    void Enable();
    // Cancels the actions in progress (their callbacks run), then stops calling back.
    void Disable();
    bool enabled() const { return _enabled; }

private:
    friend class InputActionAsset;
    friend class InputSystem;

    InputActionMap(InputActionAsset& asset, int index, std::string name, std::string id)
        : _asset(asset), _index(index), _name(std::move(name)), _id(std::move(id)) {}

    // Ids are also accepted in braces, "{...}".
    static bool SameId(const std::string& id, std::string_view key);
    // Detaches without callbacks: the asset is going away, or the system is.
    void Detach();

    InputActionAsset& _asset;
    int _index;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;  // never resized after loading: actions point into it
    bool _enabled = false;
    InputSystem* _system = nullptr;
};
