/*
 * Checks the volume mixer: decibels become linear gain, groups form a tree under Master, and
 * exposed parameters set the volume of a group by name. A group's gain is its own times that of
 * its ancestors, so a change high in the tree reaches what lies below. One test reads the shipped
 * asset, one builds a tree by hand, and one feeds Parse broken JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioMixer.hpp"
#include "platform/core/AssetError.hpp"

namespace {

TEST(AudioMixer, DecibelsMapToLinearGainWithMinus80Silent) {
    const struct {
        float db;
        float gain;
    } cases[] = {{0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-79.9f, 1.0116e-4f},
                 {-80, 0}, {-200, 0},        {20, 10},    {40, 10}};
    // Gain is 10^(dB/20), so -20 gives 0.1, but -80 and below give 0 and anything above 20 stays
    // at 10. The added constant leaves the zero rows a tolerance.
    for (const auto& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, c.gain * 1e-3 + 1e-9) << c.db;
    EXPECT_EQ(AudioMixer::DecibelsToGain(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AudioMixer, TheGamesMixerAssetExposesTheFourVolumesOverMaster) {
    auto mixer = AudioMixer::Load(std::string(TORVANE_ASSETS_DIR) + "/audio/mixer.json");
    for (const char* p : {"musicVolume", "inGameVolume", "menuVolume", "endGameVolume"}) {
        // Starts at 1 so that a GetFloat returning true without writing would show.
        float db = 1;
        EXPECT_TRUE(mixer->GetFloat(p, db)) << p;
        EXPECT_EQ(db, 0.0f);
    }
    EXPECT_TRUE(mixer->SetFloat("inGameVolume", -80));
    EXPECT_EQ(mixer->GroupGain("InGame"), 0.0f);
    EXPECT_EQ(mixer->GroupGain("Menu"), 1.0f) << "groups are independent";
    EXPECT_FALSE(mixer->SetFloat("sfxVolume", 0)) << "unknown parameters are refused";
    EXPECT_EQ(mixer->GroupGain("NoSuchGroup"), 1.0f) << "plays through Master";
}

TEST(AudioMixer, GainsMultiplyDownTheTreeAndValuesAreClamped) {
    AudioMixer m;
    ASSERT_TRUE(m.AddGroup("Effects"));
    ASSERT_TRUE(m.AddGroup("Cues", "Effects"));
    EXPECT_FALSE(m.AddGroup("Cues")) << "taken";
    EXPECT_FALSE(m.AddGroup("Orphan", "Nowhere"));
    ASSERT_TRUE(m.ExposeParameter("master", "Master"));
    ASSERT_TRUE(m.ExposeParameter("effects", "Effects"));
    m.SetFloat("master", -20);
    m.SetFloat("effects", -20);
    // 0.1 from Effects times 0.1 from Master.
    EXPECT_NEAR(m.GroupGain("Cues"), 0.01f, 1e-6);
    // Below the floor: -500 is held as -80, which GetFloat reads back.
    m.SetFloat("effects", -500);
    float db = 0;
    m.GetFloat("effects", db);
    EXPECT_EQ(db, AudioMixer::kSilentDb);
}

TEST(AudioMixer, ABadMixerAssetNamesTheField) {
    const struct {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"groups": [{"name": "A", "parent": "B"}]})", "/groups/0/parent"},
        {R"({"groups": [{"name": "Master"}]})", "/groups/0/name"},
        {R"({"groups": [{"name": "A", "volume": 50}]})", "/groups/0/volume"},
        {R"({"exposed": [{"parameter": "p", "group": "None"}]})", "/exposed/0/group"},
        {R"({"group": []})", "/group"},
    };
    for (const auto& c : cases) {
        try {
            AudioMixer::Parse(c.json, "mixer.json");
            // Does not end the loop, so the remaining rows still run.
            ADD_FAILURE() << c.json;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.path(), c.path) << e.what();
        }
    }
}

}  // namespace
