/*
 * Turns palette JSON into Colour_Palette objects, and hands one back only once its whole file has
 * passed the checks. MenuList reads the menu's names and passes each to Named, which maps a name
 * to a file in the palettes folder; Load then reads that file's text, and Parse checks it and
 * fills the palette. Nothing is cached here, so a name listed twice is read twice and gives two
 * separate objects.
 */
#include "scenes/PaletteAsset.hpp"

#include <algorithm>

#include "platform/core/JsonCursor.hpp"

namespace {
constexpr float kMaxHeight = 1000;

std::filesystem::path Folder(const std::filesystem::path& assetsDir) { return assetsDir / "palettes"; }

// The range is checked on the value as read, before it is narrowed to float.
float Number(const JsonCursor& root, const char* key, float lo, float hi, const char* meaning) {
    return static_cast<float>(root.At(key, meaning).NumberIn(lo, hi));
}
}  // namespace

std::shared_ptr<const Colour_Palette> PaletteAsset::Parse(const std::string& text, const std::string& sourceName) {
    const nlohmann::json doc = JsonCursor::ParseObject(text, sourceName);
    const JsonCursor root(doc, sourceName);
    // Each key listed here is also read below through At, so a new field has to be added in both
    // places.
    root.OnlyKeys({"elevatorColour", "buildingColour", "backgroundColour", "bounds", "fogDensity", "gradientStrength",
                   "topFog", "bottomFog", "emissionStrength"});
    auto p = std::make_shared<Colour_Palette>();
    // The palette keeps the colour as the file's text; the parsed colour serves only as a check
    // and is dropped.
    auto colour = [&](const char* key, std::string& out) {
        const JsonCursor c = root.At(key, "an HTML colour");
        c.HtmlColour();  // refuses what would paint clear black
        out = c.String();
    };
    colour("elevatorColour", p->_elevatorColour);
    colour("buildingColour", p->_buildingColour);
    colour("backgroundColour", p->_backgroundColour);
    // Unlike the two fog values below, which start at 0, these heights may be negative, down to
    // -1000.
    p->_bounds = root.At("bounds", "[top, bottom] heights of the gradient and the fogs").Pair(-kMaxHeight, kMaxHeight);
    p->_fogDensity = Number(root, "fogDensity", 0, 10, "the fog's thickness");
    p->_gradientStrength = Number(root, "gradientStrength", 0, 1, "the building gradient's amount");
    p->_topFog = Number(root, "topFog", 0, kMaxHeight, "the top fog's height (0 hides it)");
    p->_bottomFog = Number(root, "bottomFog", 0, kMaxHeight, "the bottom fog's switch (0 hides it)");
    p->_emissionStrength = Number(root, "emissionStrength", 0, 10, "the glow of the lit glass");
    return p;
}

std::shared_ptr<const Colour_Palette> PaletteAsset::Load(const std::filesystem::path& file) {
    return Parse(JsonCursor::ReadFile(file, "a readable palette file"), file.string());
}

bool PaletteAsset::IsName(const std::string& name) {
    // Plain ASCII comparisons, so the result does not depend on the locale: "night-2" passes,
    // while "a.b" fails at the dot, and an empty name or one of 65 characters fails on length.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::shared_ptr<const Colour_Palette> PaletteAsset::Named(const std::filesystem::path& assetsDir,
                                                          const std::string& name) {
    // Checked before the name becomes part of a path; the error gives the folder, as there is no
    // file to name yet.
    if (!IsName(name)) throw AssetError(Folder(assetsDir).string(), "", "a palette name, not '" + name + "'");
    return Load(Folder(assetsDir) / (name + ".json"));
}

std::vector<std::shared_ptr<const Colour_Palette>> PaletteAsset::MenuList(const std::filesystem::path& assetsDir) {
    const std::filesystem::path file = Folder(assetsDir) / "menu.json";
    const std::string source = file.string();
    const nlohmann::json doc =
        JsonCursor::ParseObject(JsonCursor::ReadFile(file, "a readable menu palette list"), source);
    const JsonCursor root(doc, source);
    root.OnlyKeys({"palettes"});
    const JsonCursor names = root.At("palettes", "the menu's palette names");
    // Checked before the loop, which indexes all MenuListSize entries.
    if (!names.node().is_array() || names.node().size() != MenuListSize)
        names.Fail("exactly 12 palette names: theme 0, buildings 1 to 10, the credits");
    std::vector<std::shared_ptr<const Colour_Palette>> list;
    for (size_t i = 0; i < MenuListSize; ++i) {
        const JsonCursor entry = names[i];
        const std::string name = entry.String();
        // Named makes the same test, but failing here points the error at the entry in the list
        // rather than at the folder.
        if (!IsName(name)) entry.Fail("a palette name (letters, digits, '_' or '-')");
        list.push_back(Named(assetsDir, name));
    }
    return list;
}
