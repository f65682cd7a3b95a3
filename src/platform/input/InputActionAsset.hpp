#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/input/InputActionMap.hpp"
#include "platform/input/InputControlScheme.hpp"

// Action maps loaded from a JSON action asset:
//   { "name": "Touch_Controls",
//     "maps": [ { "name": "InLevelTouch", "id": "<guid>",
//                 "actions":  [ { "name": "PrimaryPosition", "type": "Value", "id": "<guid>",
//                                 "expectedControlType": "Vector2", "processors": "",
//                                 "interactions": "", "initialStateCheck": true } ],
//                 "bindings": [ { "name": "", "id": "<guid>", "path": "<Touchscreen>/primaryTouch/position",
//                                 "interactions": "", "processors": "", "groups": "",
//                                 "action": "PrimaryPosition", "isComposite": false,
//                                 "isPartOfComposite": false } ] } ],
//     "controlSchemes": [ { "name": "Touch", "bindingGroup": "Touch" } ] }
// type: "Value", "Button" or "PassThrough"; expectedControlType: "", "Button" or
// "Vector2" (every binding's control must then have that type); interactions:
// "" or "Press"; processors: "" (none are supported); composites are not
// supported. Ids are GUIDs, unique in the asset. Map names are unique, action
// names unique in their map. Fields other than the names, types, ids, paths and
// binding actions may be left out (empty, false). Anything else out of shape
// throws AssetError naming the file, the JSON path and what was expected.
class InputActionAsset {
public:
    static std::unique_ptr<InputActionAsset> Load(const std::filesystem::path& file);
    // `file` only names the source in errors.
    static std::unique_ptr<InputActionAsset> Parse(std::string_view json, const std::string& file);

    // Detaches its maps without calling back: their receivers may be going too.
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return _name; }
    const std::string& file() const { return _file; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return _maps; }
    const std::vector<InputControlScheme>& controlSchemes() const { return _controlSchemes; }

    // By name or id; null when absent, or AssetError when `throwIfNotFound`.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // By "Map/Action", by id, or by name (the first map that has it).
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // The first binding in map order matching `mask`: its index among its
    // action's bindings, with `action` set; -1 and null when none matches.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;

    void Enable();
    void Disable();
    // Every map is enabled.
    bool enabled() const;

    // Only bindings matching the mask, and controls of the listed devices, drive
    // actions. Changing either restarts the enabled maps (in-progress actions cancel).
    const std::optional<InputBinding>& bindingMask() const { return _bindingMask; }
    void SetBindingMask(std::optional<InputBinding> mask);
    const std::optional<std::vector<InputDeviceKind>>& devices() const { return _devices; }
    void SetDevices(std::optional<std::vector<InputDeviceKind>> devices);

    // Ends when the asset is destroyed; callbacks check it before touching the asset again.
    const std::shared_ptr<Lifetime>& lifetime() const { return _life; }

private:
    InputActionAsset() = default;
    void Restart();

    std::string _file;
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _controlSchemes;
    std::optional<InputBinding> _bindingMask;
    std::optional<std::vector<InputDeviceKind>> _devices;
    std::shared_ptr<Lifetime> _life = std::make_shared<Lifetime>();
};
