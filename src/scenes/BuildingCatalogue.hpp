#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "scenes/BuildingDescription.hpp"

// The game's ten buildings by build index: assets/buildings/NN_name.json, where
// NN is the build index in two digits. The levels and the menu's carousel are
// drawn from the same files.
class BuildingCatalogue {
public:
    static constexpr int Count = 10;

    // The file of building `buildIndex` (1..Count) under `assetsDir`; throws
    // AssetError when there is none.
    static std::filesystem::path FileOf(const std::filesystem::path& assetsDir, int buildIndex);
    // Every building in build-index order (element 0 is building 1); throws
    // AssetError for a missing or bad file.
    static std::vector<BuildingDescription> LoadAll(const std::filesystem::path& assetsDir);
    // The build index a building file's name starts with (01_... is 1), else 1.
    static int BuildIndexOf(const std::string& buildingFile);
};
