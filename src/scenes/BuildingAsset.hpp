#pragma once
#include <string>

#include "scenes/BuildingDescription.hpp"

// Reads a building file (format: docs/buildings.md). A file that breaks a rule
// throws AssetError naming the file, the JSON path and what was expected; a
// description is only returned whole.
class BuildingAsset {
public:
    static BuildingDescription Load(const std::string& path);
    static BuildingDescription Parse(const std::string& text, const std::string& sourceName);
};
