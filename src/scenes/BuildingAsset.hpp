#pragma once
#include <string>

#include "scenes/BuildingDescription.hpp"
#include "scenes/BuildingValidator.hpp"

// Reads a building file (format: docs/buildings.md). A file that breaks a rule
// throws AssetError naming the file, the JSON path and what was expected; a
// description is only returned whole.
class BuildingAsset {
public:
    using Use = BuildingValidator::Use;

    // The format and then the game's rules (BuildingValidator): what the game loads.
    static BuildingDescription Load(const std::string& path, Use use = Use::Level);
    static BuildingDescription Parse(const std::string& text, const std::string& sourceName, Use use = Use::Level);
    // The format only, for tools that list every game rule a file breaks.
    static BuildingDescription LoadFormat(const std::string& path, Use use = Use::Level);
    static BuildingDescription ParseFormat(const std::string& text, const std::string& sourceName,
                                           Use use = Use::Level);

private:
    static BuildingDescription Enforced(BuildingDescription d, const std::string& file, Use use);
};
