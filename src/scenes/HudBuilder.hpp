#pragma once
#include <filesystem>

#include "scenes/BuildingDescription.hpp"
#include "scenes/LevelSceneBuilder.hpp"

class Engine;

// Builds a level's interface on its manager object (so the touch handling finds
// the end card there): a screen canvas laid out for a portrait phone with the
// points panel top left, the VIP icons and the round pause button top right,
// the pause card and the end-of-level card; the backdrop canvas behind the
// building; and the level's floating-notice templates, whose labels follow
// "PlayTable". Taps reach the canvas's buttons through a UI touch router.
// The tutorial's panels stay hidden until its script calls for them; it adds the
// statement overlay and has its own pause and end cards.
class HudBuilder {
public:
    // `assetsDir` holds strings/ and anim/ (throws AssetError on a bad asset).
    static void Build(Engine& engine, const LevelSceneBuilder::Built& level, const BuildingDescription& d,
                      const std::filesystem::path& assetsDir, LevelSceneBuilder::Use use);
};
