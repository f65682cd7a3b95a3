#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menu/Colour_Palette.hpp"

// Reads the palettes in assets/palettes/ (format: docs/palettes.md). A bad file throws
// AssetError with the file, the JSON path and what was expected; colours are checked
// here, so a loaded palette always paints what its file says.
class PaletteAsset {
public:
    // The menu's list: theme 0, the ten buildings (also themes 1 to 10), the credits.
    static constexpr size_t MenuListSize = 12;

    static std::shared_ptr<const Colour_Palette> Parse(const std::string& text, const std::string& sourceName);
    static std::shared_ptr<const Colour_Palette> Load(const std::filesystem::path& file);
    // A palette by name, as building files and the menu list give it: palettes/NAME.json.
    static std::shared_ptr<const Colour_Palette> Named(const std::filesystem::path& assetsDir, const std::string& name);
    // Names are plain file stems (letters, digits, '_' and '-'), so a data file can never
    // point the loader outside the palettes folder.
    static bool IsName(const std::string& name);
    // palettes/menu.json: exactly MenuListSize names, element k the menu's palette k.
    static std::vector<std::shared_ptr<const Colour_Palette>> MenuList(const std::filesystem::path& assetsDir);
};
