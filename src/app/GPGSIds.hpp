/*
 * Supplies the identifiers as compile-time constants and gathers them into two arrays whose order
 * carries meaning. App_Manager's constructor copies both arrays into its own lists, and from then
 * on an achievement is known only by its position. Reordering an array therefore sends reports to
 * a different identifier without any error.
 */
#pragma once
#include <array>
#include <string_view>

// The game service's identifiers of the eight achievements and the ten
// leaderboards. The real values are issued by the service account; these
// readable stand-ins are what the local service records under.
class GPGSIds {
public:
    // A constant reaches App_Manager only through the arrays below. Achievement number 3, for
    // example, is reported as "achievement_3".
    static constexpr std::string_view achievement_mildly_annoyed = "achievement_0";
    static constexpr std::string_view achievement_max_weight = "achievement_1";
    static constexpr std::string_view achievement_out_of_order = "achievement_2";
    static constexpr std::string_view achievement_took_the_stairs = "achievement_3";
    static constexpr std::string_view achievement_not_that_important = "achievement_4";
    static constexpr std::string_view achievement_tour_group = "achievement_5";
    static constexpr std::string_view achievement_bare_minimum = "achievement_6";
    // Position 7 is the highest number LogAchievement accepts, by App_Manager::AchievementCount.
    // DisplayAchievement indexes its list without a check, so that count must not exceed the
    // array's length.
    static constexpr std::string_view achievement_above_all = "achievement_7";

    // Build index 1 takes position 0, so a building's identifier is found at its build index minus
    // one.
    static constexpr std::string_view leaderboard_the_bottoms = "leaderboard_the_bottoms";
    static constexpr std::string_view leaderboard_taluse = "leaderboard_taluse";
    static constexpr std::string_view leaderboard_zidivur = "leaderboard_zidivur";
    static constexpr std::string_view leaderboard_point_echo = "leaderboard_point_echo";
    static constexpr std::string_view leaderboard_sanctuary = "leaderboard_sanctuary";
    static constexpr std::string_view leaderboard_arcadia = "leaderboard_arcadia";
    static constexpr std::string_view leaderboard_clare = "leaderboard_clare";
    static constexpr std::string_view leaderboard_magnolean = "leaderboard_magnolean";
    static constexpr std::string_view leaderboard_silica = "leaderboard_silica";
    static constexpr std::string_view leaderboard_the_airlock = "leaderboard_the_airlock";

    // By achievement number 0..7.
    static constexpr std::array<std::string_view, 8> Achievements{
        achievement_mildly_annoyed,     achievement_max_weight, achievement_out_of_order, achievement_took_the_stairs,
        achievement_not_that_important, achievement_tour_group, achievement_bare_minimum, achievement_above_all};
    // By building, build index 1..10 at positions 0..9.
    static constexpr std::array<std::string_view, 10> Leaderboards{
        leaderboard_the_bottoms, leaderboard_taluse,     leaderboard_zidivur, leaderboard_point_echo,
        leaderboard_sanctuary,   leaderboard_arcadia,    leaderboard_clare,   leaderboard_magnolean,
        leaderboard_silica,      leaderboard_the_airlock};
};
