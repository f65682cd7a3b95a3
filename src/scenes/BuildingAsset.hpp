#pragma once
#include <string>

#include "scenes/BuildingDescription.hpp"

// Reads a building file (format: docs/buildings.md). A file that breaks a rule
// throws AssetError naming the file, the JSON path and what was expected; a
// description is only returned whole.
class BuildingAsset {
public:
    // The format and then the game's rules (BuildingValidator): what the game loads.
    static BuildingDescription Load(const std::string& path);
    static BuildingDescription Parse(const std::string& text, const std::string& sourceName);
    // The format only, for tools that list every game rule a file breaks.
    static BuildingDescription LoadFormat(const std::string& path);
    static BuildingDescription ParseFormat(const std::string& text, const std::string& sourceName);

private:
    static BuildingDescription Enforced(BuildingDescription d, const std::string& file);
};
