#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/render/RenderWorld.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/LevelSceneBuilder.hpp"

// The first building's level scene, built fresh from its files on a portrait phone screen.
class BuiltLevel : public ::testing::Test {
protected:
    Engine engine;
    BuildingDescription d = BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/01_the_bottoms.json");
    LevelSceneBuilder::Built level;

    void SetUp() override {
        engine.Service<RenderWorld>().SetScreenSize(540, 960);
        level = LevelSceneBuilder(engine, TORVANE_ASSETS_DIR).Build(d);
    }
};
