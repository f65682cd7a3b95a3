/*
 * Plays the indicator arrow on a bare engine in frames of 0.02 s and checks its slide, its
 * visibility, its noise and its turn towards the camera. Make builds the arrow, and one Tick
 * starts it before a test plays anything. PlayAnimation takes the direction first and whether to
 * show the arrow second. Heights then records one height per frame, and Drops counts the slide
 * ends in that record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hud/Object_Animator.hpp"
#include "passengers/NPC_UI.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {

class Indicator : public ::testing::Test {
protected:
    static constexpr double Frame = 0.02;

    NPC_UI* Make(Vector3 at = {}) {
        Engine::BuildScope scope(engine);
        GameObject* arrow = engine.CreateGameObject("indicator");
        arrow->transform().SetPosition(at);
        arrow->AddComponent<MeshRenderer>();
        // A straight curve over one second makes the height proportional to time, so the expected
        // heights can be worked out directly.
        arrow->AddComponent<Object_Animator>()->_curve = AnimationCurve::Linear(0, 0, 1, 1);
        NPC_UI* ui = arrow->AddComponent<NPC_UI>();
        // The noise is an empty object known only by its name, which is what Noises counts.
        ui->CharacterNoise = Template("Noise", [](GameObject&) {});
        return ui;
    }
    void PlaceCamera(Vector3 at) {
        GameObject* cam = engine.CreateGameObject("Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition(at);
        cam->AddComponent<Camera>();
    }
    int Noises() const {
        int n = 0;
        for (auto& o : engine.objects())
            if (o->name == "Noise") ++n;
        return n;
    }
    // The arrow's height, sampled once per frame over `seconds`.
    std::vector<float> Heights(NPC_UI& ui, double seconds) {
        std::vector<float> out;
        // Sample i is taken after frame i + 1, so a time t is found near index t / Frame: 7 s give
        // about 350 samples, and half a second is index 25.
        for (int i = 0; i < static_cast<int>(seconds / Frame); ++i) {
            engine.Tick(Frame);
            out.push_back(ui.transform().localPosition().y);
        }
        return out;
    }
    // Slides end where the arrow drops back by more than half a slide in one frame.
    static int Drops(const std::vector<float>& h, size_t from, size_t to) {
        // A full slide is 0.6 high and climbs about 0.012 a frame, so only the jump from the top
        // back to the start exceeds 0.3.
        int n = 0;
        for (size_t i = from + 1; i < to && i < h.size(); ++i)
            if (h[i - 1] - h[i] > 0.3f) ++n;
        return n;
    }

    Engine engine;
};

TEST_F(Indicator, AWaitingArrowSlidesUpThreeTimesRestsTwoAndAHalfSecondsAndStartsAgain) {
    NPC_UI* ui = Make();
    engine.Tick(Frame);
    ui->PlayAnimation(true, true);
    EXPECT_TRUE(ui->isAnimatorPlaying);
    const std::vector<float> h = Heights(*ui, 7);
    const size_t second = static_cast<size_t>(1 / Frame);
    EXPECT_NEAR(h[second / 2], 0.3f, 0.05f);  // half way up after half a second
    EXPECT_EQ(Drops(h, 0, 3.3 / Frame), 3);   // three slides of a second, a frame apart
    for (size_t i = 3.3 / Frame; i < 5.5 / Frame; ++i) EXPECT_FLOAT_EQ(h[i], 0) << "resting, frame " << i;
    // The rest ends at about 5.5 s, so by 6.2 s the next slide is more than half way up, well
    // clear of 0.2.
    EXPECT_GT(h[6.2 / Frame], 0.2f);  // sliding again
}

TEST_F(Indicator, ADownwardArrowSlidesDownFromAboveAndStaysDownWhileResting) {
    NPC_UI* ui = Make();
    engine.Tick(Frame);
    ui->PlayAnimation(false, true);
    EXPECT_LT(ui->transform().localScale().y, 0);  // mirrored
    const std::vector<float> h = Heights(*ui, 5);
    EXPECT_NEAR(h[0], 0.6f, 0.05f);
    // A downward slide starts at 0.6 and sinks to 0, then jumps back up. That jump is a rise,
    // which Drops does not count, so zero drops confirm the direction.
    EXPECT_EQ(Drops(h, 0, 3.3 / Frame), 0);
    EXPECT_NEAR(h[4 / Frame], 0, 1e-4);
}

TEST_F(Indicator, TheArrowMakesANoiseOnlyWhenItBecomesVisible) {
    NPC_UI* ui = Make();
    engine.Tick(Frame);
    auto* r = ui->GetComponent<MeshRenderer>();
    EXPECT_FALSE(r->enabled());  // hidden when created
    ui->PlayAnimation(true, false);
    EXPECT_FALSE(r->enabled());  // pointing alone does not show it
    ui->PlayAnimation(true, true);
    // Repeating the call while the arrow is already visible must add no noise; only hiding it and
    // showing it again brings the second one.
    ui->PlayAnimation(true, true);
    EXPECT_TRUE(r->enabled());
    EXPECT_EQ(Noises(), 1);
    ui->SetIndicatorOff();
    EXPECT_FALSE(ui->isAnimatorPlaying);
    EXPECT_FALSE(r->enabled());
    ui->PlayAnimation(true, true);
    EXPECT_EQ(Noises(), 2);
}

struct Side {
    Vector3 camera;
    float degrees;
};
void PrintTo(const Side& c, std::ostream* os) {
    *os << "camera "
        << "(" << c.camera.x << ", " << c.camera.y << ", " << c.camera.z << ")"
        << ", "
        << "degrees " << c.degrees;
}
class IndicatorFacing : public Indicator, public ::testing::WithParamInterface<Side> {};

TEST_P(IndicatorFacing, TheArrowTurnsTowardsTheCamerasSideOfTheBuilding) {
    // The camera is placed before the arrow's first frame, so it is there when the arrow chooses
    // its side.
    PlaceCamera(GetParam().camera);
    NPC_UI* ui = Make({0, 3, 0});
    engine.Tick(Frame);
    EXPECT_FLOAT_EQ(ui->Degrees(), GetParam().degrees);
    // The right-hand factor applies first: the arrow is tilted by 345 degrees, the same as -15,
    // about its own x axis and then turned about the vertical.
    const Quaternion expected = Quaternion::Euler(0, GetParam().degrees, 0) * Quaternion::Euler(345, 0, 0);
    EXPECT_LT(Quaternion::Angle(ui->transform().rotation(), expected), 0.1f);
}

// The arrow stands at x = z = 0, so the signs of the camera's x and z choose one of four
// diagonals: (-5, -5) gives 225 and (5, 5) gives 45. A camera at x = 0 is on neither side and
// leaves the arrow at 0.
INSTANTIATE_TEST_SUITE_P(Cameras, IndicatorFacing,
                         ::testing::Values(Side{{-5, 10, -5}, 225}, Side{{5, 10, -5}, 135}, Side{{-5, 10, 5}, 315},
                                           Side{{5, 10, 5}, 45}, Side{{0, 10, -5}, 0}));

}  // namespace
