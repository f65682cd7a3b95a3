/*
 * Turns JSON text into an InputActionAsset and drives the asset's maps as a group. Parse works in
 * two stages: Reader checks the whole document and fills plain description structs, stopping at
 * the first bad value, and only then are the live maps, actions and bindings built from those
 * structs. Lookups walk the maps in asset order, so the first match wins. Disabling or restarting
 * maps can run cancel callbacks that destroy the asset, which is why a shared lifetime flag
 * accompanies those calls.
 */
#include "platform/input/InputActionAsset.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/JsonCursor.hpp"

namespace {

using Json = nlohmann::json;

struct ActionDesc {
    std::string name;
    std::string id;
    InputAction::Type type = InputAction::Type::Value;
    // Unset when the asset leaves the type out or gives ""; bindings of the action may then name a
    // control of either type.
    std::optional<ControlType> expectedControlType;
    std::string interactions;
    bool press = false;
    bool initialStateCheck = false;
};

struct BindingDesc {
    InputBinding binding;
    // Index into MapDesc::actions. Parse creates the live actions in the same order, so the index
    // holds for InputActionMap::_actions too.
    size_t action = 0;
    bool press = false;
};

struct MapDesc {
    std::string name;
    std::string id;
    std::vector<ActionDesc> actions;
    std::vector<BindingDesc> bindings;
};

struct AssetDesc {
    std::string name;
    std::vector<MapDesc> maps;
    std::vector<InputControlScheme> schemes;
};

const char* ControlTypeName(ControlType t) { return t == ControlType::Button ? "Button" : "Vector2"; }

// Accepts the 8-4-4-4-12 layout with hex digits of either case and no braces. The cast matters
// because isxdigit is undefined for negative char values.
bool IsGuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// Walks the parsed JSON, stopping at the first thing out of shape with the
// JSON pointer of where it was.
class Reader {
public:
    AssetDesc ReadAsset(const JsonCursor& root) {
        AssetDesc asset;
        root.OnlyKeys({"name", "maps", "controlSchemes"});
        asset.name = Text(root, "name", true);
        const JsonCursor maps = List(root, "maps");
        for (size_t i = 0; i < maps.Size(); ++i) {
            asset.maps.push_back(ReadMap(maps[i]));
            // Compares the new map with those before it, so the later duplicate is the one
            // reported: if maps 0 and 2 share a name, the error points at map 2 and mentions map
            // 0.
            for (size_t j = 0; j < i; ++j)
                if (asset.maps[j].name == asset.maps[i].name)
                    maps[i].At("name").Fail("a map name not used by another map (\"" + asset.maps[i].name +
                                            "\" is map " + std::to_string(j) + ")");
        }
        if (auto schemes = root.Find("controlSchemes"))
            for (size_t i = 0, n = List(*schemes).Size(); i < n; ++i) {
                const JsonCursor sc = (*schemes)[i];
                sc.OnlyKeys({"name", "bindingGroup"});
                InputControlScheme s;
                s.name = Text(sc, "name", true);
                // The name stands in only when the key is absent; an explicit "" is kept as an
                // empty group.
                s.bindingGroup = sc.Has("bindingGroup") ? Text(sc, "bindingGroup", false) : s.name;
                asset.schemes.push_back(std::move(s));
            }
        return asset;
    }

private:
    MapDesc ReadMap(const JsonCursor& j) {
        MapDesc map;
        j.OnlyKeys({"name", "id", "actions", "bindings"});
        map.name = Text(j, "name", true);
        map.id = Id(j);
        const JsonCursor actions = List(j, "actions");
        for (size_t i = 0; i < actions.Size(); ++i) {
            map.actions.push_back(ReadAction(actions[i]));
            for (size_t k = 0; k < i; ++k)
                if (map.actions[k].name == map.actions[i].name)
                    actions[i].At("name").Fail("an action name not used by another action of map \"" + map.name + "\"");
        }
        // Bindings are read after the actions, whatever order the JSON has them in, because
        // ReadBinding looks its action up in map.actions.
        const JsonCursor bindings = List(j, "bindings");
        for (size_t i = 0; i < bindings.Size(); ++i) map.bindings.push_back(ReadBinding(bindings[i], map));
        return map;
    }

    ActionDesc ReadAction(const JsonCursor& j) {
        ActionDesc a;
        j.OnlyKeys({"name", "type", "id", "expectedControlType", "processors", "interactions", "initialStateCheck"});
        a.name = Text(j, "name", true);
        const std::string type = Text(j, "type", true);
        if (type == "Value")
            a.type = InputAction::Type::Value;
        else if (type == "Button")
            a.type = InputAction::Type::Button;
        else if (type == "PassThrough")
            a.type = InputAction::Type::PassThrough;
        else
            j.At("type").Fail("\"Value\", \"Button\" or \"PassThrough\"");
        a.id = Id(j);
        // A missing key and "" both arrive here as an empty string and leave the type unset.
        const std::string expected = Optional(j, "expectedControlType");
        if (expected == "Button")
            a.expectedControlType = ControlType::Button;
        else if (expected == "Vector2")
            a.expectedControlType = ControlType::Vector2;
        else if (!expected.empty())
            j.At("expectedControlType").Fail("\"\", \"Button\" or \"Vector2\"");
        NoProcessors(j);
        a.interactions = Optional(j, "interactions");
        a.press = Interactions(j, a.interactions);
        a.initialStateCheck = j.Bool("initialStateCheck", false);
        return a;
    }

    BindingDesc ReadBinding(const JsonCursor& j, const MapDesc& map) {
        BindingDesc d;
        InputBinding& b = d.binding;
        j.OnlyKeys({"name", "id", "path", "interactions", "processors", "groups", "action", "isComposite",
                    "isPartOfComposite"});
        b.name = Optional(j, "name");
        b.id = Id(j);
        b.path = Text(j, "path", true);
        const std::optional<ControlId> control = InputControlPath::Parse(b.path);
        if (!control)
            j.At("path").Fail(
                "a control path such as \"<Touchscreen>/primaryTouch/position\", "
                "\"<Touchscreen>/touch1/press\", \"<Mouse>/leftButton\" or \"<Pen>/tip\"");
        b.interactions = Optional(j, "interactions");
        // Kept apart from the action's own press flag; Parse hands this one over with the binding
        // through AddBinding.
        d.press = Interactions(j, b.interactions);
        // b.processors is never assigned: only an empty value passes this check, and the field is
        // already empty.
        NoProcessors(j);
        b.groups = Optional(j, "groups");
        b.action = Text(j, "action", true);
        const auto action = std::find_if(map.actions.begin(), map.actions.end(),
                                         [&](const ActionDesc& a) { return a.name == b.action; });
        if (action == map.actions.end()) j.At("action").Fail("the name of an action of map \"" + map.name + "\"");
        d.action = static_cast<size_t>(action - map.actions.begin());
        // Dereferences both control and action, so it has to come after the two checks above and
        // relies on Fail not returning.
        if (action->expectedControlType && *action->expectedControlType != InputControlPath::TypeOf(*control))
            j.At("path").Fail(std::string("a control of type ") + ControlTypeName(*action->expectedControlType) +
                              ", as action \"" + action->name + "\" expects");
        // The keys may be present as long as they are false, so the binding's composite flags keep
        // their default of false.
        for (const char* key : {"isComposite", "isPartOfComposite"})
            if (j.Bool(key, false)) j.At(key).Fail("false (composite bindings are not supported)");
        return d;
    }

    // A missing key, a value of another type and a forbidden empty string are all reported with
    // the same expected text. The is_string test comes first because get_ref throws on a node that
    // holds no string.
    static std::string Text(const JsonCursor& j, const char* key, bool nonEmpty) {
        const std::string expected = nonEmpty ? "a non-empty text" : "a text";
        const JsonCursor v = j.At(key, expected);
        if (!v.node().is_string() || (nonEmpty && v.node().get_ref<const std::string&>().empty())) v.Fail(expected);
        return v.String();
    }

    static std::string Optional(const JsonCursor& j, const char* key) {
        return j.Has(key) ? Text(j, key, false) : std::string();
    }

    static JsonCursor List(const JsonCursor& j, const char* key) { return List(j.At(key, "a list")); }
    static JsonCursor List(const JsonCursor& c) {
        if (!c.node().is_array()) c.Fail("a list");
        return c;
    }

    // Maps, actions and bindings all register here, so an action sharing an id with a binding,
    // even one in another map, is caught.
    std::string Id(const JsonCursor& j) {
        const std::string id = Text(j, "id", true);
        const JsonCursor at = j.At("id");
        if (!IsGuid(id)) at.Fail("a GUID such as \"5d96cf7f-265b-4da9-8f0c-26ef4243ed52\"");
        // emplace leaves an existing entry alone, so on a clash it->second is the path of the
        // first holder.
        const auto [it, fresh] = _ids.emplace(id, at.path());
        if (!fresh) at.Fail("an id not used elsewhere in the asset (" + it->second + " has it)");
        return id;
    }

    static void NoProcessors(const JsonCursor& j) {
        if (!Optional(j, "processors").empty()) j.At("processors").Fail("\"\" (processors are not supported)");
    }

    // "" or a comma-separated list of supported interactions; true when it holds "Press".
    static bool Interactions(const JsonCursor& j, const std::string& list) {
        bool press = false;
        std::stringstream in(list);
        std::string item;
        // An empty list yields no items, so "" returns false. "Press, Press" yields "Press" and "
        // Press", which both pass after trimming, while ",Press" starts with an empty item and
        // fails.
        while (std::getline(in, item, ',')) {
            item.erase(0, item.find_first_not_of(' '));
            // For an item of spaces only, the line above has already emptied it; find_last_not_of
            // then returns npos, npos + 1 wraps to 0, and the erase is harmless.
            item.erase(item.find_last_not_of(' ') + 1);
            if (item != "Press") j.At("interactions").Fail("\"\" or \"Press\" (the only interaction supported)");
            press = true;
        }
        return press;
    }

    std::map<std::string, std::string> _ids;  // id -> where it was first seen
};

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::Parse(std::string_view json, const std::string& file) {
    const Json root = JsonCursor::ParseObject(json, file);
    // A new Reader for each call starts with no ids seen, so ids must be unique within one asset
    // but may recur in another.
    const AssetDesc desc = Reader().ReadAsset(JsonCursor(root, file));

    // The constructor is private, which rules out make_unique; the same goes for the maps below.
    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    asset->_file = file;
    asset->_name = desc.name;
    asset->_controlSchemes = desc.schemes;
    for (size_t m = 0; m < desc.maps.size(); ++m) {
        const MapDesc& md = desc.maps[m];
        auto map = std::unique_ptr<InputActionMap>(new InputActionMap(*asset, static_cast<int>(m), md.name, md.id));
        for (const ActionDesc& ad : md.actions) {
            map->_actions.push_back(std::unique_ptr<InputAction>(new InputAction(
                *map, ad.name, ad.id, ad.type, ad.expectedControlType, ad.interactions, ad.initialStateCheck)));
            map->_actions.back()->_pressInteraction = ad.press;
        }
        map->_bindings.reserve(md.bindings.size());
        // All bindings are stored before any is handed to an action, since actions keep pointers
        // into this vector and growing it could move its elements.
        for (const BindingDesc& bd : md.bindings) map->_bindings.push_back(bd.binding);
        for (size_t b = 0; b < md.bindings.size(); ++b)
            map->_actions[md.bindings[b].action]->AddBinding(map->_bindings[b], md.bindings[b].press);
        // Only the owning pointer moves; the map stays at its address, so what its actions refer
        // to remains valid.
        asset->_maps.push_back(std::move(map));
    }
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::Load(const std::filesystem::path& file) {
    return Parse(JsonCursor::ReadFile(file, "a readable input action asset file"), file.string());
}

InputActionAsset::~InputActionAsset() {
    // Cleared first, so a caller further up the stack that holds a copy of the flag, such as
    // Restart, can tell that the asset is gone.
    _life->alive = false;
    for (const auto& map : _maps) map->Detach();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& map : _maps)
        if (map->name() == nameOrId || InputActionMap::SameId(map->id(), nameOrId)) return map.get();
    if (throwIfNotFound) throw AssetError(_file, "/maps", "a map named \"" + std::string(nameOrId) + "\"");
    return nullptr;
}

// Splits at the first slash: "InLevelTouch/PrimaryPosition" searches map "InLevelTouch" for
// "PrimaryPosition", and "A/B/C" searches map "A" for "B/C". The map part may also be an id. A key
// with a slash never falls back to the search across all maps. The inner lookups do not throw, so
// the error carries the full key.
InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    if (const size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
        if (const InputActionMap* map = FindActionMap(nameOrId.substr(0, slash)))
            if (InputAction* a = map->FindAction(nameOrId.substr(slash + 1))) return a;
    } else {
        for (const auto& map : _maps)
            if (InputAction* a = map->FindAction(nameOrId)) return a;
    }
    if (throwIfNotFound) throw AssetError(_file, "/maps", "an action \"" + std::string(nameOrId) + "\"");
    return nullptr;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    for (const auto& map : _maps)
        for (const InputBinding& b : map->bindings()) {
            if (!b.Matches(mask)) continue;
            // Parse accepted b.action only as the name of an action in this map, so the lookup
            // finds one.
            action = map->FindAction(b.action);
            const auto& own = action->bindings();
            // Searches by address, so bindings with equal fields stay distinct. If a map's
            // bindings belong to actions A, B, A and the third matches, the result is 1, its place
            // within A.
            return static_cast<int>(std::find(own.begin(), own.end(), &b) - own.begin());
        }
    action = nullptr;
    return -1;
}

void InputActionAsset::Enable() {
    for (const auto& map : _maps) map->Enable();
}

void InputActionAsset::Disable() {
    // The local copy keeps the flag readable even if a cancel callback destroys the asset along
    // with its _life member.
    const std::shared_ptr<Lifetime> life = _life;
    for (size_t i = 0; i < _maps.size() && life->alive; ++i) _maps[i]->Disable();
}

bool InputActionAsset::enabled() const {
    // The empty test is needed because all_of is true for an empty range; an asset without maps
    // counts as not enabled.
    return !_maps.empty() && std::all_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->enabled(); });
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
    // Stored before the restart, because each map reads the mask again while enabling. nullopt
    // lifts the restriction.
    _bindingMask = std::move(mask);
    Restart();
}

void InputActionAsset::SetDevices(std::optional<std::vector<InputDeviceKind>> devices) {
    // nullopt allows every device, whereas an empty list allows none and leaves the actions
    // without controls.
    _devices = std::move(devices);
    Restart();
}

void InputActionAsset::Restart() {
    const std::shared_ptr<Lifetime> life = _life;
    for (size_t i = 0; i < _maps.size() && life->alive; ++i) {
        InputActionMap& map = *_maps[i];
        // Maps that are off stay off and pick up the new settings the next time they are enabled.
        if (!map.enabled()) continue;
        map.Disable();
        // The map is gone if a callback destroyed the asset. If a callback enabled the map again
        // instead, this call returns at once, and the new settings are already in use.
        if (life->alive) map.Enable();
    }
}
