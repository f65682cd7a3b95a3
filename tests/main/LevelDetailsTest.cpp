/*
 * Plays one lost level headlessly and holds the details panel against the run's own summary.
 * Presses are scripted in the options, the trace callback keeps the records of control taps, and
 * once the run is over the labels are read out of its engine, which lives as long as the run
 * object. Most expected values are taken from Summary(), so the test checks that panel and summary
 * agree rather than fixing how many passengers gave up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/Level_Details.hpp"
#include "main/sim/LevelRun.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/UIText.hpp"

namespace {

ScenarioAction Press(double at, const std::string& control) {
    ScenarioAction a;
    a.at = at;
    a.kind = ScenarioAction::Kind::UITap;
    a.ui = control;
    return a;
}

// A missing object or component gives "(none)", so a wrong name fails as a readable mismatch
// instead of a null access.
std::string Shown(Engine& e, const std::string& name) {
    GameObject* go = e.Find(name);
    UIText* text = go ? go->GetComponent<UIText>() : nullptr;
    return text ? text->text : "(none)";
}

// Nobody plays building 1: everyone gives up and the level is lost at -10. The end card's
// Details, pressed through the input path once the card has shown its last elements,
// opens the figures the summary prints; Close puts the card back.
TEST(LevelDetails, TheEndCardsDetailsShowTheSummarysFiguresAndThePointsEachStarLacked) {
    LevelRun::Options o;
    o.scene = "1";
    o.assets = TORVANE_ASSETS_DIR;
    o.seconds = 89.5;
    // The press at 76 must be refused, 86 opens the panel, 88 closes it and 89 opens it again. The
    // run stops at 89.5, so the panel is still open for the checks below.
    o.actions = {Press(76, "Details"), Press(86, "Details"), Press(88, "Close Details"), Press(89, "Details")};
    std::vector<Trace::Record> taps;
    LevelRun run(o, [&](const Trace::Record& r) {
        if (r["event"] == "tap" && r.contains("ui")) taps.push_back(r);
    });
    run.RunToEnd();
    ASSERT_EQ(taps.size(), 4u);
    EXPECT_FALSE(taps[0]["accepted"].get<bool>()) << "not before the card shows its buttons";
    for (size_t i = 1; i < taps.size(); ++i) EXPECT_TRUE(taps[i]["accepted"].get<bool>()) << taps[i].dump();

    const Trace::Record s = run.Summary();
    EXPECT_EQ(s["total"], -10);
    // The causes are counted as positive numbers while "lost" is negative, hence the sign change.
    EXPECT_EQ(s["lostToGivingUp"].get<int>() + s["lostToVIPWaits"].get<int>() + s["lostToExecutiveStops"].get<int>() +
                  s["lostToCrowding"].get<int>(),
              -s["lost"].get<int>())
        << "every point lost has its cause";
    EXPECT_GT(s["lostToVIPWaits"].get<int>(), 0);
    EXPECT_GE(s["worstWait"].get<double>(), s["meanWait"].get<double>());
    EXPECT_GE(s["meanWait"].get<double>(), 18) << "who gives up has waited out its patience";

    Engine& e = run.engine();
    GameObject* panel = e.Find("Details Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(Shown(e, "Gave Up"), std::to_string(s["gaveUp"].get<int>()));
    EXPECT_EQ(Shown(e, "Lost To VIP Waits"), std::to_string(s["lostToVIPWaits"].get<int>()));
    EXPECT_EQ(Shown(e, "Speed Bonus Deliveries"), "0");
    const auto& stars = run.description().level.stars;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_TRUE(e.Find("Star Short " + n)->activeInHierarchy());
        // The total is -10, so the shortfall is the star's threshold minus -10: a threshold of 20
        // would show 30.
        EXPECT_EQ(Shown(e, "Star Short Value " + n), std::to_string(stars[i] + 10));
        EXPECT_EQ(s["pointsShort"][i], stars[i] + 10);
    }
    auto* details = panel->GetComponent<Level_Details>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(details->_allStars);
    EXPECT_FALSE(details->_allStars->activeSelf()) << "no star was won";
}
}  // namespace
