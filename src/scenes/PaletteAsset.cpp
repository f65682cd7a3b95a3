#include "scenes/PaletteAsset.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "scenes/AssetReader.hpp"

namespace {
using json = nlohmann::json;

constexpr float kMaxHeight = 1000;

json ParseJson(const std::string& text, const std::string& sourceName) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) throw AssetError(sourceName, "", "valid JSON");
    return root;
}

std::string ReadFile(const std::filesystem::path& file, const std::string& what) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "", what);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::filesystem::path Folder(const std::filesystem::path& assetsDir) { return assetsDir / "palettes"; }
}  // namespace

std::shared_ptr<const Colour_Palette> PaletteAsset::Parse(const std::string& text, const std::string& sourceName) {
    const json root = ParseJson(text, sourceName);
    const AssetReader r(sourceName);
    r.Object(root, "");
    r.Only(root, "", {"elevatorColour", "buildingColour", "backgroundColour", "bounds", "fogDensity",
                      "gradientStrength", "topFog", "bottomFog", "emissionStrength"});
    auto p = std::make_shared<Colour_Palette>();
    auto colour = [&](const char* key, std::string& out) {
        const json& j = r.Member(root, "", key, "an HTML colour");
        r.HtmlColour(j, std::string("/") + key);  // refuses what would paint clear black
        out = j.get<std::string>();
    };
    colour("elevatorColour", p->_elevatorColour);
    colour("buildingColour", p->_buildingColour);
    colour("backgroundColour", p->_backgroundColour);
    auto number = [&](const char* key, float lo, float hi, const char* meaning) {
        return r.Number(r.Member(root, "", key, meaning), std::string("/") + key, lo, hi);
    };
    p->_bounds = r.Pair(r.Member(root, "", "bounds", "[top, bottom] heights of the gradient and the fogs"), "/bounds");
    if (std::abs(p->_bounds.x) > kMaxHeight || std::abs(p->_bounds.y) > kMaxHeight)
        r.Fail("/bounds", "two heights from -1000 to 1000");
    p->_fogDensity = number("fogDensity", 0, 10, "the fog's thickness");
    p->_gradientStrength = number("gradientStrength", 0, 1, "the building gradient's amount");
    p->_topFog = number("topFog", 0, kMaxHeight, "the top fog's height (0 hides it)");
    p->_bottomFog = number("bottomFog", 0, kMaxHeight, "the bottom fog's switch (0 hides it)");
    p->_emissionStrength = number("emissionStrength", 0, 10, "the glow of the lit glass");
    return p;
}

std::shared_ptr<const Colour_Palette> PaletteAsset::Load(const std::filesystem::path& file) {
    return Parse(ReadFile(file, "a readable palette file"), file.string());
}

bool PaletteAsset::IsName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::shared_ptr<const Colour_Palette> PaletteAsset::Named(const std::filesystem::path& assetsDir,
                                                          const std::string& name) {
    if (!IsName(name)) throw AssetError(Folder(assetsDir).string(), "", "a palette name, not '" + name + "'");
    return Load(Folder(assetsDir) / (name + ".json"));
}

std::vector<std::shared_ptr<const Colour_Palette>> PaletteAsset::MenuList(const std::filesystem::path& assetsDir) {
    const std::filesystem::path file = Folder(assetsDir) / "menu.json";
    const std::string source = file.string();
    const json root = ParseJson(ReadFile(file, "a readable menu palette list"), source);
    const AssetReader r(source);
    r.Object(root, "");
    r.Only(root, "", {"palettes"});
    const json& names = r.Member(root, "", "palettes", "the menu's palette names");
    const std::string expected = "exactly 12 palette names: theme 0, buildings 1 to 10, the credits";
    if (!names.is_array() || names.size() != MenuListSize) r.Fail("/palettes", expected);
    std::vector<std::shared_ptr<const Colour_Palette>> list;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string at = "/palettes/" + std::to_string(i);
        const std::string name = r.String(names[i], at);
        if (!IsName(name)) r.Fail(at, "a palette name (letters, digits, '_' or '-')");
        list.push_back(Named(assetsDir, name));
    }
    return list;
}
