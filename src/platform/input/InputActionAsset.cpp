#include "platform/input/InputActionAsset.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>

#include "platform/core/AssetError.hpp"

namespace {

using Json = nlohmann::json;

struct ActionDesc {
    std::string name;
    std::string id;
    InputAction::Type type = InputAction::Type::Value;
    std::optional<ControlType> expectedControlType;
    std::string interactions;
    bool press = false;
    bool initialStateCheck = false;
};

struct BindingDesc {
    InputBinding binding;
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
    explicit Reader(const std::string& file) : _file(file) {}

    AssetDesc ReadAsset(const Json& root) {
        AssetDesc asset;
        Keys(root, "", {"name", "maps", "controlSchemes"});
        asset.name = Text(root, "", "name", true);
        const Json& maps = List(root, "", "maps", true);
        for (size_t i = 0; i < maps.size(); ++i) {
            const std::string at = "/maps/" + std::to_string(i);
            asset.maps.push_back(ReadMap(maps[i], at));
            for (size_t j = 0; j < i; ++j)
                if (asset.maps[j].name == asset.maps[i].name)
                    Fail(at + "/name", "a map name not used by another map (\"" + asset.maps[i].name + "\" is map " +
                                           std::to_string(j) + ")");
        }
        const Json& schemes = List(root, "", "controlSchemes", false);
        for (size_t i = 0; i < schemes.size(); ++i) {
            const std::string at = "/controlSchemes/" + std::to_string(i);
            Keys(schemes[i], at, {"name", "bindingGroup"});
            InputControlScheme s;
            s.name = Text(schemes[i], at, "name", true);
            s.bindingGroup = schemes[i].contains("bindingGroup") ? Text(schemes[i], at, "bindingGroup", false) : s.name;
            asset.schemes.push_back(std::move(s));
        }
        return asset;
    }

private:
    MapDesc ReadMap(const Json& j, const std::string& at) {
        MapDesc map;
        Keys(j, at, {"name", "id", "actions", "bindings"});
        map.name = Text(j, at, "name", true);
        map.id = Id(j, at);
        const Json& actions = List(j, at, "actions", true);
        for (size_t i = 0; i < actions.size(); ++i) {
            const std::string aat = at + "/actions/" + std::to_string(i);
            map.actions.push_back(ReadAction(actions[i], aat));
            for (size_t k = 0; k < i; ++k)
                if (map.actions[k].name == map.actions[i].name)
                    Fail(aat + "/name", "an action name not used by another action of map \"" + map.name + "\"");
        }
        const Json& bindings = List(j, at, "bindings", true);
        for (size_t i = 0; i < bindings.size(); ++i)
            map.bindings.push_back(ReadBinding(bindings[i], at + "/bindings/" + std::to_string(i), map));
        return map;
    }

    ActionDesc ReadAction(const Json& j, const std::string& at) {
        ActionDesc a;
        Keys(j, at, {"name", "type", "id", "expectedControlType", "processors", "interactions", "initialStateCheck"});
        a.name = Text(j, at, "name", true);
        const std::string type = Text(j, at, "type", true);
        if (type == "Value") a.type = InputAction::Type::Value;
        else if (type == "Button") a.type = InputAction::Type::Button;
        else if (type == "PassThrough") a.type = InputAction::Type::PassThrough;
        else Fail(at + "/type", "\"Value\", \"Button\" or \"PassThrough\"");
        a.id = Id(j, at);
        const std::string expected = Optional(j, at, "expectedControlType");
        if (expected == "Button") a.expectedControlType = ControlType::Button;
        else if (expected == "Vector2") a.expectedControlType = ControlType::Vector2;
        else if (!expected.empty()) Fail(at + "/expectedControlType", "\"\", \"Button\" or \"Vector2\"");
        NoProcessors(j, at);
        a.interactions = Optional(j, at, "interactions");
        a.press = Interactions(a.interactions, at + "/interactions");
        a.initialStateCheck = Flag(j, at, "initialStateCheck");
        return a;
    }

    BindingDesc ReadBinding(const Json& j, const std::string& at, const MapDesc& map) {
        BindingDesc d;
        InputBinding& b = d.binding;
        Keys(j, at, {"name", "id", "path", "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite"});
        b.name = Optional(j, at, "name");
        b.id = Id(j, at);
        b.path = Text(j, at, "path", true);
        const std::optional<ControlId> control = InputControlPath::Parse(b.path);
        if (!control)
            Fail(at + "/path", "a control path such as \"<Touchscreen>/primaryTouch/position\", "
                               "\"<Touchscreen>/touch1/press\", \"<Mouse>/leftButton\" or \"<Pen>/tip\"");
        b.interactions = Optional(j, at, "interactions");
        d.press = Interactions(b.interactions, at + "/interactions");
        NoProcessors(j, at);
        b.groups = Optional(j, at, "groups");
        b.action = Text(j, at, "action", true);
        const auto action = std::find_if(map.actions.begin(), map.actions.end(),
                                         [&](const ActionDesc& a) { return a.name == b.action; });
        if (action == map.actions.end()) Fail(at + "/action", "the name of an action of map \"" + map.name + "\"");
        d.action = static_cast<size_t>(action - map.actions.begin());
        if (action->expectedControlType && *action->expectedControlType != InputControlPath::TypeOf(*control))
            Fail(at + "/path", std::string("a control of type ") + ControlTypeName(*action->expectedControlType) +
                                   ", as action \"" + action->name + "\" expects");
        for (const char* key : {"isComposite", "isPartOfComposite"})
            if (Flag(j, at, key)) Fail(at + "/" + key, "false (composite bindings are not supported)");
        return d;
    }

    void Keys(const Json& j, const std::string& at, std::initializer_list<const char*> known) {
        if (!j.is_object()) Fail(at, "an object");
        for (const auto& item : j.items())
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return item.key() == k; })) {
                std::string list;
                for (const char* k : known) list += (list.empty() ? "\"" : ", \"") + std::string(k) + "\"";
                Fail(at + "/" + AssetError::PointerToken(item.key()), "one of the fields " + list);
            }
    }

    std::string Text(const Json& j, const std::string& at, const char* key, bool nonEmpty) {
        if (!j.contains(key)) Fail(at + "/" + key, nonEmpty ? "a non-empty text" : "a text");
        const Json& v = j.at(key);
        if (!v.is_string() || (nonEmpty && v.get_ref<const std::string&>().empty()))
            Fail(at + "/" + key, nonEmpty ? "a non-empty text" : "a text");
        return v.get<std::string>();
    }

    std::string Optional(const Json& j, const std::string& at, const char* key) {
        return j.contains(key) ? Text(j, at, key, false) : std::string();
    }

    bool Flag(const Json& j, const std::string& at, const char* key) {
        if (!j.contains(key)) return false;
        if (!j.at(key).is_boolean()) Fail(at + "/" + key, "true or false");
        return j.at(key).get<bool>();
    }

    const Json& List(const Json& j, const std::string& at, const char* key, bool required) {
        static const Json kEmpty = Json::array();
        if (!j.contains(key)) {
            if (required) Fail(at + "/" + key, "a list");
            return kEmpty;
        }
        if (!j.at(key).is_array()) Fail(at + "/" + key, "a list");
        return j.at(key);
    }

    std::string Id(const Json& j, const std::string& at) {
        const std::string id = Text(j, at, "id", true);
        if (!IsGuid(id)) Fail(at + "/id", "a GUID such as \"5d96cf7f-265b-4da9-8f0c-26ef4243ed52\"");
        const auto [it, fresh] = _ids.emplace(id, at + "/id");
        if (!fresh) Fail(at + "/id", "an id not used elsewhere in the asset (" + it->second + " has it)");
        return id;
    }

    void NoProcessors(const Json& j, const std::string& at) {
        if (!Optional(j, at, "processors").empty()) Fail(at + "/processors", "\"\" (processors are not supported)");
    }

    // "" or a comma-separated list of supported interactions; true when it holds "Press".
    bool Interactions(const std::string& list, const std::string& at) {
        bool press = false;
        std::stringstream in(list);
        std::string item;
        while (std::getline(in, item, ',')) {
            item.erase(0, item.find_first_not_of(' '));
            item.erase(item.find_last_not_of(' ') + 1);
            if (item != "Press") Fail(at, "\"\" or \"Press\" (the only interaction supported)");
            press = true;
        }
        return press;
    }

    [[noreturn]] void Fail(const std::string& at, const std::string& expected) { throw AssetError(_file, at, expected); }

    const std::string& _file;
    std::map<std::string, std::string> _ids;  // id -> where it was first seen
};

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::Parse(std::string_view json, const std::string& file) {
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {  // parse errors, and number overflow (out_of_range)
        std::string what = e.what();
        if (const auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        throw AssetError(file, "", "well-formed JSON (" + what + ")");
    }
    const AssetDesc desc = Reader(file).ReadAsset(root);

    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    asset->_file = file;
    asset->_name = desc.name;
    asset->_controlSchemes = desc.schemes;
    for (size_t m = 0; m < desc.maps.size(); ++m) {
        const MapDesc& md = desc.maps[m];
        auto map = std::unique_ptr<InputActionMap>(new InputActionMap(*asset, static_cast<int>(m), md.name, md.id));
        for (const ActionDesc& ad : md.actions) {
            map->_actions.push_back(std::unique_ptr<InputAction>(
                new InputAction(*map, ad.name, ad.id, ad.type, ad.expectedControlType, ad.interactions, ad.initialStateCheck)));
            map->_actions.back()->_pressInteraction = ad.press;
        }
        map->_bindings.reserve(md.bindings.size());
        for (const BindingDesc& bd : md.bindings) map->_bindings.push_back(bd.binding);
        for (size_t b = 0; b < md.bindings.size(); ++b)
            map->_actions[md.bindings[b].action]->AddBinding(map->_bindings[b], md.bindings[b].press);
        asset->_maps.push_back(std::move(map));
    }
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "", "a readable input action asset file");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Parse(bytes.str(), file.string());
}

InputActionAsset::~InputActionAsset() {
    _life->alive = false;
    for (const auto& map : _maps) map->Detach();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& map : _maps)
        if (map->name() == nameOrId || InputActionMap::SameId(map->id(), nameOrId)) return map.get();
    if (throwIfNotFound) throw AssetError(_file, "/maps", "a map named \"" + std::string(nameOrId) + "\"");
    return nullptr;
}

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
            action = map->FindAction(b.action);
            const auto& own = action->bindings();
            return static_cast<int>(std::find(own.begin(), own.end(), &b) - own.begin());
        }
    action = nullptr;
    return -1;
}

void InputActionAsset::Enable() {
    for (const auto& map : _maps) map->Enable();
}

void InputActionAsset::Disable() {
    const std::shared_ptr<Lifetime> life = _life;
    for (size_t i = 0; i < _maps.size() && life->alive; ++i) _maps[i]->Disable();
}

bool InputActionAsset::enabled() const {
    return !_maps.empty() && std::all_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->enabled(); });
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
    _bindingMask = std::move(mask);
    Restart();
}

void InputActionAsset::SetDevices(std::optional<std::vector<InputDeviceKind>> devices) {
    _devices = std::move(devices);
    Restart();
}

void InputActionAsset::Restart() {
    const std::shared_ptr<Lifetime> life = _life;
    for (size_t i = 0; i < _maps.size() && life->alive; ++i) {
        InputActionMap& map = *_maps[i];
        if (!map.enabled()) continue;
        map.Disable();
        if (life->alive) map.Enable();
    }
}
