/*
 * Finds building files by the two-digit number that starts their names, loads them in order
 * through BuildingAsset, and reads that number back out of a path.
 */
#include "scenes/BuildingCatalogue.hpp"

#include <cctype>
#include <cstdio>

#include "platform/core/AssetError.hpp"
#include "scenes/BuildingAsset.hpp"

std::filesystem::path BuildingCatalogue::FileOf(const std::filesystem::path& assetsDir, int buildIndex) {
    const std::filesystem::path folder = assetsDir / "buildings";
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d_", buildIndex);
    // With an error code, a folder that can't be opened yields an empty loop instead of a
    // filesystem exception, so it ends in the AssetError below.
    std::error_code ec;
    std::filesystem::path found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The first in name order, so the choice never depends on the listing's order.
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".json" &&
            (found.empty() || entry.path() < found))
            found = entry.path();
    }
    if (found.empty())
        throw AssetError(folder.string(), "", std::string("a building file named ") + prefix + "NAME.json");
    return found;
}

std::vector<BuildingDescription> BuildingCatalogue::LoadAll(const std::filesystem::path& assetsDir) {
    std::vector<BuildingDescription> all;
    // The first file that throws ends the whole load; no partial list is returned.
    for (int n = 1; n <= Count; ++n) all.push_back(BuildingAsset::Load(FileOf(assetsDir, n).string()));
    return all;
}

int BuildingCatalogue::BuildIndexOf(const std::string& buildingFile) {
    const std::string name = std::filesystem::path(buildingFile).filename().string();
    int n = 0;
    size_t i = 0;
    // Three digits at most keep n from overflowing, yet 100_x.json still reads as 100 and falls
    // back to 1, not as 10.
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && i < 3)
        n = n * 10 + (name[i++] - '0');
    return (i > 0 && n >= 1 && n <= Count) ? n : 1;
}
