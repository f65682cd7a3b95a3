/*
 * Checks chosen places in the achievement and leaderboard tables, where order carries meaning
 * because entries are looked up by position, then checks that no identifier is used twice across
 * both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/GPGSIds.hpp"

namespace {

TEST(GPGSIds, IdentifiersAreListedByAchievementNumberAndBuilding) {
    EXPECT_EQ(GPGSIds::Achievements[0], GPGSIds::achievement_mildly_annoyed);
    EXPECT_EQ(GPGSIds::Achievements[6], GPGSIds::achievement_bare_minimum);
    EXPECT_EQ(GPGSIds::Achievements[7], GPGSIds::achievement_above_all);
    EXPECT_EQ(GPGSIds::Leaderboards[0], GPGSIds::leaderboard_the_bottoms);
    EXPECT_EQ(GPGSIds::Leaderboards[2], GPGSIds::leaderboard_zidivur);
    EXPECT_EQ(GPGSIds::Leaderboards[9], GPGSIds::leaderboard_the_airlock);
    std::vector<std::string_view> all(GPGSIds::Achievements.begin(), GPGSIds::Achievements.end());
    all.insert(all.end(), GPGSIds::Leaderboards.begin(), GPGSIds::Leaderboards.end());
    // Sorting puts equal identifiers side by side, so finding no equal neighbours proves there are
    // no duplicates.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "identifiers must be distinct";
}

}  // namespace
